#include "programwindows.h"
#include "xdesktop.h"
#include "xselection.h"
#include "xsession.h"

#include <QtTest>

#include <memory>

// Starts the Windows program under Wine on a private X server, bare or under a window manager
// (VORLIX_DESKTOP: "bare" or "openbox"), and looks at it from outside as a person would.
// VORLIX_WINE_RUN names the script that runs a Windows program in the tests' Wine prefix
// (WINEPREFIX), VORLIX_WINDOWS_PROGRAM the program. One desktop per run: a Wine server serves the
// display its first program opened.
class tst_WineEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startUp();
    void monitorsChange();
    void workArea();
    void boardShownAgainAfterCovering();
    void typingReachesTheTextBox();
    void closingTraceHidesIt();
    void closingServerEndsProgram();

private:
    void startProgram(XSession &x);
    void startProgram() { startProgram(m_x); }
    // Runs the helper that tells the program's windows the desktop changed, once Wine reports it
    // (displaychange.cpp), with these arguments, on x.
    bool tellDesktopChanged(const XSession &x, const QStringList &arguments);
    // Waits until the image area shows what the program drew there, and tells whether that is
    // the board; where it is not, *where tells the first wrong pixel.
    bool boardShown(QString *where);
    void expectExit(int status);
    // Runs wineserver with these arguments on the tests' prefix and waits for it.
    static bool wineServer(const QStringList &arguments);
    // Ends the tests' Wine server and waits until it has gone.
    static bool endWineServer();

    XSession m_x;
    std::unique_ptr<XDesktop> m_desktop;
    QProcess m_program;
    Window m_server = 0;
    Window m_trace = 0;
};

namespace {

constexpr int Timeout = 10000;

const QRect ServerLayout(196, 131, 653, 487);
const QRect TraceLayout(712, 144, 276, 427);
// The text box in the trace window's client area.
const QRect BoxLayout(5, 76, 265, 344);

QString Setting(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        qFatal("%s is not set: the Windows build's tests set it", name);
    return value;
}

} // namespace

bool tst_WineEndToEnd::wineServer(const QStringList &arguments)
{
    QProcess server;
    server.start(QStringLiteral("wineserver"), arguments);
    return server.waitForFinished(60000) && server.exitStatus() == QProcess::NormalExit;
}

bool tst_WineEndToEnd::endWineServer()
{
    // Told to end, the server goes on a while; a program started meanwhile would meet it going.
    return wineServer({QStringLiteral("-k")}) && wineServer({QStringLiteral("-w")});
}

void tst_WineEndToEnd::initTestCase()
{
    const QString desktop = Setting("VORLIX_DESKTOP");
    QVERIFY2(desktop == QLatin1String("bare") || desktop == QLatin1String("openbox"),
             qPrintable(desktop));
    Setting("WINEPREFIX");
    // A Wine server left from another display would show the windows there.
    QVERIFY(endWineServer());
    QString error;
    QVERIFY2(m_x.Start(desktop == QLatin1String("openbox"), &error), qPrintable(error));
    m_desktop = std::make_unique<XDesktop>(m_x.DisplayName());
}

void tst_WineEndToEnd::cleanupTestCase()
{
    endWineServer();
}

void tst_WineEndToEnd::cleanup()
{
    // The next case starts on an empty screen.
    QVERIFY(ProgramEnded(m_program, m_x, Timeout));
}

void tst_WineEndToEnd::startProgram(XSession &x)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.DisplayName());
    m_program.setProcessEnvironment(environment);
    m_program.start(Setting("VORLIX_WINE_RUN"), {Setting("VORLIX_WINDOWS_PROGRAM")});
    // The first start in a fresh prefix makes the prefix first.
    QString error;
    QVERIFY2(WaitForProgramWindows(m_program, x, 90000, Timeout, &m_server, &m_trace, &error),
             qPrintable(error));
}

bool tst_WineEndToEnd::tellDesktopChanged(const XSession &x, const QStringList &arguments)
{
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.DisplayName());
    helper.setProcessEnvironment(environment);
    helper.start(Setting("VORLIX_WINE_RUN"),
                 QStringList {Setting("VORLIX_DISPLAYCHANGE")} + arguments);
    return helper.waitForFinished(60000) && helper.exitStatus() == QProcess::NormalExit
        && helper.exitCode() == 0;
}

bool tst_WineEndToEnd::boardShown(QString *where)
{
    return BoardShown(m_x, m_server, Timeout, where);
}

void tst_WineEndToEnd::expectExit(int status)
{
    QVERIFY2(m_program.waitForFinished(30000), "the program went on");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), status);
}

