#include "testforms.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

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

private:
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

void tst_Screens::titleBarKeptOnTheDesktop()
{
    QFETCH(QRect, layout);
    QFETCH(QPoint, shown);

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
    file.close();

    TestApplication application;
    Application->CreateForm(Probe_Form);
    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Probe_Form)));
    QCOMPARE(Native(Probe_Form)->geometry(), QRect(shown, layout.size()));
    QVERIFY(application.Reports.isEmpty());
    Probe_Form = nullptr;
}

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
