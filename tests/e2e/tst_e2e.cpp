#include "programwindows.h"
#include "xsession.h"

#include <QtTest>

namespace {

// Where a window's frame stands on a screen: at its layout's position, against the screen's right
// edge, or (wider than the screen) at its left edge.
enum Where { AtLayout, AgainstRight, AtLeft };

} // namespace

// Starts the real program on a private X server, bare and under a window manager, and looks at it
// from outside as a person would.
class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void titleBarsOnScreen_data();
    void titleBarsOnScreen();
    void twoMonitors_data();
    void twoMonitors();
    void monitorsChange();
    void workArea_data();
    void workArea();
    void boardShownAgainAfterCovering();
    void boardShownAgainAfterMinimising();
    void boardRepaintedAfterEnlarging();
    void closingTraceHidesIt();
    void closingServerEndsProgram();
    void displayGoesAway();
    void startRefused_data();
    void startRefused();

private:
    // The program under test: the one built here, or the one VORLIX_SERVER_PROGRAM names (as the
    // package test does with the program unpacked from the package).
    static QString program()
    {
        return qEnvironmentVariable("VORLIX_SERVER_PROGRAM", QStringLiteral(VORLIX_SERVER_PROGRAM));
    }
    // Starts the program with this display (none where empty) and these settings, NAME=VALUE
    // (with no value: unset).
    void launch(const QString &display, const QStringList &settings = {},
                const QStringList &arguments = {});
    // Starts it on x, with these settings, and waits for both windows.
    void startProgram(XSession *x, const QStringList &arguments = {},
                      const QStringList &settings = {});
    // Waits until the image area shows what the program drew there, and tells whether that is
    // the board; where it is not, *where tells the first wrong pixel.
    bool boardShown(QString *where = nullptr);
    // Waits for the program to end with this status; m_said then holds what it wrote to stderr.
    void expectExit(int status);

    XSession m_bare;
    XSession m_desktop;
    XSession *m_x = nullptr;
    QTemporaryDir m_runtime; // private, as a desktop session's runtime folder is
    QProcess m_program;
    Window m_server = 0;
    Window m_trace = 0;
    QByteArray m_said;
    // The picture the image area still showed when a wait for the board ran out.
    QImage m_pictureWaitedOut;
};

void tst_EndToEnd::initTestCase_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("bare X server") << false;
    QTest::newRow("window manager") << true;
}

void tst_EndToEnd::initTestCase()
{
    QString error;
    QVERIFY2(m_bare.Start(false, &error), qPrintable(error));
    QVERIFY2(m_desktop.Start(true, &error), qPrintable(error));
}

void tst_EndToEnd::init()
{
    QFETCH_GLOBAL(bool, windowManager);
    m_x = windowManager ? &m_desktop : &m_bare;
}

void tst_EndToEnd::cleanup()
{
    // The next case starts on an empty screen.
    QVERIFY(ProgramEnded(m_program, *m_x, 10000));
}

void tst_EndToEnd::launch(const QString &display, const QStringList &settings,
                          const QStringList &arguments)
{
    // Only what is given here tells the program where to show its windows, and how.
    QProcessEnvironment environment = ProgramEnvironment(display, m_runtime.path());
    for (const QString &setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    m_program.setProcessEnvironment(environment);
    m_program.start(program(), arguments);
}

void tst_EndToEnd::startProgram(XSession *x, const QStringList &arguments,
                                const QStringList &settings)
{
    launch(x->DisplayName(), settings, arguments);
    QString error;
    QVERIFY2(WaitForProgramWindows(m_program, *x, 30000, 30000, &m_server, &m_trace, &error),
             qPrintable(error));
}

bool tst_EndToEnd::boardShown(QString *where)
{
    return BoardShown(*m_x, m_server, 10000, where, &m_pictureWaitedOut);
}

void tst_EndToEnd::expectExit(int status)
{
    const bool finished = m_program.waitForFinished(30000);
    m_said = m_program.readAllStandardError();
    QVERIFY2(finished, m_said.constData());
    QVERIFY2(m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == status,
             m_said.constData());
}

void tst_EndToEnd::startUp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList();
    // None of these may change anything: the program takes no options, nor Qt for it.
    QTest::newRow("Qt's options and stray arguments") << QStringList {
        "-qwindowtitle", "HELLO",     "-qwindowgeometry", "300x200+10+10", "-reverse", "-style",
        "windows",       "-platform", "offscreen",        "--help",        "map.dat"};
}

