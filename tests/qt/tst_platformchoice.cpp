#include "platformchoice.h"

#include <QtTest>

namespace {

void SetEnvironment(const char *name, const QByteArray &value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// What Qt 6 says when none of its platforms starts: the platforms it tried, then its fatal message.
QString Tried(const QString &platform)
{
    return QStringLiteral(
               R"(Could not load the Qt platform plugin "%1" in "" even though it was found.)")
        .arg(platform);
}
QString Missing(const QString &platform)
{
    return QStringLiteral(R"(Could not find the Qt platform plugin "%1" in "")").arg(platform);
}
QString Fatal(const QString &platforms
              = QStringLiteral("wayland-egl, minimal, offscreen, xcb, wayland"))
{
    return QStringLiteral("This application failed to start because no Qt platform plugin could be "
                          "initialized. Reinstalling the application may fix this problem.\n\n"
                          "Available platform plugins are: %1.\n")
        .arg(platforms);
}

} // namespace

class tst_PlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void startFailure_data();
    void startFailure();
    void scaleFactor_data();
    void scaleFactor();
};

void tst_PlatformChoice::choice_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");

    QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray("x11")
                                 << QByteArray(":0") << QByteArray();
    QTest::newRow("Wayland with XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
        << QByteArray("xcb");
    QTest::newRow("Wayland session type only")
        << QByteArray() << QByteArray() << QByteArray("wayland") << QByteArray(":1")
        << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray()
        << QByteArray();
    QTest::newRow("user's choice wins")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland")
        << QByteArray(":0") << QByteArray("wayland");
    QTest::newRow("no display at all")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void tst_PlatformChoice::choice()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);

    SetEnvironment("QT_QPA_PLATFORM", chosen);
    SetEnvironment("WAYLAND_DISPLAY", waylandDisplay);
    SetEnvironment("XDG_SESSION_TYPE", sessionType);
    SetEnvironment("DISPLAY", display);

    ChooseQtPlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
}

