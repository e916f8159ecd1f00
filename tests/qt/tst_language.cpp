// The user's language: Qt's own texts and the program's own, as the user's locale asks for them.
// CTest runs this under LANG=de_DE.UTF-8, as a German desktop session starts its programs: the
// first test reads the language from there, the way the program does; the others set the locale
// within the process, before the widget set starts.
#include "ltrace_unit.h"
#include "testsupport.h"

#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <set>

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void fromTheEnvironment();
    void languages_data();
    void languages();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void startFailure_data();
    void startFailure();

private:
    // What the user reads in the running program.
    struct Seen
    {
        QString refusal;
        QStringList menu;
        QStringList answers;
    };
    Seen Look();

    std::unique_ptr<TestApplication> m_application;
};

void tst_Language::cleanup()
{
    m_application.reset();
    Trace_Form = nullptr;
    delete M;
    M = nullptr;
    QLocale::setDefault(QLocale::system());
}

// Starts the program's trace window, then reads the refusal message of a paste that would make a
// line too long, the entries of the text box's context menu and the error message's answers.
tst_Language::Seen tst_Language::Look()
{
    m_application = std::make_unique<TestApplication>();
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Seen seen;

    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    memo->setPlainText(QString(5000, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("b"));
    memo->paste();
    // The notice belongs to the box's window.
    QMessageBox *message = memo->window()->findChild<QMessageBox *>();
    if (message) {
        seen.refusal = message->text();
        message->close();
    }

    bool read = false;
    QTimer::singleShot(0, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        for (const QAction *entry : menu ? menu->actions() : QList<QAction *>())
            if (!entry->isSeparator())
                seen.menu << entry->text().section(QLatin1Char('\t'), 0, 0);
        if (menu)
            menu->close();
        read = true;
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(memo, &event);
    [&] { QTRY_VERIFY(read); }();

    // The error message blocks until answered: read from the loop it runs, then ignored.
    QTimer poll;
    poll.callOnTimeout([&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        QAbstractButton *ignore = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            seen.answers << button->text();
            if (box->buttonRole(button) == QMessageBox::AcceptRole)
                ignore = button;
        }
        if (ignore)
            ignore->click();
        else
            box->reject();
    });
    poll.start(10);
    Application->WidgetSet().ShowError("failure");
    return seen;
}

void tst_Language::fromTheEnvironment()
{
    // The locale Qt found in the environment, as the program finds it.
    QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
    const Seen seen = Look();
    QCOMPARE(seen.refusal,
             QStringLiteral("Zeilen in diesem Feld fassen höchstens 5.000 Zeichen; dies ergäbe "
                            "eine mit 5.001. Es wurde nichts geändert."));
    // Qt's own entries, from Qt's translations.
    QVERIFY2(seen.menu.contains(QStringLiteral("&Rückgängig")), qPrintable(seen.menu.join('|')));
    QVERIFY2(seen.menu.contains(QStringLiteral("&Ausschneiden")), qPrintable(seen.menu.join('|')));
    QVERIFY2(seen.menu.contains(QStringLiteral("Alles auswählen")),
             qPrintable(seen.menu.join('|')));
    QCOMPARE(seen.answers,
             QStringList({QStringLiteral("Ignorieren"), QStringLiteral("Programm beenden")}));
}

void tst_Language::languages_data()
{
    QTest::addColumn<QLocale>("locale");
    // The refusal with its two counts, as the locale writes them, for %1 and %2.
    QTest::addColumn<QString>("refusal");
    // The context menu's entry Undo, in Qt's words.
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const QString english = QStringLiteral(
        "Lines in this box hold at most %1 characters; this would make one of %2. Nothing was "
        "changed.");
    const QStringList englishAnswers {QStringLiteral("Ignore"), QStringLiteral("End program")};
    QTest::newRow("German, Austria: the language's catalogue")
        << QLocale(QLocale::German, QLocale::Austria)
        << QStringLiteral("Zeilen in diesem Feld fassen höchstens %1 Zeichen; dies ergäbe eine "
                          "mit %2. Es wurde nichts geändert.")
        << QStringLiteral("&Rückgängig")
        << QStringList {QStringLiteral("Ignorieren"), QStringLiteral("Programm beenden")}
        << Qt::LeftToRight;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringLiteral("Les lignes de ce champ contiennent au plus %1 "
                                              "caractères\u00a0; ceci en ferait une de %2. Rien "
                                              "n’a été modifié.")
                            << QStringLiteral("&Annuler")
                            << QStringList {QStringLiteral("Ignorer"),
                                            QStringLiteral("Quitter le programme")}
                            << Qt::LeftToRight;
    QTest::newRow("Spanish, Mexico")
        << QLocale(QLocale::Spanish, QLocale::Mexico)
        << QStringLiteral("Las líneas de este cuadro admiten como máximo %1 caracteres; esto "
                          "dejaría una de %2. No se ha cambiado nada.")
        << QStringLiteral("&Deshacer")
        << QStringList {QStringLiteral("Ignorar"), QStringLiteral("Terminar el programa")}
        << Qt::LeftToRight;
    QTest::newRow("Arabic: right to left")
        << QLocale(QLocale::Arabic, QLocale::Egypt)
        << QStringLiteral("يتسع السطر في هذا المربع لـ %1 حرف على الأكثر؛ وهذا سيجعل سطرًا من "
                          "%2. لم يتغير شيء.")
        << QStringLiteral("&تراجع")
        << QStringList {QStringLiteral("تجاهل"), QStringLiteral("إنهاء البرنامج")}
        << Qt::RightToLeft;
    // Qt has Japanese, the program does not: its own texts fall back to English.
    QTest::newRow("Japanese: the program's texts in English")
        << QLocale(QLocale::Japanese, QLocale::Japan) << english << QStringLiteral("元に戻す(&U)")
        << englishAnswers << Qt::LeftToRight;
    QTest::newRow("Welsh: no translation at all")
        << QLocale(QLocale::Welsh, QLocale::UnitedKingdom) << english << QStringLiteral("&Undo")
        << englishAnswers << Qt::LeftToRight;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << english
                             << QStringLiteral("&Undo") << englishAnswers << Qt::LeftToRight;
}

void tst_Language::languages()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, refusal);
    QFETCH(QString, undo);
    QFETCH(QStringList, answers);
    QFETCH(Qt::LayoutDirection, direction);

    QLocale::setDefault(locale);
    const Seen seen = Look();
    QCOMPARE(seen.refusal, refusal.arg(locale.toString(5000), locale.toString(5001)));
    QVERIFY2(seen.menu.contains(undo), qPrintable(seen.menu.join('|')));
    QCOMPARE(seen.answers, answers);
    // Qt's translations say which way the language runs.
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
}

