#include "exception.h"
#include "testforms.h"
#include "testsupport.h"

#include <QBackingStore>
#include <QPainter>
#include <QPicture>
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

// A picture of a colour of its own at every pixel, in which any shift shows.
QRgb PicturePixel(int x, int y)
{
    return qRgb(x * 5, y * 6, 200);
}

// What the probe's 50 x 40 image shows at (x, y) once imageRoads' paint handler has drawn.
QRgb ShownPixel(int x, int y)
{
    if ((x >= 5 && x < 15 && y >= 5 && y < 15) || (x >= 45 && y >= 35))
        return qRgb(0, 0, 255);
    return PicturePixel(x, y);
}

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
    void imageRoads_data();
    void imageRoads();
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

// Where imageRoads paints the probe: its window's backing store, an image, recorded commands.
enum class Target { Window, Image, Picture };
Q_DECLARE_METATYPE(Target)

void tst_Platform::imageRoads_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<qreal>("ratio");
    // In the window's coordinates; empty: the whole window.
    QTest::addColumn<QRegion>("damaged");
    QTest::addColumn<QtImage::Road>("road");

    const QRegion inside(17, 13, 30, 20), acrossEdge(40, 30, 40, 40);
    const QRegion twoRects = QRegion(12, 12, 10, 10) + QRegion(40, 30, 10, 10);
    // The window's backing store is the offscreen platform's raster image, as on xcb; a repaint
    // reaches only the image's part of the damaged area.
    QTest::newRow("window, all of it")
        << Target::Window << 1.0 << QRegion() << QtImage::Road::InPlace;
    QTest::newRow("window, damaged inside the image")
        << Target::Window << 1.0 << inside << QtImage::Road::InPlace;
    QTest::newRow("window, damaged across the image's edge")
        << Target::Window << 1.0 << acrossEdge << QtImage::Road::InPlace;
    QTest::newRow("window, two damaged rectangles")
        << Target::Window << 1.0 << twoRects << QtImage::Road::Buffer;
    QTest::newRow("image") << Target::Image << 1.0 << QRegion() << QtImage::Road::InPlace;
    QTest::newRow("image, damaged inside")
        << Target::Image << 1.0 << inside << QtImage::Road::InPlace;
    QTest::newRow("image at 2x") << Target::Image << 2.0 << QRegion() << QtImage::Road::InPlace;
    QTest::newRow("image at 2x, damaged across the edge")
        << Target::Image << 2.0 << acrossEdge << QtImage::Road::InPlace;
    QTest::newRow("image at 3x, damaged inside")
        << Target::Image << 3.0 << inside << QtImage::Road::InPlace;
    // A pixel of the picture is no whole number of device pixels.
    QTest::newRow("image at 1.5x") << Target::Image << 1.5 << QRegion() << QtImage::Road::Buffer;
    // No raster image behind the painter: recorded drawing commands.
    QTest::newRow("recorded picture")
        << Target::Picture << 1.0 << QRegion() << QtImage::Road::Buffer;
}

void tst_Platform::imageRoads()
{
    QFETCH(Target, target);
    QFETCH(qreal, ratio);
    QFETCH(QRegion, damaged);
    QFETCH(QtImage::Road, road);

    Application->CreateForm(Probe_Form);
    QtForm *const window = Native(Probe_Form);
    TImage *const image = Probe_Form->Image1;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x) {
            image->Canvas()->Brush.Color = PicturePixel(x, y) & 0xffffffu;
            image->Canvas()->FillRect(x, y, x + 1, y + 1);
        }
    }
    Probe_Form->PaintAction = [&] {
        image->Canvas()->Brush.Color = RGBToColor(0, 0, 255);
        image->Canvas()->FillRect(5, 5, 15, 15);
        image->Canvas()->FillRect(45, 35, 500, 500);
    };
    const QRect bounds(0, 0, 200, 100);
    const QRegion painted = damaged.isEmpty() ? QRegion(bounds) : damaged;

    // Black wherever nothing is painted; the painted area over it.
    QImage shown;
    switch (target) {
    case Target::Window: {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(Native(image)->LastRoad(), QtImage::Road::InPlace);
        QPaintDevice *const store = window->backingStore()->paintDevice();
        QCOMPARE(store->devType(), int(QInternal::Image));
        auto *const pixels = static_cast<QImage *>(store);
        pixels->fill(Qt::black);
        // The image's own repaint: the window's repaint does not reach a child that paints all
        // of itself.
        Native(image)->repaint(painted.translated(-10, -10));
        shown = pixels->copy(bounds);
        break;
    }
    case Target::Image:
        shown = QImage((QSizeF(bounds.size()) * ratio).toSize(), QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        shown.fill(Qt::black);
        // The damaged area's corner goes to the same place in the image.
        window->render(&shown, painted.boundingRect().topLeft(), damaged);
        break;
    case Target::Picture: {
        QPicture recorded;
        window->render(&recorded, QPoint(), damaged);
        shown = QImage(bounds.size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        QPainter(&shown).drawPicture(0, 0, recorded);
        break;
    }
    }
    QCOMPARE(Native(image)->LastRoad(), road);

    // Every device pixel, by the window's pixel its centre lies in. At a ratio that is no whole
    // number, a centre on the edge between two window pixels may take either.
    const QRect imageArea(10, 10, 50, 40);
    for (int py = 0; py < shown.height(); ++py) {
        for (int px = 0; px < shown.width(); ++px) {
            const qreal x = (px + 0.5) / ratio, y = (py + 0.5) / ratio;
            if (x == std::floor(x) || y == std::floor(y))
                continue;
            const QPoint at {int(x), int(y)};
            QRgb expected;
            if (!painted.contains(at))
                expected = qRgb(0, 0, 0);
            else if (imageArea.contains(at))
                expected = ShownPixel(at.x() - 10, at.y() - 10);
            else
                continue; // the window's background
            if (shown.pixel(px, py) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 (window %3, %4): %5, not %6")
                                     .arg(px)
                                     .arg(py)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(shown.pixel(px, py), 0, 16)
                                     .arg(expected, 0, 16)));
        }
    }
    // Drawing during the repaint does not change the stored picture.
    QCOMPARE(image->Picture().Pixel(5, 5), PicturePixel(5, 5));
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