void tst_PlatformChoice::startFailure_data()
{
    QTest::addColumn<QByteArray>("userPlatform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("runtimeDir");
    QTest::addColumn<QStringList>("qtMessages");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");

    const QString noDisplay = QStringLiteral("prog: no display could be opened (");
    const QString xvfb = QStringLiteral("xvfb-run -a prog");
    const QStringList x11Failed {QStringLiteral("could not connect to display :4000"),
                                 Tried(QStringLiteral("xcb")), Fatal()};

    QTest::newRow("DISPLAY not set")
        << QByteArray() << QByteArray() << QByteArray() << QByteArray("/run/user/1")
        << QStringList {Tried(QStringLiteral("xcb")), Fatal()}
        << QStringList {noDisplay + "DISPLAY is not set)", xvfb} << QStringList {"QT_QPA_PLATFORM"};
    // In a Wayland session the program itself asks Qt for X11: the user set nothing but DISPLAY.
    QTest::newRow("DISPLAY does not answer")
        << QByteArray() << QByteArray(":4000") << QByteArray("wayland-0")
        << QByteArray("/run/user/1") << x11Failed
        << QStringList {noDisplay + "DISPLAY=:4000 does not answer)", xvfb}
        << QStringList {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"};
    QTest::newRow("X11 named, DISPLAY does not answer")
        << QByteArray("xcb") << QByteArray(":4000") << QByteArray() << QByteArray("/run/user/1")
        << x11Failed
        << QStringList {noDisplay + "QT_QPA_PLATFORM=xcb: DISPLAY=:4000 does not answer)",
                        "without QT_QPA_PLATFORM"}
        << QStringList {xvfb};
    // Qt's own choice in a Wayland session without X11: Wayland, then X11.
    QTest::newRow("Wayland session, nothing answers")
        << QByteArray() << QByteArray() << QByteArray("wayland-1") << QByteArray("/run/user/1")
        << QStringList {Tried(QStringLiteral("wayland")), Tried(QStringLiteral("xcb")), Fatal()}
        << QStringList {noDisplay
                        + "WAYLAND_DISPLAY=wayland-1 does not answer; DISPLAY is not set)"}
        << QStringList {"QT_QPA_PLATFORM"};
    QTest::newRow("Wayland named, no compositor")
        << QByteArray("wayland") << QByteArray(":0") << QByteArray() << QByteArray("/run/user/1")
        << QStringList {Tried(QStringLiteral("wayland")), Fatal()}
        << QStringList {noDisplay
                        + "QT_QPA_PLATFORM=wayland: WAYLAND_DISPLAY is not set and no "
                          "compositor answers at wayland-0)"}
        << QStringList {"DISPLAY="};
    QTest::newRow("Wayland named, no runtime folder")
        << QByteArray("wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray()
        << QStringList {Tried(QStringLiteral("wayland")), Fatal()}
        << QStringList {noDisplay + "QT_QPA_PLATFORM=wayland: XDG_RUNTIME_DIR is not set)"}
        << QStringList {"WAYLAND_DISPLAY"};
    QTest::newRow("Wayland named by its socket's path, no runtime folder")
        << QByteArray("wayland") << QByteArray() << QByteArray("/tmp/compositor") << QByteArray()
        << QStringList {Tried(QStringLiteral("wayland")), Fatal()}
        << QStringList {"WAYLAND_DISPLAY=/tmp/compositor does not answer"}
        << QStringList {"XDG_RUNTIME_DIR"};
    QTest::newRow("no such platform")
        << QByteArray("nonsense") << QByteArray(":0") << QByteArray() << QByteArray("/run/user/1")
        << QStringList {Missing(QStringLiteral("nonsense")), Fatal()}
        << QStringList {"prog: QT_QPA_PLATFORM=nonsense names no platform that Qt has; it has "
                        "minimal, offscreen, wayland, wayland-egl, xcb."}
        << QStringList {"display"};
    QTest::newRow("one of the platforms named does not exist")
        << QByteArray("nonsense;xcb") << QByteArray(":4000") << QByteArray()
        << QByteArray("/run/user/1")
        << QStringList {Missing(QStringLiteral("nonsense")), Tried(QStringLiteral("xcb")), Fatal()}
        << QStringList {noDisplay
                        + "QT_QPA_PLATFORM=nonsense;xcb: Qt has no platform nonsense; "
                          "DISPLAY=:4000 does not answer)"}
        << QStringList {};
    QTest::newRow("X11 chosen by the program, not installed")
        << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("/run/user/1")
        << QStringList {Missing(QStringLiteral("xcb")), Fatal(QStringLiteral("wayland, minimal"))}
        << QStringList {"prog: Qt's xcb platform is not installed; it has minimal, wayland."}
        << QStringList {"QT_QPA_PLATFORM"};
}

void tst_PlatformChoice::startFailure()
{
    QFETCH(QByteArray, userPlatform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, runtimeDir);
    QFETCH(QStringList, qtMessages);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);

    SetEnvironment("DISPLAY", display);
    SetEnvironment("WAYLAND_DISPLAY", waylandDisplay);
    SetEnvironment("XDG_RUNTIME_DIR", runtimeDir);
    const QString line
        = StartFailureLine(QStringLiteral("prog"), QString::fromLatin1(userPlatform), qtMessages);

    QVERIFY2(line.endsWith(QLatin1Char('\n')) && line.count(QLatin1Char('\n')) == 1,
             qPrintable(line));
    for (const QString &fragment : said)
        QVERIFY2(line.contains(fragment), qPrintable(line));
    for (const QString &fragment : unsaid)
        QVERIFY2(!line.contains(fragment), qPrintable(line));
}

void tst_PlatformChoice::scaleFactor_data()
{
    QTest::addColumn<QByteArray>("factor");
    QTest::addColumn<bool>("usable");

    QTest::newRow("not set") << QByteArray() << true;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("fraction") << QByteArray("1.5") << true;
    QTest::newRow("spaces around, as Qt reads it") << QByteArray(" 2 ") << true;
    QTest::newRow("smallest") << QByteArray("0.1") << true;
    QTest::newRow("largest") << QByteArray("10") << true;
    // Qt makes windows of no size: the program would run on, invisible.
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("too small") << QByteArray("0.05") << false;
    QTest::newRow("not a number") << QByteArray("nan") << false;
    // Qt makes windows of negative or enormous size and crashes drawing them.
    QTest::newRow("negative") << QByteArray("-1") << false;
    QTest::newRow("too large") << QByteArray("11") << false;
    QTest::newRow("infinite") << QByteArray("inf") << false;
    // Qt would ignore it: the user meant something else.
    QTest::newRow("text") << QByteArray("large") << false;
    QTest::newRow("decimal comma") << QByteArray("1,5") << false;
}

void tst_PlatformChoice::scaleFactor()
{
    QFETCH(QByteArray, factor);
    QFETCH(bool, usable);

    SetEnvironment("QT_SCALE_FACTOR", factor);
    const QString line = ScaleFactorProblem(QStringLiteral("prog"));
    qunsetenv("QT_SCALE_FACTOR");

    if (usable) {
        QCOMPARE(line, QString());
        return;
    }
    QVERIFY2(line.startsWith(QStringLiteral("prog: QT_SCALE_FACTOR=%1 cannot be used")
                                 .arg(QString::fromLatin1(factor)))
                 && line.contains(QLatin1String("from 0.1 to 10"))
                 && line.endsWith(QLatin1Char('\n')) && line.count(QLatin1Char('\n')) == 1,
             qPrintable(line));
}

QTEST_APPLESS_MAIN(tst_PlatformChoice)
#include "tst_platformchoice.moc"