void tst_Language::everyTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"de", "fr", "es", "ar"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void tst_Language::everyTextTranslated()
{
    QFETCH(QString, language);

    // Each of the core's texts has its translation in the language's catalogue, with the same
    // values to fill in; and the widget set's source words are the core's English ones.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/translations/vorlix_%1.qm").arg(language)));
    QLocale::setDefault(QLocale::c());
    m_application = std::make_unique<TestApplication>();
    const auto placeholders = [](const QString &text) {
        std::set<QString> found;
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured());
        return found;
    };
    for (const TText text : AllTexts) {
        const QString english = QString::fromStdString(Application->WidgetSet().Text(text));
        QCOMPARE(english, QString::fromUtf8(EnglishText(text)));
        const QString translated = catalogue.translate("Texts", english.toUtf8().constData());
        QVERIFY2(!translated.isEmpty(), qPrintable(english));
        QVERIFY2(translated != english, qPrintable(english));
        QCOMPARE(placeholders(translated), placeholders(english));
    }
}

void tst_Language::startFailure_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("line");

    QTest::newRow("German") << "de_DE.UTF-8"
                            << QStringLiteral(
                                   "Vorlix_Server_Project: Es konnte keine Anzeige geöffnet werden "
                                   "(DISPLAY ist nicht gesetzt). Starten Sie es in einer "
                                   "Desktop-Sitzung, über „ssh -X“ oder unter einem virtuellen "
                                   "X-Server: xvfb-run -a Vorlix_Server_Project\n");
    QTest::newRow("Spanish, territory fallback")
        << "es_AR.UTF-8"
        << QStringLiteral("Vorlix_Server_Project: no se pudo abrir ninguna pantalla (DISPLAY no "
                          "está definido). Inícielo desde una sesión de escritorio, mediante "
                          "«ssh -X» o bajo un servidor X virtual: xvfb-run -a "
                          "Vorlix_Server_Project\n");
    QTest::newRow("Japanese: English")
        << "ja_JP.UTF-8"
        << QStringLiteral("Vorlix_Server_Project: no display could be opened "
                          "(DISPLAY is not set). Start it from a desktop "
                          "session, over 'ssh -X', or under a virtual X "
                          "server: xvfb-run -a Vorlix_Server_Project\n");
}

void tst_Language::startFailure()
{
    QFETCH(QString, lang);
    QFETCH(QString, line);

    // The program started where there is no display says so in the user's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL",
                             "LC_MESSAGES", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), lang);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), line);
}

QTEST_MAIN(tst_Language)
#include "tst_language.moc"
