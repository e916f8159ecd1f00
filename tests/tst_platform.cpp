#include "testforms.h"
#include "testsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

using Creator = std::function<TForm *()>;
Q_DECLARE_METATYPE(Creator)

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFromLayout();
    void creationFailures_data();
    void creationFailures();
    void imageRepaint();
    void paintFailureWhileRunning();
    void closingWindows();

private:
    // Creates a window the way the program does and returns what its global holds afterwards.
    template<class T> Creator creator(T *&global)
    {
        return [this, &global]() -> TForm * {
            try {
                Application->CreateForm(global);
            } catch (const std::exception &) {
                m_thrown = true;
            }
            return global;
        };
    }

    std::unique_ptr<TestApplication> m_application;
    bool m_thrown = false;
};

void tst_Platform::init()
{
    FailOnUnexpectedWarnings();
    m_application = std::make_unique<TestApplication>();
}

void tst_Platform::cleanup()
{
    m_application.reset();
    m_thrown = false;
    Probe_Form = nullptr;
    Other_Form = nullptr;
    FailingCreate_Form = nullptr;
    NoLayout_Form = nullptr;
    Unreadable_Form = nullptr;
    BadBinding_Form = nullptr;
    BadEvent_Form = nullptr;
    BadKind_Form = nullptr;
    MissingControl_Form = nullptr;
}

void tst_Platform::windowFromLayout()
{
    Application->CreateForm(Probe_Form);
    QVERIFY(Probe_Form);
    QCOMPARE(Application->MainForm(), Probe_Form);
    QCOMPARE(Probe_Form->objectName(), QStringLiteral("Probe_Form"));
    QCOMPARE(Probe_Form->windowTitle(), QStringLiteral("Probe"));
    QCOMPARE(Probe_Form->CreateCount, 1);
    QVERIFY(Probe_Form->ReachedThroughGlobal);
    QCOMPARE(Probe_Form->CreateSender, Probe_Form);
    QVERIFY(!Probe_Form->isVisible());

    QVERIFY(Probe_Form->Image1);
    QCOMPARE(Probe_Form->Image1->parentWidget(), Probe_Form);
    QCOMPARE(Probe_Form->Image1->geometry(), QRect(10, 10, 50, 40));

    Probe_Form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Probe_Form));
    QCOMPARE(Probe_Form->geometry(), QRect(30, 40, 200, 100));

    // A second window is not the main one.
    Application->CreateForm(Other_Form);
    QCOMPARE(Application->MainForm(), Probe_Form);
    QVERIFY(m_application->Reports.isEmpty());
}

void tst_Platform::creationFailures_data()
{
    QTest::addColumn<Creator>("create");
    QTest::addColumn<bool>("layoutRequired");
    QTest::addColumn<bool>("passedOn");
    QTest::addColumn<bool>("windowKept");
    QTest::addColumn<QString>("report");

    QTest::newRow("creation handler fails")
        << creator(FailingCreate_Form) << true << false << true << "creation failed";
    QTest::newRow("no layout, layout required")
        << creator(NoLayout_Form) << true << true << false << "not found";
    QTest::newRow("no layout, layout optional")
        << creator(NoLayout_Form) << false << false << true << QString();
    QTest::newRow("unreadable layout")
        << creator(Unreadable_Form) << true << true << false << "unusable";
    QTest::newRow("binding to a missing handler")
        << creator(BadBinding_Form) << true << true << false << "NoSuchHandler";
    QTest::newRow("binding to an unknown event")
        << creator(BadEvent_Form) << true << true << false << "OnClick";
    QTest::newRow("control kind that cannot be made")
        << creator(BadKind_Form) << true << true << false << "TNoSuchControl";
    QTest::newRow("control field missing from the layout")
        << creator(MissingControl_Form) << true << true << false << "Image1";
}

