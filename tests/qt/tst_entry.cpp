#include "Vorlix_Server_Project.h"
#include "ltrace_unit.h"
#include "testsupport.h"
#include "vorlix_server_unit.h"

#include <QtTest>

// Runs the program's own entry in this process and watches it from the event loop.
class tst_Entry : public QObject
{
    Q_OBJECT

private slots:
    void startUpRunAndEnd();
    void failedStartUpEndsWithFailure();
};

// Records the order in which top-level windows are shown.
class ShowRecorder : public QObject
{
public:
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            shown << watched->objectName();
        return false;
    }
};

void tst_Entry::startUpRunAndEnd()
{
    FailOnUnexpectedWarnings();
    ShowRecorder recorder;
    qApp->installEventFilter(&recorder);

    struct AtLoopStart
    {
        bool bothWindowsExist = false;
        bool serverIsMain = false;
        bool bothVisible = false;
        bool messengerAndMapExist = false;
    } atStart;
    bool layoutRuleOn = false;
    QString desktopEntry;
    QPointer<QtForm> server;
    QPointer<QtForm> trace;

    QTimer::singleShot(0, [&] {
        server = Native(Vorlix_Server_Form);
        trace = Native(Trace_Form);
        atStart.bothWindowsExist = server && trace;
        atStart.serverIsMain = Application->MainForm() == Vorlix_Server_Form;
        atStart.bothVisible = server && server->isVisible() && trace && trace->isVisible();
        atStart.messengerAndMapExist = M && VorlixMap;
        layoutRuleOn = RequireDerivedFormResource;
        desktopEntry = QGuiApplication::desktopFileName();
        // What closing each window does is the layer's rule, tested with it and end to end.
        if (server)
            server->close();
    });
    const LoopDeadline deadline;

    int argc = 1;
    char name[] = "Vorlix_Server_Project";
    char *argv[] = {name, nullptr};
    QCOMPARE(Vorlix_Server_Project(argc, argv), 0);
    qApp->removeEventFilter(&recorder);

    QVERIFY(!deadline.Expired());
    QVERIFY(atStart.bothWindowsExist);
    QVERIFY(atStart.serverIsMain);
    QVERIFY(atStart.bothVisible);
    QVERIFY(atStart.messengerAndMapExist);
    QVERIFY(layoutRuleOn);
    // Wayland desktops find the program's name and icon through its desktop entry.
    QCOMPARE(desktopEntry, QStringLiteral("org.vorlix.server"));
    // The trace window shows itself while it is built; the server window only when the loop runs.
    QCOMPARE(recorder.shown.mid(0, 2),
             (QStringList {QStringLiteral("Trace_Form"), QStringLiteral("Vorlix_Server_Form")}));
    // The map was built from the first outputs of the generator.
    QCOMPARE(VorlixMap->Map[0][0], 4);
    QCOMPARE(VorlixMap->Map[0][11], 3);
    // At the end the application freed its windows.
    QVERIFY(!server);
    QVERIFY(!trace);
    QVERIFY(!Application);
}

void tst_Entry::failedStartUpEndsWithFailure()
{
    // A window that cannot be built is reported, and the program ends with a failure status;
    // without the rule that every window needs a layout it would run with an empty window.
    QProcess program;
    program.start(QStringLiteral(PROGRAM_WITHOUT_LAYOUT), {});
    QVERIFY(program.waitForFinished(30000));
    const QByteArray said = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(said.contains("TVorlix_Server_Form") && said.contains("not found"), said.constData());
}

QTEST_MAIN(tst_Entry)
#include "tst_entry.moc"
