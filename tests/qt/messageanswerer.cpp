// Linked into a program built for a test, in place of the person in front of it: it waits for the
// program's error message, writes what the message says to stdout, and answers it with the button
// that the environment variable VORLIX_ANSWER names. Once the message is gone, a later event
// closes the main window, as the person would; the program must handle it and end with status 0.

#include "qtnative.h"
#include "tapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void Say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class MessageAnswerer : public QObject
{
public:
    explicit MessageAnswerer(QObject *parent) : QObject(parent)
    {
        m_look.callOnTimeout(this, &MessageAnswerer::Look);
        m_look.start(10);
    }

private:
    void Look()
    {
        if (m_answeredAtLevel) {
            // The message runs an event loop of its own; below it, the program's own loop goes on.
            if (QThread::currentThread()->loopLevel() < m_answeredAtLevel) {
                m_look.stop();
                Say(QStringLiteral("went on"));
                if (Application && Application->MainForm())
                    Native(Application->MainForm())->close();
            }
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        Say(QStringLiteral("title: ") + box->windowTitle());
        Say(QStringLiteral("text: ") + box->text());
        QStringList names;
        for (const QAbstractButton *button : box->buttons())
            names << button->text();
        Say(QStringLiteral("buttons: ") + names.join(QStringLiteral(", ")));

        const QString answer = qEnvironmentVariable("VORLIX_ANSWER");
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer) {
                Say(QStringLiteral("answered: ") + answer);
                m_answeredAtLevel = QThread::currentThread()->loopLevel();
                button->click();
                return;
            }
        }
        Say(QStringLiteral("no button \"%1\"").arg(answer));
        std::_Exit(3);
    }

    QTimer m_look;
    int m_answeredAtLevel = 0;
};

void StartAnswering()
{
    new MessageAnswerer(qApp);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAnswering)
