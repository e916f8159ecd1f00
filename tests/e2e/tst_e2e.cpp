#include "xsession.h"

#include <QtTest>

// Starts the real program on a private X server and looks at it from outside.
class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void bothWindowsAtStart();
    void boardRepaintedAfterCoveringAndHiding();
    void closingTraceHidesIt();
    void closingServerEndsProgram();

private:
    void startProgram();
    // Waits until the screen shows the board in the server window's image.
    bool boardShown(QString *where = nullptr) const;

    XSession m_x;
    QTemporaryDir m_runtime; // private, as a desktop session's runtime folder is
    QProcess m_program;
    Window m_server = 0;
    Window m_trace = 0;
};

void tst_EndToEnd::initTestCase()
{
    QString error;
    QVERIFY2(m_x.Start(&error), qPrintable(error));
}

void tst_EndToEnd::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(10000);
    }
}

void tst_EndToEnd::startProgram()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), m_x.DisplayName());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_program.setProcessEnvironment(environment);
    m_program.start(QStringLiteral(VORLIX_SERVER_PROGRAM), {});
    QVERIFY2(m_program.waitForStarted(30000), qPrintable(m_program.errorString()));

    QTRY_VERIFY_WITH_TIMEOUT((m_server = m_x.FindWindow(QStringLiteral("Vorlix_Server_Form"))),
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT((m_trace = m_x.FindWindow(QStringLiteral("Trace"))), 30000);
}

bool tst_EndToEnd::boardShown(QString *where) const
{
    const QRect client = m_x.ClientGeometry(m_server);
    const QImage image = m_x.Capture(QRect(client.topLeft() + QPoint(21, 14), QSize(476, 457)));
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int shade = (x / 12 + y / 12) % 2 == 0 ? 140 : 100;
            if (image.pixel(x, y) != qRgb(shade, shade, shade)) {
                if (where)
                    *where = QStringLiteral("at %1, %2: %3")
                                 .arg(x)
                                 .arg(y)
                                 .arg(image.pixel(x, y), 0, 16);
                return false;
            }
        }
    }
    return true;
}

void tst_EndToEnd::bothWindowsAtStart()
{
    startProgram();

    QCOMPARE(m_x.ClientGeometry(m_server), QRect(196, 131, 653, 487));
    QCOMPARE(m_x.ClientGeometry(m_trace), QRect(712, 144, 276, 427));

    // The server window is in front of the trace window, and active.
    QTRY_VERIFY_WITH_TIMEOUT(m_x.Stacking().indexOf(m_server) > m_x.Stacking().indexOf(m_trace),
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_x.Focus(), m_server, 10000);

    QTRY_VERIFY_WITH_TIMEOUT(boardShown(), 10000);

    // Both windows offer the desktop the program's icon in all its sizes.
    const QList<QSize> iconSizes {{256, 256}, {128, 128}, {64, 64}, {48, 48}, {32, 32}, {16, 16}};
    for (Window window : {m_server, m_trace}) {
        QList<QSize> sizes = m_x.IconSizes(window);
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() > b.width(); });
        QCOMPARE(sizes, iconSizes);
    }

    // Around the image, the window is empty.
    const QImage window = m_x.Capture(QRect(196, 131, 653, 487));
    const QRgb background = window.pixel(5, 5);
    QVERIFY(background != qRgb(140, 140, 140) && background != qRgb(100, 100, 100));
    QCOMPARE(window.pixel(20, 14), background);
    QCOMPARE(window.pixel(21 + 476, 14), background);
    QCOMPARE(window.pixel(21, 14 + 457), background);
    QCOMPARE(window.pixel(600, 470), background);
}

void tst_EndToEnd::boardRepaintedAfterCoveringAndHiding()
{
    startProgram();
    QTRY_VERIFY_WITH_TIMEOUT(boardShown(), 10000);

    // Another window covers the board, then goes away.
    const Window cover = m_x.CreateCover(QRect(150, 100, 500, 450), qRgb(0, 0, 255));
    QTRY_COMPARE_WITH_TIMEOUT(m_x.Capture(QRect(300, 300, 1, 1)).pixel(0, 0), qRgb(0, 0, 255),
                              10000);
    m_x.Destroy(cover);
    QString where;
    QTRY_VERIFY2_WITH_TIMEOUT(boardShown(&where), qPrintable(where), 10000);

    // Hidden and shown again, as minimising and restoring does.
    m_x.Unmap(m_server);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.Viewable(m_server), 10000);
    m_x.Map(m_server);
    QTRY_VERIFY_WITH_TIMEOUT(m_x.Viewable(m_server), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(boardShown(&where), qPrintable(where), 10000);
}

void tst_EndToEnd::closingTraceHidesIt()
{
    startProgram();
    m_x.RequestClose(m_trace);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x.Viewable(m_trace), 10000);

    // The program goes on, its server window untouched.
    QCOMPARE(m_program.state(), QProcess::Running);
    QVERIFY(m_x.Viewable(m_server));
    QTRY_VERIFY_WITH_TIMEOUT(boardShown(), 10000);

    m_x.RequestClose(m_server);
    QVERIFY(m_program.waitForFinished(30000));
    QVERIFY2(m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == 0,
             m_program.readAllStandardError().constData());
}

void tst_EndToEnd::closingServerEndsProgram()
{
    startProgram();
    QVERIFY(m_x.Viewable(m_trace));
    m_x.RequestClose(m_server);
    QVERIFY(m_program.waitForFinished(30000));
    QVERIFY2(m_program.exitStatus() == QProcess::NormalExit && m_program.exitCode() == 0,
             m_program.readAllStandardError().constData());
    // It said nothing on the way.
    QCOMPARE(m_program.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_EndToEnd)
#include "tst_e2e.moc"
