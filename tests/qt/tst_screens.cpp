#include "testforms.h"
#include "testsupport.h"

#include <QtTest>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// A monitor plugged in while the program runs: a screen of the platform's, whose geometry and
// work area the test sets, and tells Qt of, as a desktop does.
class PluggedScreen : public QPlatformScreen
{
public:
    explicit PluggedScreen(QRect geometry) : m_geometry(geometry), m_workArea(geometry) { }

    QRect geometry() const override { return m_geometry; }
    QRect availableGeometry() const override { return m_workArea; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QDpi logicalDpi() const override { return {96, 96}; }
    QDpi logicalBaseDpi() const override { return {96, 96}; }
    QString name() const override { return QStringLiteral("plugged"); }

    void Change(QRect geometry, QRect workArea)
    {
        m_geometry = geometry;
        m_workArea = workArea;
        QWindowSystemInterface::handleScreenGeometryChange(screen(), geometry, workArea);
    }

private:
    QRect m_geometry;
    QRect m_workArea;
};

} // namespace

// Where a window opens on a desktop of two screens side by side (twoscreens.json): a 1280 x 1024
// one, and to its right an 800 x 600 one, tops aligned.
class tst_Screens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void titleBarKeptOnTheDesktop_data();
    void titleBarKeptOnTheDesktop();
    void placedAgainWhenTheDesktopChanges_data();
    void placedAgainWhenTheDesktopChanges();

private:
    void writeLayout(QRect geometry);

    QTemporaryDir m_layouts;
};

void tst_Screens::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QDir::setSearchPaths(QStringLiteral("layouts"), {m_layouts.path()});
}

void tst_Screens::init()
{
    FailOnUnexpectedWarnings();
}

void tst_Screens::titleBarKeptOnTheDesktop_data()
{
    QTest::addColumn<QRect>("layout");
    QTest::addColumn<QPoint>("shown");

    QTest::newRow("on the right screen") << QRect(1500, 100, 200, 100) << QPoint(1500, 100);
    QTest::newRow("past the right screen's right edge")
        << QRect(2000, 100, 200, 100) << QPoint(1880, 100);
    // Off both, nearer the right screen (101 pixels below it) than the left (221 pixels right
    // of it).
    QTest::newRow("below the right screen") << QRect(1500, 700, 200, 100) << QPoint(1500, 599);
    // Astride both: its title bar (with no frame, its top row) on the desktop across the border.
    QTest::newRow("astride both") << QRect(1200, 100, 200, 100) << QPoint(1200, 100);
    // Below the right screen's bottom: up 101 onto both, nearer than left 120 onto the left one.
    QTest::newRow("astride, below the right screen")
        << QRect(1200, 700, 200, 100) << QPoint(1200, 599);
    QTest::newRow("wider than the right screen, across both")
        << QRect(1400, 100, 1000, 100) << QPoint(1080, 100);
}

void tst_Screens::writeLayout(QRect layout)
{
    QFile file(m_layouts.filePath(QStringLiteral("TProbe_Form.ui")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TProbe_Form</class>
 <widget class="QWidget" name="Probe_Form">
  <property name="geometry"><rect><x>%1</x><y>%2</y><width>%3</width><height>%4</height></rect></property>
  <widget class="TImage" name="Image1">
   <property name="geometry"><rect><x>10</x><y>10</y><width>50</width><height>40</height></rect></property>
  </widget>
 </widget>
</ui>
)")
                   .arg(layout.x())
                   .arg(layout.y())
                   .arg(layout.width())
                   .arg(layout.height())
                   .toUtf8());
}

void tst_Screens::titleBarKeptOnTheDesktop()
{
    QFETCH(QRect, layout);
    QFETCH(QPoint, shown);
    writeLayout(layout);

    TestApplication application;
    Application->CreateForm(Probe_Form);
    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Probe_Form)));
    QCOMPARE(Native(Probe_Form)->geometry(), QRect(shown, layout.size()));
    QVERIFY(application.Reports.isEmpty());
    Probe_Form = nullptr;
}

void tst_Screens::placedAgainWhenTheDesktopChanges_data()
{
    // A third monitor, 800 x 600, plugged in right of the two, at 2080; the window opens on it.
    QTest::addColumn<QRect>("layout");
    QTest::addColumn<QRect>("geometry"); // the third monitor's, after the change; none: unplugged
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("after");
    QTest::addColumn<bool>("shown");

    const QRect third(2080, 0, 800, 600);
    for (const bool shown : {true, false}) {
        const char *state = shown ? "shown" : "hidden";
        // Back against the right screen's right edge, at 2080.
        QTest::addRow("unplugged, %s", state)
            << QRect(2200, 100, 200, 100) << QRect() << QRect() << QPoint(1880, 100) << shown;
        QTest::addRow("shrunk under the title bar, %s", state)
            << QRect(2200, 100, 200, 100) << QRect(2080, 0, 200, 600) << QRect(2080, 0, 200, 600)
            << QPoint(2080, 100) << shown;
        QTest::addRow("shrunk, the title bar still on it, %s", state)
            << QRect(2100, 100, 200, 100) << QRect(2080, 0, 300, 150) << QRect(2080, 0, 300, 150)
            << QPoint(2100, 100) << shown;
        // A panel along its top, 150 pixels.
        QTest::addRow("a panel over the title bar, %s", state)
            << QRect(2200, 100, 200, 100) << third << QRect(2080, 150, 800, 450)
            << QPoint(2200, 150) << shown;
        QTest::addRow("enlarged: nothing moves, %s", state)
            << QRect(2200, 100, 200, 100) << QRect(2080, 0, 1600, 1200)
            << QRect(2080, 0, 1600, 1200) << QPoint(2200, 100) << shown;
    }
}

void tst_Screens::placedAgainWhenTheDesktopChanges()
{
    QFETCH(QRect, layout);
    QFETCH(QRect, geometry);
    QFETCH(QRect, workArea);
    QFETCH(QPoint, after);
    QFETCH(bool, shown);
    writeLayout(layout);

    auto *plugged = new PluggedScreen(QRect(2080, 0, 800, 600));
    QWindowSystemInterface::handleScreenAdded(plugged);
    QCOMPARE(QGuiApplication::screens().size(), 3);
    const auto unplug = qScopeGuard([&] {
        if (plugged)
            QWindowSystemInterface::handleScreenRemoved(plugged);
    });

    TestApplication application;
    Application->CreateForm(Probe_Form);
    QWidget *window = Native(Probe_Form);
    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry(), layout);
    if (!shown)
        Probe_Form->Hide();

    if (geometry.isNull()) {
        QWindowSystemInterface::handleScreenRemoved(plugged);
        plugged = nullptr;
    } else {
        plugged->Change(geometry, workArea);
        QTRY_COMPARE(plugged->screen()->availableGeometry(), workArea);
    }
    // What the change set off has run: a window that stays is seen staying.
    QCoreApplication::processEvents();
    QTRY_COMPARE(window->geometry(), QRect(after, layout.size()));
    QCOMPARE(window->isVisible(), shown);
    QVERIFY(application.Reports.isEmpty());
    Probe_Form = nullptr;
}

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
