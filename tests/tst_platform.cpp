#include "exception.h"
#include "testforms.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// A layout of the probe window: at (30, 40), 200 x 100 unless bounds say otherwise, with what is
// given inside.
QByteArray ProbeLayout(const QString &inside, const QRect &bounds = QRect(30, 40, 200, 100))
{
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TProbe_Form</class>
 <widget class="QWidget" name="Probe_Form">
  <property name="geometry"><rect><x>%2</x><y>%3</y><width>%4</width><height>%5</height></rect></property>
  <property name="windowTitle"><string>Probe</string></property>
  %1
 </widget>
</ui>
)")
        .arg(inside)
        .arg(bounds.x())
        .arg(bounds.y())
        .arg(bounds.width())
        .arg(bounds.height())
        .toUtf8();
}

QString Event(const QString &event, const QString &handler)
{
    return QStringLiteral(R"(<property name="%1" stdset="0"><cstring>%2</cstring></property>)")
        .arg(event, handler);
}

// The image, at (10, 10), 50 x 40, with what is given inside.
QString Image(const QString &inside
              = Event(QStringLiteral("OnPaint"), QStringLiteral("Image1Paint")))
{
    return QStringLiteral(R"(<widget class="TImage" name="Image1">
   <property name="geometry"><rect><x>10</x><y>10</y><width>50</width><height>40</height></rect></property>
   %1
  </widget>)")
        .arg(inside);
}

const QString OnCreate = Event(QStringLiteral("OnCreate"), QStringLiteral("FormCreate"));

} // namespace

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFromLayout();
    void titleBarKeptOnScreen_data();
    void titleBarKeptOnScreen();
    void creationFailures_data();
    void creationFailures();
    void imageRepaint();
    void paintFailureWhileRunning();
    void closingWindows();

private:
    // The probe window's layout from now on; an empty one: none.
    void setLayout(const QByteArray &layout);

    QTemporaryDir m_layouts;
    std::unique_ptr<TestApplication> m_application;
};

void tst_Platform::init()
{
    FailOnUnexpectedWarnings();
    // The probe's layout is looked for here first.
    QDir::setSearchPaths(QStringLiteral("layouts"), {m_layouts.path()});
    setLayout(ProbeLayout(OnCreate + Image()));
    m_application = std::make_unique<TestApplication>();
}

void tst_Platform::cleanup()
{
    m_application.reset();
    Probe_Form = nullptr;
    Second_Form = nullptr;
}

void tst_Platform::setLayout(const QByteArray &layout)
{
    QFile file(m_layouts.filePath(QStringLiteral("TProbe_Form.ui")));
    if (layout.isEmpty()) {
        file.remove();
        return;
    }
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(layout);
}

void tst_Platform::windowFromLayout()
{
    Application->CreateForm(Probe_Form);
    QVERIFY(Probe_Form);
    QCOMPARE(Application->MainForm(), Probe_Form);
    QCOMPARE(QString::fromStdString(Probe_Form->Name), QStringLiteral("Probe_Form"));
    QCOMPARE(Native(Probe_Form)->objectName(), QStringLiteral("Probe_Form"));
    QCOMPARE(Native(Probe_Form)->windowTitle(), QStringLiteral("Probe"));
    QCOMPARE(Probe_Form->CreateCount, 1);
    QVERIFY(Probe_Form->ReachedThroughGlobal);
    QCOMPARE(Probe_Form->CreateSender, Probe_Form);
    QVERIFY(!Native(Probe_Form)->isVisible());

    QVERIFY(Probe_Form->Image1);
    QCOMPARE(Native(Probe_Form->Image1)->parentWidget(), Native(Probe_Form));
    QCOMPARE(Native(Probe_Form->Image1)->geometry(), QRect(10, 10, 50, 40));

    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Probe_Form)));
    QCOMPARE(Native(Probe_Form)->geometry(), QRect(30, 40, 200, 100));

    // A second window is not the main one.
    Application->CreateForm(Second_Form);
    QCOMPARE(Application->MainForm(), Probe_Form);
    QVERIFY(m_application->Reports.isEmpty());
}