void tst_EndToEnd::startUp()
{
    QFETCH(QStringList, arguments);
    startProgram(m_x, arguments);

    // Each window's frame stands at the layout's position (without a window manager there is no
    // frame, and the client area does), and its client area has the layout's size.
    const struct
    {
        Window window;
        QRect layout;
    } windows[] = {{m_server, {196, 131, 653, 487}}, {m_trace, {712, 144, 276, 427}}};
    for (const auto &[window, layout] : windows) {
        const QMargins frame = m_x->FrameExtents(window);
        QCOMPARE(frame.isNull(), !m_x->HasWindowManager());
        QTRY_COMPARE_WITH_TIMEOUT(
            m_x->ClientGeometry(window),
            QRect(layout.topLeft() + QPoint(frame.left(), frame.top()), layout.size()), 10000);
    }

    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    // The server window is in front of the trace window, and active. With the board on the
    // screen, the program has shown both windows and asked for that; once the X server and the
    // window manager have handled all that was asked of them, what they show is final.
    m_x->Settle();
    QVERIFY(m_x->InFront(m_server, m_trace));
    QCOMPARE(m_x->Active(), m_server);

    // Both windows offer the desktop the program's icon in all its sizes.
    const QList<QSize> iconSizes {{256, 256}, {128, 128}, {64, 64}, {48, 48}, {32, 32}, {16, 16}};
    for (Window window : {m_server, m_trace}) {
        QList<QSize> sizes = m_x->IconSizes(window);
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() > b.width(); });
        QCOMPARE(sizes, iconSizes);
    }

    // Around the image, the window is empty.
    QString around;
    QVERIFY2(EmptyAroundImage(*m_x, m_server, &around), qPrintable(around));
}

void tst_EndToEnd::titleBarsOnScreen_data()
{
    // Where each window's frame stands on the screen, scaled.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("trace");

    const QSize large(1280, 1024);
    const QSize small(1024, 768);
    QTest::newRow("1280 x 1024, 1") << large << 1.0 << int(AtLayout) << int(AtLayout);
    // The trace window's layout position, 1068 screen pixels from the left, leaves 212 of its 416.
    QTest::newRow("1280 x 1024, 1.5") << large << 1.5 << int(AtLayout) << int(AgainstRight);
    // Scales whose rounding Qt could leave a device pixel past an edge: each screen's size and
    // each frame edge are whole pixels of Qt's, rounded (1280 / 3 = 426.67 is 427, a 1-pixel
    // edge 0), and 1.75 maps Qt's pixels to one or two of the screen's.
    QTest::newRow("1280 x 1024, 1.75") << large << 1.75 << int(AgainstRight) << int(AgainstRight);
    // The server window is wider than the screen; the trace window would start past its edge.
    QTest::newRow("1280 x 1024, 2") << large << 2.0 << int(AtLeft) << int(AgainstRight);
    QTest::newRow("1280 x 1024, 3") << large << 3.0 << int(AtLeft) << int(AgainstRight);
    QTest::newRow("1024 x 768, 1.75") << small << 1.75 << int(AtLeft) << int(AgainstRight);
    QTest::newRow("1024 x 768, 3") << small << 3.0 << int(AtLeft) << int(AgainstRight);
}

