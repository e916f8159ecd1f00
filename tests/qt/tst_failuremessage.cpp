#include <QtTest>

// The error message as a person meets it: programs with the real message, run as processes of
// their own, in which a stand-in for the person reads the message and answers it.
class tst_FailureMessage : public QObject
{
    Q_OBJECT

private slots:
    void answered_data();
    void answered();
};

void tst_FailureMessage::answered_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("goesOn");

    // While the program runs: ignored, it handles later events and ends as usual when its main
    // window closes; otherwise it ends at once.
    const QString running = QStringLiteral(PROGRAM_WITH_FAILING_HANDLER);
    const QString drawing = QStringLiteral("The picture could not be drawn");
    QTest::newRow("handler fails, ignored") << running << "Ignore" << drawing << 0 << true;
    QTest::newRow("handler fails, program ended")
        << running << "End program" << drawing << 1 << false;

    // While the program starts: without its main window it cannot go on, whatever the answer.
    const QString starting = QStringLiteral(PROGRAM_WITHOUT_LAYOUT_ANSWERED);
    const QString layout
        = QStringLiteral("Layout TVorlix_Server_Form.ui of TVorlix_Server_Form not found");
    QTest::newRow("start-up fails, ignored") << starting << "Ignore" << layout << 1 << false;
    QTest::newRow("start-up fails, program ended")
        << starting << "End program" << layout << 1 << false;
}

void tst_FailureMessage::answered()
{
    QFETCH(QString, program);
    QFETCH(QString, answer);
    QFETCH(QString, failure);
    QFETCH(int, status);
    QFETCH(bool, goesOn);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VORLIX_ANSWER"), answer);
    process.setProcessEnvironment(environment);
    process.start(program, {});
    const bool finished = process.waitForFinished(30000);
    if (!finished)
        process.kill();
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString complained = QString::fromLocal8Bit(process.readAllStandardError());
    const QString seen = said + complained;
    QVERIFY2(finished, qPrintable(seen));
    const QStringList lines = said.split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // The message names the program, tells the failure and offers the two answers.
    QVERIFY2(lines.size() >= 4, qPrintable(seen));
    QCOMPARE(lines.at(0), QStringLiteral("title: ") + QFileInfo(program).fileName());
    QCOMPARE(lines.at(1), QStringLiteral("text: ") + failure);
    QCOMPARE(lines.at(2), QStringLiteral("buttons: Ignore, End program"));
    QCOMPARE(lines.at(3), QStringLiteral("answered: ") + answer);

    // Where it goes on, the later closing of its main window was handled; nothing else happened.
    QCOMPARE(lines.mid(4), goesOn ? QStringList {QStringLiteral("went on")} : QStringList());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status,
             qPrintable(QStringLiteral("status %1, not %2:\n%3")
                            .arg(process.exitCode())
                            .arg(status)
                            .arg(seen)));
}

QTEST_GUILESS_MAIN(tst_FailureMessage)
#include "tst_failuremessage.moc"