void tst_Platform::creationFailures()
{
    QFETCH(Creator, create);
    QFETCH(bool, layoutRequired);
    QFETCH(bool, passedOn);
    QFETCH(bool, windowKept);
    QFETCH(QString, report);

    RequireDerivedFormResource = layoutRequired;
    TForm *form = create();

    QCOMPARE(m_thrown, passedOn);
    QCOMPARE(form != nullptr, windowKept);
    QCOMPARE(Application->MainForm(), form);
    if (report.isEmpty()) {
        QVERIFY(m_application->Reports.isEmpty());
    } else {
        QCOMPARE(m_application->Reports.size(), 1);
        QVERIFY2(m_application->Reports.first().contains(report),
                 qPrintable(m_application->Reports.first()));
    }
    if (form) {
        // The window was completed and can be used.
        QVERIFY(!form->isVisible());
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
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
    QCOMPARE(probeImage->Picture().size(), QSize(50, 40));
    Probe_Form->PaintAction = [&] {
        ++paints;
        probeImage->Canvas()->Brush.Color = RGBToColor(0, 0, 255);
        probeImage->Canvas()->FillRect(5, 5, 15, 15);
        probeImage->Canvas()->FillRect(45, 35, 500, 500);
    };

    // An image without a picture draws nothing and raises no paint event.
    auto *bare = new TImage(Probe_Form);
    bare->setGeometry(100, 10, 30, 20);
    bare->OnPaint = TNotifyEvent::Bind(Probe_Form, "Image1Paint");
    const QRgb background = RenderWindow(Probe_Form).pixel(80, 80);
    QCOMPARE(paints, 1);
    QVERIFY(bare->Picture().isNull());
    QCOMPARE(RenderWindow(Probe_Form).pixel(115, 15), background);
    QCOMPARE(paints, 2);
    paints = 0;

    QImage window = RenderWindow(Probe_Form);
    QCOMPARE(paints, 1);
    QCOMPARE(window.pixel(10 + 0, 10 + 0), red);
    QCOMPARE(window.pixel(10 + 5, 10 + 5), blue);
    QCOMPARE(window.pixel(10 + 15, 10 + 15), red);
    QCOMPARE(window.pixel(10 + 49, 10 + 39), blue);
    QCOMPARE(window.pixel(10 + 50, 10 + 39), background);
    QCOMPARE(window.pixel(10 + 49, 10 + 40), background);
    // Drawing during the repaint does not change the stored picture.
    QCOMPARE(probeImage->Picture().pixel(5, 5), red);

    // An image grown past its picture shows the window through the uncovered part.
    probeImage->resize(70, 60);
    window = RenderWindow(Probe_Form);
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
        throw Exception(QStringLiteral("paint failed"));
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
        Probe_Form->Image1->repaint();
        Probe_Form->Image1->repaint();
        QTimer::singleShot(0, [&] {
            laterEventHandled = true;
            Probe_Form->close();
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
    QCOMPARE(RenderWindow(Probe_Form).pixel(10, 10), qRgb(255, 0, 0));
}

void tst_Platform::closingWindows()
{
    Application->CreateForm(Probe_Form);
    Application->CreateForm(Other_Form);
    bool otherHiddenWhileRunning = false;

    QTimer::singleShot(0, [&] {
        Other_Form->Show();
        QVERIFY(Probe_Form->isVisible());
        QVERIFY(Other_Form->isVisible());
        Other_Form->close();
        QTimer::singleShot(0, [&] {
            otherHiddenWhileRunning = !Other_Form->isVisible() && Probe_Form->isVisible();
            Probe_Form->close();
        });
    });
    const LoopDeadline deadline;

    Application->Run();
    QVERIFY(!deadline.Expired());
    QVERIFY(otherHiddenWhileRunning);
    // Closing hides; the windows live on until the application ends.
    QVERIFY(Other_Form);
    QCOMPARE(Other_Form->objectName(), QStringLiteral("Other_Form"));
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