void tst_EndToEnd::titleBarsOnScreen()
{
    QFETCH_GLOBAL(bool, windowManager);
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(int, server);
    QFETCH(int, trace);
    XSession other;
    XSession *x = m_x;
    if (screen != QSize(1280, 1024)) {
        QString error;
        QVERIFY2(other.Start(windowManager, &error, screen), qPrintable(error));
        x = &other;
    }
    startProgram(x, {}, {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)});

    const struct
    {
        Window window;
        QPoint layout;
        int where;
    } windows[] = {{m_server, {196, 131}, server}, {m_trace, {712, 144}, trace}};
    // Qt places windows in its own pixels, scale screen pixels each.
    const int slack = qCeil(scale) - 1;
    // Under a window manager Qt asks for client sizes in steps of the scale, rounded, and openbox
    // narrows a window whose size is no such step after it was placed (at 1.75, from 483 pixels
    // to 480): its right edge then stands in by up to a step more.
    const int narrowed = x->HasWindowManager() && scale != qFloor(scale) ? qCeil(scale) + 1 : 0;
    for (const auto &[window, layout, where] : windows) {
        const QPoint scaled = (QPointF(layout) * scale).toPoint();
        const auto frame
            = [&] { return x->ClientGeometry(window).marginsAdded(x->FrameExtents(window)); };
        const auto placed = [&] {
            const QRect at = frame();
            const int left = where == AtLayout ? scaled.x()
                : where == AtLeft              ? 0
                                               : screen.width() - at.width();
            return qAbs(at.left() - left) <= slack + (where == AgainstRight ? narrowed : 0)
                && qAbs(at.top() - scaled.y()) <= slack;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(placed(),
                                  qPrintable(QStringLiteral("frame at %1, %2, %3 x %4")
                                                 .arg(frame().x())
                                                 .arg(frame().y())
                                                 .arg(frame().width())
                                                 .arg(frame().height())),
                                  10000);
        // Its title bar on the screen, not a pixel past it: the frame's top edge, and its whole
        // width or its left part.
        const QRect at = frame();
        QVERIFY(at.top() >= 0 && at.top() < screen.height());
        QVERIFY(at.left() >= 0);
        QVERIFY2(at.width() > screen.width() ? at.left() == 0 : at.right() < screen.width(),
                 qPrintable(QStringLiteral("frame from %1 to %2").arg(at.left()).arg(at.right())));
    }
    // The program leaves before its X server does.
    m_program.kill();
    m_program.waitForFinished(10000);
}

void tst_EndToEnd::twoMonitors_data()
{
    // Where each window's frame stands on a desktop of two monitors (RandR's), in the X server's
    // pixels.
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QPoint>("server");
    QTest::addColumn<QPoint>("trace");

    const QPoint serverLaid(196, 131);
    const QPoint traceLaid(712, 144);
    // Both title bars lie across the border, on both monitors.
    QTest::newRow("800 + 800 side by side")
        << QList<QRect> {{0, 0, 800, 1024}, {800, 0, 800, 1024}} << serverLaid << traceLaid;
    // The server window reaches below the shorter monitor, not its title bar.
    QTest::newRow("800 x 600 + 800 x 1024")
        << QList<QRect> {{0, 0, 800, 600}, {800, 0, 800, 1024}} << serverLaid << traceLaid;
    QTest::newRow("both wholly off the second monitor")
        << QList<QRect> {{0, 0, 1024, 768}, {1024, 0, 576, 768}} << serverLaid << traceLaid;
    // The second monitor starts lower, at 200: the trace window's title bar, across the border,
    // is partly off both; it moves down 56 onto the second, less than left 88 onto the first.
    QTest::newRow("the second monitor lower")
        << QList<QRect> {{0, 0, 900, 700}, {900, 200, 700, 700}} << serverLaid << QPoint(712, 200);
}

void tst_EndToEnd::twoMonitors()
{
    QFETCH_GLOBAL(bool, windowManager);
    QFETCH(QList<QRect>, monitors);
    QFETCH(QPoint, server);
    QFETCH(QPoint, trace);
    XSession x;
    QString error;
    QVERIFY2(x.StartMonitors(monitors, windowManager, &error), qPrintable(error));
    startProgram(&x);

    for (const auto &[window, expected] :
         {std::pair {m_server, server}, std::pair {m_trace, trace}}) {
        const auto frame
            = [&] { return x.ClientGeometry(window).marginsAdded(x.FrameExtents(window)); };
        QTRY_COMPARE_WITH_TIMEOUT(frame().topLeft(), expected, 10000);
    }
    // The program leaves before its X server does.
    m_program.kill();
    m_program.waitForFinished(10000);
}

void tst_EndToEnd::monitorsChange()
{
    // TwoMonitors, the second then changed as a user does, step by step, and each window placed
    // again from where it stands.
    QFETCH_GLOBAL(bool, windowManager);
    XSession x;
    QString error;
    QVERIFY2(x.StartMonitors(TwoMonitors, windowManager, &error), qPrintable(error));
    startProgram(&x);
    const auto frame = [&](Window window) {
        return x.ClientGeometry(window).marginsAdded(x.FrameExtents(window));
    };
    QTRY_COMPARE_WITH_TIMEOUT(frame(m_server).topLeft(), QPoint(196, 131), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(frame(m_trace).topLeft(), QPoint(712, 144), 10000);
    const int serverWidth = frame(m_server).width();
    const int traceWidth = frame(m_trace).width();

    QCOMPARE_GT(serverWidth, 640);
    for (const auto &[step, monitors, server, trace] : MonitorSteps({196, 131}, traceWidth)) {
        QVERIFY2(x.SetMonitors(monitors, &error), qPrintable(step + (": " + error)));
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_trace).topLeft(), trace, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_server).topLeft(), server, 10000);
        // Moved as the program asked, not by the window manager after it.
        x.Settle();
        QCOMPARE(frame(m_trace).topLeft(), trace);
        QCOMPARE(frame(m_server).topLeft(), server);
    }
    // The program leaves before its X server does.
    m_program.kill();
    m_program.waitForFinished(10000);
}