void tst_WineEndToEnd::startUp()
{
    startProgram();

    // Wine's X window is the client area, which has the layout's size and stands just inside a
    // frame at the layout's position: the same frame on both windows.
    QTRY_COMPARE_WITH_TIMEOUT(m_x.ClientGeometry(m_server).size(), ServerLayout.size(), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.ClientGeometry(m_trace).size(), TraceLayout.size(), Timeout);
    const QPoint frame = m_x.ClientGeometry(m_server).topLeft() - ServerLayout.topLeft();
    QVERIFY2(frame.x() > 0 && frame.x() <= 10 && frame.y() > 0 && frame.y() <= 40,
             qPrintable(QStringLiteral("client area at %1, %2 from the layout's position")
                            .arg(frame.x())
                            .arg(frame.y())));
    QCOMPARE(m_x.ClientGeometry(m_trace).topLeft() - TraceLayout.topLeft(), frame);

    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    // The server window is in front of the trace window, and active. Wine leaves the keyboard
    // focus to the window manager: on a bare X server it follows the pointer.
    m_x.Settle();
    QVERIFY(m_x.InFront(m_server, m_trace));
    if (m_x.HasWindowManager())
        QTRY_COMPARE_WITH_TIMEOUT(m_x.Active(), m_server, Timeout);

    // Both windows offer the desktop the program's icon (Wine hands on the large and small one).
    for (Window window : {m_server, m_trace}) {
        QList<QSize> sizes = m_x.IconSizes(window);
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() > b.width(); });
        QCOMPARE(sizes, (QList<QSize> {{32, 32}, {16, 16}}));
    }

    // Around the image, the window is empty.
    QString around;
    QVERIFY2(EmptyAroundImage(m_x, m_server, &around), qPrintable(around));
}

void tst_WineEndToEnd::monitorsChange()
{
    // Two monitors, 640 and 960 wide, as a laptop with a second screen: the server window's title
    // bar across the border, the trace window on the second. Then the second is changed as a user
    // does, step by step; after each, the test tells the windows, as Windows would.
    const bool openbox = Setting("VORLIX_DESKTOP") == QLatin1String("openbox");
    // A desktop of its own, and so a Wine server of its own, here and for the next cases.
    QVERIFY(endWineServer());
    const auto ownServer = qScopeGuard([] { endWineServer(); });
    XSession x;
    QString error;
    QVERIFY2(x.StartMonitors(TwoMonitors, openbox, &error), qPrintable(error));
    startProgram(x);
    // Wine's X window is the client area, inside the Windows frame: the frame's edges are the
    // client area's offset from the layout's position (the trace window's, which stands there),
    // the same on both windows and on every side but the top.
    QTRY_COMPARE_WITH_TIMEOUT(x.ClientGeometry(m_trace).size(), TraceLayout.size(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(x.ClientGeometry(m_trace).topLeft() != QPoint(), Timeout);
    const QPoint edge = x.ClientGeometry(m_trace).topLeft() - TraceLayout.topLeft();
    QVERIFY2(edge.x() > 0 && edge.x() <= 10 && edge.y() > 0 && edge.y() <= 40,
             qPrintable(QStringLiteral("%1, %2").arg(edge.x()).arg(edge.y())));
    const int traceWidth = TraceLayout.width() + 2 * edge.x();
    const auto frame = [&](Window window) { return x.ClientGeometry(window).topLeft() - edge; };
    // Without a window manager the server window stands at its layout's place. openbox moves a
    // window across the border of two monitors onto one itself: the server window onto the
    // first, narrowed to fit it in openbox's own frame, and so with the Windows frame's left
    // edge past the desktop's.
    if (openbox)
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_server).x(), -edge.x() + 1, Timeout);
    else
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_server), ServerLayout.topLeft(), Timeout);

    // Under openbox, the server window's left end goes back against the desktop's left edge
    // when the second monitor narrows.
    const QPoint serverNarrowed = openbox ? QPoint(0, 131) : QPoint(196, 131);
    for (const auto &[step, monitors, server, trace] : MonitorSteps(serverNarrowed, traceWidth)) {
        QVERIFY2(x.SetMonitors(monitors, &error), qPrintable(step + (": " + error)));
        QVERIFY2(
            tellDesktopChanged(x, {QStringLiteral("monitors"), QString::number(monitors.size())}),
            step);
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_trace), trace, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(frame(m_server), server, Timeout);
    }
    // The program leaves before its X server does.
    m_program.kill();
    m_program.waitForFinished(Timeout);
    QVERIFY(ProgramEnded(m_program, x, Timeout));
}

