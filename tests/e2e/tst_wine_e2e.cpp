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
    void boardShownAgainAfterCovering();
    void typingReachesTheTextBox();
    void closingTraceHidesIt();
    void closingServerEndsProgram();

private:
    void startProgram();
    // Waits until the image area shows what the program drew there, and tells whether that is
    // the board; where it is not, *where tells the first wrong pixel.
    bool boardShown(QString *where);
    void expectExit(int status);
    // Runs wineserver with these arguments on the tests' prefix and waits for it.
    static bool wineServer(const QStringList &arguments);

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

void tst_WineEndToEnd::initTestCase()
{
    const QString desktop = Setting("VORLIX_DESKTOP");
    QVERIFY2(desktop == QLatin1String("bare") || desktop == QLatin1String("openbox"),
             qPrintable(desktop));
    Setting("WINEPREFIX");
    // A Wine server left from another display would show the windows there.
    QVERIFY(wineServer({QStringLiteral("-k")}));
    QString error;
    QVERIFY2(m_x.Start(desktop == QLatin1String("openbox"), &error), qPrintable(error));
    m_desktop = std::make_unique<XDesktop>(m_x.DisplayName());
}

void tst_WineEndToEnd::cleanupTestCase()
{
    wineServer({QStringLiteral("-k")});
}

void tst_WineEndToEnd::cleanup()
{
    // The next case starts on an empty screen.
    QVERIFY(ProgramEnded(m_program, m_x, Timeout));
}

void tst_WineEndToEnd::startProgram()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_x.DisplayName());
    m_program.setProcessEnvironment(environment);
    m_program.start(Setting("VORLIX_WINE_RUN"), {Setting("VORLIX_WINDOWS_PROGRAM")});
    QVERIFY2(m_program.waitForStarted(Timeout), qPrintable(m_program.errorString()));
    // The first start in a fresh prefix makes the prefix first.
    QTRY_VERIFY_WITH_TIMEOUT((m_server = m_x.FindWindow(QStringLiteral("Vorlix_Server_Form"))),
                             90000);
    QTRY_VERIFY_WITH_TIMEOUT((m_trace = m_x.FindWindow(QStringLiteral("Trace"))), Timeout);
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
    const QImage window = m_x.Capture(m_x.ClientGeometry(m_server));
    const QRgb background = window.pixel(5, 5);
    QVERIFY(background != qRgb(140, 140, 140) && background != qRgb(100, 100, 100));
    QCOMPARE(window.pixel(20, 14), background);
    QCOMPARE(window.pixel(21 + 476, 14), background);
    QCOMPARE(window.pixel(21, 14 + 457), background);
    QCOMPARE(window.pixel(600, 470), background);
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