void tst_EndToEnd::workArea_data()
{
    // A panel 200 rows high along the top of the screen, over both title bars (at 131 and 144):
    // there before the program starts, or put there while it runs.
    QTest::addColumn<bool>("beforeStart");
    QTest::newRow("panel before the start") << true;
    QTest::newRow("panel while running") << false;
}

void tst_EndToEnd::workArea()
{
    QFETCH_GLOBAL(bool, windowManager);
    QFETCH(bool, beforeStart);
    // Under a window manager the panel's strut makes the work area; without one, the work area
    // is what a desktop's own tools set on the root window.
    Window panel = 0;
    const auto putPanel = [&] {
        if (windowManager) {
            panel = m_x->CreatePanel(1280, 200);
            QTRY_COMPARE_WITH_TIMEOUT(m_x->WorkArea(), QRect(0, 200, 1280, 824), 10000);
        } else {
            m_x->SetWorkArea(QRect(0, 200, 1280, 824));
        }
    };
    // The next case starts on the whole screen.
    const auto takePanel = qScopeGuard([&] {
        if (panel)
            m_x->Destroy(panel);
        else
            m_x->SetWorkArea(QRect(0, 0, 1280, 1024));
    });
    if (beforeStart)
        putPanel();
    startProgram(m_x);
    const auto frame = [&](Window window) {
        return m_x->ClientGeometry(window).marginsAdded(m_x->FrameExtents(window));
    };
    if (!beforeStart) {
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_trace).topLeft(), QPoint(712, 144), 10000);
        putPanel();
    }
    QTRY_COMPARE_WITH_TIMEOUT(frame(m_server).topLeft(), QPoint(196, 200), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(frame(m_trace).topLeft(), QPoint(712, 200), 10000);
}

void tst_EndToEnd::boardShownAgainAfterCovering()
{
    // What a covered window shows again comes from Qt's copy of the window, not from a repaint.
    startProgram(m_x);
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    const Window cover = m_x->CreateCover(QRect(150, 100, 500, 450), qRgb(0, 0, 255));
    QTRY_COMPARE_WITH_TIMEOUT(m_x->Capture(QRect(300, 300, 1, 1)).pixel(0, 0), qRgb(0, 0, 255),
                              10000);
    m_x->Destroy(cover);
    QVERIFY2(boardShown(&where), qPrintable(where));
}

void tst_EndToEnd::boardShownAgainAfterMinimising()
{
    startProgram(m_x);
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    m_x->Minimise(m_server);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x->Viewable(m_server), 10000);
    m_x->Restore(m_server);
    QTRY_VERIFY_WITH_TIMEOUT(m_x->Viewable(m_server), 10000);
    QVERIFY2(boardShown(&where), qPrintable(where));
}

void tst_EndToEnd::boardRepaintedAfterEnlarging()
{
    // A larger window is painted anew, image and all.
    startProgram(m_x);
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    m_x->Resize(m_server, QSize(900, 700));
    QTRY_COMPARE_WITH_TIMEOUT(m_x->ClientGeometry(m_server).size(), QSize(900, 700), 10000);
    QVERIFY2(boardShown(&where), qPrintable(where));

    // The image stays where it was, at its size; the rest of the window, painted in its turn, is
    // empty.
    QString around;
    QTRY_VERIFY2_WITH_TIMEOUT(EmptyAroundImage(*m_x, m_server, &around), qPrintable(around), 10000);
}

void tst_EndToEnd::closingTraceHidesIt()
{
    startProgram(m_x);
    m_x->RequestClose(m_trace);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x->Viewable(m_trace), 10000);

    // The program goes on, its server window untouched.
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(m_x->Viewable(m_server));
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    m_x->RequestClose(m_server);
    expectExit(0);
}

