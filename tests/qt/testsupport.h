#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

// What the in-process tests share.

#include "qtnative.h"
#include "tapplication.h"

#include <QtTest>

// Any warning fails the test, except the offscreen platform's notes on what it cannot do (raise a
// window, grab the keyboard, ...).
inline void FailOnUnexpectedWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
}

// The application object as tests use it: windows must have layouts, as in the program, and
// failures are recorded instead of being shown in a dialog.
class TestApplication
{
public:
    TestApplication() : m_application(m_argc, nullptr)
    {
        OnFailure()
            = [this](const std::string &message) { Reports << QString::fromStdString(message); };
        RequireDerivedFormResource = true;
    }
    ~TestApplication() { OnFailure() = nullptr; }

    QStringList Reports;

private:
    int m_argc = 0;
    TApplication m_application;
};

// What the window shows, painted at once over black.
inline QImage RenderWindow(QWidget *window)
{
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    window->render(&image);
    return image;
}

// Ends the event loop of a test that is still running after 30 s, so that a hang fails the test.
class LoopDeadline
{
public:
    LoopDeadline()
    {
        m_timer.callOnTimeout([this] {
            m_expired = true;
            QCoreApplication::exit(1);
        });
        m_timer.start(30000);
    }

    bool Expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};

#endif // TESTSUPPORT_H