void tst_Platform::titleBarKeptOnScreen_data()
{
    // On the test's one 1280 x 1024 screen, with no frame: where the layout puts the window, and
    // where it shows.
    QTest::addColumn<QRect>("layout");
    QTest::addColumn<QPoint>("shown");

    QTest::newRow("at the screen's bottom right corner")
        << QRect(1080, 1023, 200, 100) << QPoint(1080, 1023);
    QTest::newRow("past the right edge") << QRect(1200, 40, 200, 100) << QPoint(1080, 40);
    QTest::newRow("past the left edge") << QRect(-50, 40, 200, 100) << QPoint(0, 40);
    QTest::newRow("above the screen") << QRect(30, -20, 200, 100) << QPoint(30, 0);
    QTest::newRow("below the screen") << QRect(30, 1100, 200, 100) << QPoint(30, 1023);
    QTest::newRow("off beyond a corner") << QRect(2000, 3000, 200, 100) << QPoint(1080, 1023);
    QTest::newRow("wider than the screen") << QRect(196, 40, 1500, 100) << QPoint(0, 40);
    QTest::newRow("wider than the screen, at its left") << QRect(0, 40, 1500, 100) << QPoint(0, 40);
}

void tst_Platform::titleBarKeptOnScreen()
{
    QFETCH(QRect, layout);
    QFETCH(QPoint, shown);

    setLayout(ProbeLayout(OnCreate + Image(), layout));
    Application->CreateForm(Probe_Form);
    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Native(Probe_Form)));
    QCOMPARE(Native(Probe_Form)->geometry(), QRect(shown, layout.size()));
}

void tst_Platform::creationFailures_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<bool>("layoutRequired");
    QTest::addColumn<bool>("passedOn");
    QTest::addColumn<bool>("windowKept");
    QTest::addColumn<QString>("report");

    const QString failing = Event(QStringLiteral("OnCreate"), QStringLiteral("FailingCreate"));
    QTest::newRow("creation handler fails")
        << ProbeLayout(failing + Image()) << true << false << true << "creation failed";
    QTest::newRow("no layout, layout required") << QByteArray() << true << true << false
                                                << "Layout TProbe_Form.ui of TProbe_Form not found";
    QTest::newRow("no layout, layout optional")
        << QByteArray() << false << false << true << QString();
    QTest::newRow("unreadable layout")
        << QByteArray("not a layout") << true << true << false << "unusable";
    QTest::newRow("binding to a missing handler")
        << ProbeLayout(Event(QStringLiteral("OnCreate"), QStringLiteral("NoSuchHandler")) + Image())
        << true << true << false << "no handler \"NoSuchHandler\"";
    QTest::newRow("the window binds an unknown event")
        << ProbeLayout(OnCreate + Event(QStringLiteral("OnClick"), QStringLiteral("FormCreate"))
                       + Image())
        << true << true << false << "Probe_Form has no event OnClick";
    QTest::newRow("a control binds an unknown event")
        << ProbeLayout(OnCreate
                       + Image(Event(QStringLiteral("OnCreate"), QStringLiteral("FormCreate"))))
        << true << true << false << "Image1 has no event OnCreate";
    // Loading stops in the middle here.
    QTest::newRow("control kind that cannot be made") << ProbeLayout(
        OnCreate + Image() + QStringLiteral(R"(<widget class="TNoSuchControl" name="Gadget"/>)"))
                                                      << true << true << false << "TNoSuchControl";
    QTest::newRow("control field missing from the layout")
        << ProbeLayout(OnCreate) << true << true << false << "no TImage named Image1";
}

void tst_Platform::creationFailures()
{
    QFETCH(QByteArray, layout);
    QFETCH(bool, layoutRequired);
    QFETCH(bool, passedOn);
    QFETCH(bool, windowKept);
    QFETCH(QString, report);

    setLayout(layout);
    RequireDerivedFormResource = layoutRequired;
    bool thrown = false;
    try {
        Application->CreateForm(Probe_Form);
    } catch (const std::exception &) {
        thrown = true;
    }

    QCOMPARE(thrown, passedOn);
    QCOMPARE(Probe_Form != nullptr, windowKept);
    QCOMPARE(Application->MainForm(), Probe_Form);
    if (report.isEmpty()) {
        QVERIFY(m_application->Reports.isEmpty());
    } else {
        QCOMPARE(m_application->Reports.size(), 1);
        QVERIFY2(m_application->Reports.first().contains(report),
                 qPrintable(m_application->Reports.first()));
    }

    if (Probe_Form) {
        // The window was completed and can be used.
        QVERIFY(!Native(Probe_Form)->isVisible());
        Probe_Form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Native(Probe_Form)));
    }
}