void tst_EndToEnd::closingServerEndsProgram()
{
    startProgram(m_x);
    QVERIFY(m_x->Viewable(m_trace));
    m_x->RequestClose(m_server);
    expectExit(0);
    // It said nothing on the way.
    QCOMPARE(m_said, QByteArray());
}

void tst_EndToEnd::displayGoesAway()
{
    // The program's own X server, ended under it.
    QFETCH_GLOBAL(bool, windowManager);
    XSession x;
    QString error;
    QVERIFY2(x.Start(windowManager, &error), qPrintable(error));
    startProgram(&x);
    x.Stop();

    expectExit(1);
    QVERIFY2(m_said.contains("X11 connection broke") && !m_said.contains("Sanitizer"),
             m_said.constData());
}

void tst_EndToEnd::startRefused_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");

    // A display number with no server behind it.
    int unused = 4000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;
    const QString nobody = QStringLiteral(":%1").arg(unused);
    const QString noDisplay = QStringLiteral("no display could be opened");
    const QString xvfb = QStringLiteral("xvfb-run");
    // The test's own X server, which answers.
    const QString own = QStringLiteral("own");

    QTest::newRow("no DISPLAY") << QString() << QStringList()
                                << QStringList {noDisplay, "(DISPLAY is not set)", xvfb}
                                << QStringList();
    QTest::newRow("a DISPLAY nobody serves")
        << nobody << QStringList()
        << QStringList {noDisplay, QStringLiteral("(DISPLAY=%1 does not answer)").arg(nobody), xvfb}
        << QStringList();
    // The program asks Qt for X11 itself: only DISPLAY is the user's to change.
    QTest::newRow("Wayland session, a DISPLAY nobody serves")
        << nobody << QStringList {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-9"}
        << QStringList {noDisplay, QStringLiteral("(DISPLAY=%1 does not answer)").arg(nobody), xvfb}
        << QStringList {"QT_QPA_PLATFORM"};
    QTest::newRow("Wayland asked for, no compositor")
        << QString() << QStringList {"QT_QPA_PLATFORM=wayland"}
        << QStringList {noDisplay, "(QT_QPA_PLATFORM=wayland: WAYLAND_DISPLAY is not set"}
        << QStringList();
    // The Wayland client library has its own say about that, on stderr.
    QTest::newRow("Wayland asked for, no runtime folder")
        << QString() << QStringList {"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR="}
        << QStringList {noDisplay, "(QT_QPA_PLATFORM=wayland: XDG_RUNTIME_DIR is not set)"}
        << QStringList();
    QTest::newRow("a platform Qt does not have")
        << own << QStringList {"QT_QPA_PLATFORM=nonsense"}
        << QStringList {"QT_QPA_PLATFORM=nonsense names no platform that Qt has", "offscreen, ",
                        "xcb."}
        << QStringList {noDisplay};
    // Qt would make windows of no size (an invisible program that never ends) or of negative
    // size (a crash in its backing store).
    QTest::newRow("scale factor 0")
        << own << QStringList {"QT_SCALE_FACTOR=0"}
        << QStringList {"QT_SCALE_FACTOR=0 cannot be used"} << QStringList {noDisplay};
    QTest::newRow("negative scale factor")
        << own << QStringList {"QT_SCALE_FACTOR=-1"}
        << QStringList {"QT_SCALE_FACTOR=-1 cannot be used"} << QStringList {noDisplay};
}

void tst_EndToEnd::startRefused()
{
    QFETCH_GLOBAL(bool, windowManager);
    if (windowManager)
        QSKIP("Refused before any window is made: a window manager has nothing to do with it");
    QFETCH(QString, display);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);

    launch(display == QLatin1String("own") ? m_x->DisplayName() : display, settings);
    expectExit(1);
    if (QTest::currentTestFailed())
        return;

    // One line that says what is wrong, and nothing else.
    const QList<QByteArray> lines = m_said.trimmed().split('\n');
    QVERIFY2(lines.size() == 1, m_said.constData());
    const QString line = QString::fromLocal8Bit(lines.first());
    QVERIFY2(line.startsWith(QFileInfo(program()).fileName() + QLatin1String(": ")),
             qPrintable(line));
    for (const QString &fragment : said)
        QVERIFY2(line.contains(fragment), qPrintable(line));
    for (const QString &fragment : unsaid)
        QVERIFY2(!line.contains(fragment), qPrintable(line));
}

QTEST_GUILESS_MAIN(tst_EndToEnd)
#include "tst_e2e.moc"