void tst_WineEndToEnd::workArea()
{
    // The work area below a panel 200 rows high along the top of the screen, over both title bars
    // (at 131 and 144). Wine reads it as its server starts, and not again while it runs: a change
    // while the program runs is sent to the windows from inside (tests/win32).
    if (Setting("VORLIX_DESKTOP") != QLatin1String("bare"))
        QSKIP("Wine takes the work area from the root window's _NET_WORKAREA on a bare X server");
    const QRect area(0, 200, 1280, 824);
    QVERIFY(endWineServer());
    const auto whole = qScopeGuard([&] {
        m_x.SetWorkArea(QRect(0, 0, 1280, 1024));
        endWineServer();
    });
    m_x.SetWorkArea(area);
    startProgram();
    QTRY_COMPARE_WITH_TIMEOUT(m_x.ClientGeometry(m_trace).size(), TraceLayout.size(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(m_x.ClientGeometry(m_server).topLeft() != QPoint(), Timeout);
    // Wine's X window is the client area, inside the Windows frame, whose left edge is the client
    // area's offset from the layout's x, and whose top edge (the title bar) lies on the work area.
    const int left = m_x.ClientGeometry(m_server).left() - ServerLayout.left();
    const int top = m_x.ClientGeometry(m_server).top() - area.top();
    QVERIFY2(
        left > 0 && left <= 10 && top > 0 && top <= 40,
        qPrintable(
            QStringLiteral("client area at %1, %2 from the work area's top").arg(left).arg(top)));
    // Both moved down to the work area's top, no further, and not aside.
    QCOMPARE(m_x.ClientGeometry(m_trace).topLeft(),
             QPoint(TraceLayout.left() + left, area.top() + top));
}

void tst_WineEndToEnd::boardShownAgainAfterCovering()
{
    startProgram();
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    const Window cover = m_x.CreateCover(QRect(150, 100, 500, 450), qRgb(0, 0, 255));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.Capture(QRect(300, 300, 1, 1)).pixel(0, 0), qRgb(0, 0, 255),
                              Timeout);
    m_x.Destroy(cover);
    QVERIFY2(boardShown(&where), qPrintable(where));
}

void tst_WineEndToEnd::typingReachesTheTextBox()
{
    startProgram();
    // A click into the box where the server window, in front, does not cover it.
    const QRect box = BoxLayout.translated(m_x.ClientGeometry(m_trace).topLeft());
    QVERIFY2(m_desktop->Click({box.right() - 20, box.center().y()}),
             qPrintable(m_desktop->Error()));
    if (m_x.HasWindowManager())
        QTRY_COMPARE_WITH_TIMEOUT(m_x.Active(), m_trace, Timeout);

    // Typed with the real keyboard, then selected and copied with it, and read by another
    // program from the clipboard. Tab moves the focus on and back to the box, the window's only
    // stop, which must not select the text then: the next key would replace it all.
    const QStringList typed {"W", "i", "n", "e", "space", "8", "Return", "o", "Tab", "k"};
    QVERIFY2(m_desktop->Keys(typed), qPrintable(m_desktop->Error()));
    QVERIFY2(m_desktop->Keys({"ctrl+Home", "ctrl+shift+End", "ctrl+c"}),
             qPrintable(m_desktop->Error()));
    XSelection clipboard(m_x.DisplayName(), "CLIPBOARD");
    const auto copied = [&] {
        QString text, error;
        return clipboard.Read(&text, &error) ? text.remove(QLatin1Char('\r')) : error;
    };
    QTRY_COMPARE_WITH_TIMEOUT(copied(), QStringLiteral("Wine 8\nok"), Timeout);

    m_x.RequestClose(m_server);
    expectExit(0);
}

void tst_WineEndToEnd::closingTraceHidesIt()
{
    startProgram();
    m_x.RequestClose(m_trace);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.Viewable(m_trace), Timeout);

    // The program goes on, its server window untouched.
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(m_x.Viewable(m_server));
    QString where;
    QVERIFY2(boardShown(&where), qPrintable(where));

    m_x.RequestClose(m_server);
    expectExit(0);
}

void tst_WineEndToEnd::closingServerEndsProgram()
{
    startProgram();
    QVERIFY(m_x.Viewable(m_trace));
    m_x.RequestClose(m_server);
    expectExit(0);
}

QTEST_GUILESS_MAIN(tst_WineEndToEnd)
#include "tst_wine_e2e.moc"