void tst_Platform::imageRepaint()
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    int paints = 0;

    // The probe draws its picture at creation; a repaint shows the picture, then the paint
    // handler's drawing on top, clipped to the image.
    Application->CreateForm(Probe_Form);
    TImage *probeImage = Probe_Form->Image1;
    QCOMPARE(QSize(probeImage->Picture().Width, probeImage->Picture().Height), QSize(50, 40));
    Probe_Form->PaintAction = [&] {
        ++paints;
        probeImage->Canvas()->Brush.Color = RGBToColor(0, 0, 255);
        probeImage->Canvas()->FillRect(5, 5, 15, 15);
        probeImage->Canvas()->FillRect(45, 35, 500, 500);
    };

    // An image without a picture draws nothing and raises no paint event.
    TControlLayout bareLayout;
    bareLayout.Kind = TImage::Kind;
    bareLayout.Bounds = {100, 10, 30, 20};
    const auto bare = std::make_unique<TImage>(*Probe_Form, bareLayout, Application->WidgetSet());
    bare->OnPaint = [](TObject *Sender) { Probe_Form->Image1Paint(Sender); };
    const QRgb background = RenderWindow(Native(Probe_Form)).pixel(80, 80);
    QCOMPARE(paints, 1);
    QVERIFY(bare->Picture().Empty());
    QCOMPARE(RenderWindow(Native(Probe_Form)).pixel(115, 15), background);
    QCOMPARE(paints, 2);
    paints = 0;

    QImage window = RenderWindow(Native(Probe_Form));
    QCOMPARE(paints, 1);
    QCOMPARE(window.pixel(10 + 0, 10 + 0), red);
    QCOMPARE(window.pixel(10 + 5, 10 + 5), blue);
    QCOMPARE(window.pixel(10 + 15, 10 + 15), red);
    QCOMPARE(window.pixel(10 + 49, 10 + 39), blue);
    QCOMPARE(window.pixel(10 + 50, 10 + 39), background);
    QCOMPARE(window.pixel(10 + 49, 10 + 40), background);
    // Drawing during the repaint does not change the stored picture.
    QCOMPARE(probeImage->Picture().Pixel(5, 5), red);

    // An image grown past its picture shows the window through the uncovered part.
    Native(probeImage)->resize(70, 60);
    window = RenderWindow(Native(Probe_Form));
    QCOMPARE(window.pixel(10 + 49, 10 + 0), red);
    QCOMPARE(window.pixel(10 + 60, 10 + 2), background);
    QCOMPARE(window.pixel(10 + 60, 10 + 50), blue);
}

void tst_Platform::paintFailureWhileRunning()
{
    Application->CreateForm(Probe_Form);
    int paints = 0;
    Probe_Form->PaintAction = [&] {
        ++paints;
        throw Exception("paint failed");
    };

    // The loop runs on after the handler failed: once the failure is reported, further repaints
    // (failing again) and a later event are still handled, and the failure is reported once, not
    // in a stream of messages.
    bool laterEventHandled = false;
    QTimer reported;
    reported.callOnTimeout([&] {
        if (m_application->Reports.isEmpty())
            return;
        reported.stop();
        Native(Probe_Form->Image1)->repaint();
        Native(Probe_Form->Image1)->repaint();
        QTimer::singleShot(0, [&] {
            laterEventHandled = true;
            Native(Probe_Form)->close();
        });
    });
    reported.start(10);
    const LoopDeadline deadline;

    Application->Run();
    QVERIFY(!deadline.Expired());
    QVERIFY(laterEventHandled);
    QVERIFY(paints >= 3);
    QCOMPARE(m_application->Reports, QStringList {QStringLiteral("paint failed")});
    // The stored picture still shows.
    QCOMPARE(RenderWindow(Native(Probe_Form)).pixel(10, 10), qRgb(255, 0, 0));
}

void tst_Platform::closingWindows()
{
    Application->CreateForm(Probe_Form);
    Application->CreateForm(Second_Form);
    bool secondHiddenWhileRunning = false;
    bool postedActionRan = false;

    QTimer::singleShot(0, [&] {
        Second_Form->Show();
        QVERIFY(Native(Probe_Form)->isVisible());
        QVERIFY(Native(Second_Form)->isVisible());
        Native(Second_Form)->close();
        QTimer::singleShot(0, [&] {
            secondHiddenWhileRunning
                = !Native(Second_Form)->isVisible() && Native(Probe_Form)->isVisible();
            // The main window closes while the other window shows again: the program ends, and
            // what was posted before is dropped.
            Second_Form->Show();
            Application->WidgetSet().Post([&] { postedActionRan = true; });
            Native(Probe_Form)->close();
        });
    });
    const LoopDeadline deadline;

    Application->Run();
    QVERIFY(!deadline.Expired());
    QVERIFY(secondHiddenWhileRunning);
    QCoreApplication::processEvents();
    QVERIFY(!postedActionRan);
    // Closing hides; the windows live on until the application ends.
    QVERIFY(Second_Form);
    QCOMPARE(Second_Form->CreateCount, 1);
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
