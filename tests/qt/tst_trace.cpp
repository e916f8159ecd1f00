#include "failingallocation.h"
#include "ltrace_unit.h"
#include "testsupport.h"

#include <QAccessible>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

using Operation = std::function<void()>;
Q_DECLARE_METATYPE(Operation)
using Edit = std::function<void(QtMemo *)>;
Q_DECLARE_METATYPE(Edit)

class tst_Trace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownWhenBuilt();
    void labels_data();
    void labels();
    void memo();
    void wrapping_data();
    void wrapping();
    void longLines_data();
    void longLines();
    void dragDecidedAsItStarts_data();
    void dragDecidedAsItStarts();
    void judgingSendsNoTextChange();
    void refusalHoldsNoWindow();
    void refusalCountsInTheUsersLocale_data();
    void refusalCountsInTheUsersLocale();
    void labelsKeepTheirColour();
    void messenger_data();
    void messenger();
    void suivi_data();
    void suivi();
    void closingHidesAndShowBringsBack();
    void refreshPaintsAtOnce();
    void failingCreationHandler();

private:
    std::unique_ptr<TestApplication> m_application;
};

void tst_Trace::init()
{
    FailOnUnexpectedWarnings();
    m_application = std::make_unique<TestApplication>();
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    // A change of the text box that slipped past its gate fails the test that made it.
    TMemo::SetWatch(
        [](const std::string &report) { QTest::qFail(report.c_str(), __FILE__, __LINE__); });
}

void tst_Trace::cleanup()
{
    TMemo::SetWatch({});
    m_application.reset();
    Trace_Form = nullptr;
    delete M;
    M = nullptr;
}

void tst_Trace::shownWhenBuilt()
{
    QVERIFY(M);
    QVERIFY(m_application->Reports.isEmpty());
    // The window showed itself as soon as it was built.
    QVERIFY(Trace_Form->Visible());
    QtForm *window = Native(Trace_Form);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->geometry(), QRect(712, 144, 276, 427));
    QCOMPARE(window->windowTitle(), QStringLiteral("Trace"));
}

void tst_Trace::labels_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_Trace::labels()
{
    QFETCH(QString, name);

    // Each label shows its name, and the whole of it fits in its box.
    auto *label = Native(Trace_Form)->findChild<QtLabel *>(name);
    QVERIFY(label);
    QCOMPARE(Native(dynamic_cast<TLabel *>(Trace_Form->FindControl(name.toStdString()))), label);
    QCOMPARE(label->text(), name);
    const QRect needed = label->fontMetrics().boundingRect(name);
    QVERIFY2(needed.width() <= label->width() && label->fontMetrics().height() <= label->height(),
             qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5")
                            .arg(name)
                            .arg(needed.width())
                            .arg(label->fontMetrics().height())
                            .arg(label->width())
                            .arg(label->height())));
}

void tst_Trace::memo()
{
    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    QVERIFY(memo);
    QCOMPARE(memo->toPlainText(), QString());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!memo->isReadOnly());

    // First in the tab order: the first control that takes focus with Tab.
    QtForm *window = Native(Trace_Form);
    QWidget *first = window->nextInFocusChain();
    while (first != window && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    QCOMPARE(first, memo);

    // The user types; Enter starts a new line and Tab inserts nothing.
    QApplication::setActiveWindow(window);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("hello"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("world"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(memo->toPlainText(), QStringLiteral("hello\nworld"));
}

void tst_Trace::wrapping_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("words")
        << QString(40, QLatin1Char('w')).append(QStringLiteral(" and more")).repeated(4);
    QTest::newRow("one long word") << QString(300, QLatin1Char('w'));
}

void tst_Trace::wrapping()
{
    QFETCH(QString, line);
    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    memo->SetText(line);
    QTRY_VERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
}

// The box's notice where it shows; it belongs to the box's window.
static QMessageBox *ShownNotice(const QtMemo *memo)
{
    for (QMessageBox *notice : memo->window()->findChildren<QMessageBox *>()) {
        if (notice->isVisible())
            return notice;
    }
    return nullptr;
}

// Clipboard contents as another program offers them: the given formats in order, each read at
// most `answers` times (an owner that exits after answering once, as small clipboard tools do).
class OfferedText : public QMimeData
{
public:
    OfferedText(QList<std::pair<QString, QByteArray>> offers, int answers = -1)
        : m_offers(std::move(offers)), m_answers(answers)
    {
    }

    QStringList formats() const override
    {
        QStringList formats;
        for (const auto &offer : m_offers)
            formats << offer.first;
        return formats;
    }
    bool hasFormat(const QString &format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        if (m_answers == 0)
            return {};
        for (const auto &[offered, data] : m_offers) {
            if (offered == format) {
                --m_answers;
                return type.id() == QMetaType::QString ? QVariant(QString::fromUtf8(data))
                                                       : QVariant(data);
            }
        }
        return {};
    }

private:
    QList<std::pair<QString, QByteArray>> m_offers;
    mutable int m_answers;
};

// Opens the box's context menu and triggers the entry of that name, which must be enabled or not
// as given.
static Edit FromContextMenu(const QString &name, bool enabled)
{
    return [=](QtMemo *memo) {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            chosen = true;
            QWidget *menu = QApplication::activePopupWidget();
            const auto entries = menu->actions();
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&](QAction *a) { return a->objectName() == name; });
            menu->close();
            QVERIFY(entry != entries.end());
            QCOMPARE((*entry)->isEnabled(), enabled);
            (*entry)->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
        QCoreApplication::sendEvent(memo, &event);
        QTRY_VERIFY(chosen);
    };
}

// Drops text from another program at the start of the box's second line; the source must be told
// the answer given.
static Edit DropFromOutside(QList<std::pair<QString, QByteArray>> offers, Qt::DropAction answer)
{
    return [=](QtMemo *memo) {
        OfferedText data(offers);
        const QTextCursor secondLine(memo->document()->firstBlock().next());
        const QPoint at = memo->cursorRect(secondLine).center();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        // Another program may ask for its text to be moved: the box's own selection stays.
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(memo->viewport(), &drop);
        QCOMPARE(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, answer);
    };
}

void tst_Trace::longLines_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refusalShown");

    const int limit = int(TMemo::MaxLineLength);
    const QString a(3000, QLatin1Char('a')), b(3000, QLatin1Char('b'));
    const QString twoLines = a + QLatin1Char('\n') + b;
    const QString atLimit(limit, QLatin1Char('a'));
    const QString belowLimit(limit - 1, QLatin1Char('a'));
    const QString megabyteLine(1 << 20, QLatin1Char('x'));
    QString fiveMegabytes;
    for (int i = 0; fiveMegabytes.size() < 5 * (1 << 20); ++i)
        fiveMegabytes += QStringLiteral("line %1 of the text pasted into the box\n").arg(i);
    const Edit paste([](QtMemo *memo) { memo->paste(); });
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return Edit([=](QtMemo *memo) { QTest::keyClick(memo, key, modifiers); });
    };
    const auto keys = [](QKeySequence::StandardKey standard) {
        return Edit([=](QtMemo *memo) { QTest::keySequence(memo, standard); });
    };
    // A key whose text is typed as it stands, whatever its first character.
    const auto type = [](const QString &text) {
        return Edit([=](QtMemo *memo) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QCoreApplication::sendEvent(memo, &press);
        });
    };
    const auto then = [](const Edit &first, const Edit &second) {
        return Edit([=](QtMemo *memo) {
            first(memo);
            second(memo);
        });
    };
    const auto offer = [](QList<std::pair<QString, QByteArray>> offers, int answers = -1) {
        return Edit([=](QtMemo *memo) {
            QGuiApplication::clipboard()->setMimeData(new OfferedText(offers, answers));
            memo->paste();
        });
    };
    // The program writes: a line of 6,000 characters, longer than the user may make one.
    const Edit programWrites(
        [](QtMemo *) { Trace_Form->Trace_Memo->Append(std::string(6000, 'p')); });

    QTest::newRow("paste of a 1 MB line")
        << QString() << 0 << megabyteLine << paste << QString() << true;
    QTest::newRow("paste of 5 MB in lines")
        << QString() << 0 << fiveMegabytes << paste << fiveMegabytes << false;
    QTest::newRow("paste up to the limit")
        << QString() << 0 << atLimit << paste << atLimit << false;
    QTest::newRow("paste whose last line joins the rest past the limit")
        << a << 0 << QStringLiteral("new\n") + b << paste << a << true;
    QTest::newRow("paste from an owner that answers once")
        << QString() << 0 << QString() << offer({{"text/plain", QByteArray(1000, 'o')}}, 1)
        << QString(1000, QLatin1Char('o')) << false;
    QTest::newRow("paste offering markdown first")
        << QString() << 0 << QString()
        << offer({{"text/markdown", "**bold**"}, {"text/plain", "plain"}}) << "plain" << false;
    QTest::newRow("paste offering HTML first")
        << QString() << 0 << QString()
        << offer({{"text/html", "<b>bold</b>"}, {"text/plain", "plain"}}) << "plain" << false;
    QTest::newRow("paste of a 1 MB line offering markdown first")
        << QString() << 0 << QString()
        << offer({{"text/markdown", megabyteLine.toUtf8()}, {"text/plain", megabyteLine.toUtf8()}})
        << QString() << true;

    QTest::newRow("emoji typed after a paste, at the limit")
        << QString() << 0 << belowLimit << then(paste, type(QStringLiteral("\U0001F600")))
        << belowLimit << false;
    QTest::newRow("zero-width space typed at the limit")
        << QString() << 0 << atLimit << then(paste, type(QStringLiteral("\u200b"))) << atLimit
        << false;
    QTest::newRow("private-use character typed at the limit")
        << QString() << 0 << atLimit << then(paste, type(QStringLiteral("\ue000"))) << atLimit
        << false;
    QTest::newRow("line separator typed at the limit")
        << atLimit << limit << QString() << keys(QKeySequence::InsertLineSeparator) << atLimit
        << false;
    QTest::newRow("Enter in a line at the limit")
        << atLimit << 10 << QString() << key(Qt::Key_Return)
        << atLimit.left(10) + QLatin1Char('\n') + atLimit.mid(10) << false;
    QTest::newRow("deleting a word back, joining long lines")
        << twoLines << 3001 << QString() << keys(QKeySequence::DeleteStartOfWord) << twoLines
        << false;
    QTest::newRow("deleting a word on, joining long lines")
        << twoLines << 3000 << QString() << keys(QKeySequence::DeleteEndOfWord) << twoLines
        << false;
    QTest::newRow("Backspace in a longer line a program wrote")
        << QString(limit + 1000, QLatin1Char('a')) << limit + 1000 << QString()
        << key(Qt::Key_Backspace) << QString(limit + 999, QLatin1Char('a')) << false;

    // The context menu offers disabled what would be refused.
    QTest::newRow("cut from the context menu joining long lines")
        << twoLines << -10 << QString() << FromContextMenu(QStringLiteral("edit-cut"), false)
        << twoLines << false;
    QTest::newRow("delete from the context menu joining long lines")
        << twoLines << -10 << QString() << FromContextMenu(QStringLiteral("edit-delete"), false)
        << twoLines << false;
    QTest::newRow("delete from the context menu joining short lines")
        << QStringLiteral("ab\ncd") << -1 << QString()
        << FromContextMenu(QStringLiteral("edit-delete"), true) << QStringLiteral("ad") << false;
    const QString split = QString(5999, QLatin1Char('p')) + QLatin1Char('\n') + QLatin1Char('p');
    const Edit splitProgramLine = then(then(programWrites, key(Qt::Key_Left)), key(Qt::Key_Return));
    QTest::newRow("undo from the context menu joining a program's line")
        << QString() << 0 << QString()
        << then(splitProgramLine, FromContextMenu(QStringLiteral("edit-undo"), false)) << split
        << false;

    // Undo and redo take back or bring back exactly one step, or nothing.
    const auto moveTo = [](int position) {
        return Edit([=](QtMemo *memo) {
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(position);
            memo->setTextCursor(cursor);
        });
    };
    // Two steps (a new first line, an x at the end), then a join that is refused.
    const Edit twoStepsThenRefusedJoin
        = then(then(key(Qt::Key_Return), then(moveTo(6002), key(Qt::Key_X))),
               then(moveTo(3002), key(Qt::Key_Backspace)));
    QTest::newRow("undo after a refused join")
        << twoLines << 0 << QString() << then(twoStepsThenRefusedJoin, keys(QKeySequence::Undo))
        << QLatin1Char('\n') + twoLines << false;
    QTest::newRow("redo after a refused join")
        << twoLines << 0 << QString()
        << then(twoStepsThenRefusedJoin, then(keys(QKeySequence::Undo), keys(QKeySequence::Redo)))
        << QLatin1Char('\n') + twoLines + QLatin1Char('x') << false;
    QTest::newRow("undo of a paste")
        << QString() << 0 << a << then(paste, keys(QKeySequence::Undo)) << QString() << false;
    QTest::newRow("undo after Enter inside a program's long line")
        << QString() << 0 << QString() << then(splitProgramLine, keys(QKeySequence::Undo)) << split
        << true;
    // The undo history keeps within its budget: a step larger than it is not kept, and the steps
    // before it are forgotten.
    QTest::newRow("undo of a paste larger than the history's budget")
        << QString() << 0 << fiveMegabytes << then(paste, keys(QKeySequence::Undo)) << fiveMegabytes
        << false;
    QTest::newRow("undo after a paste larger than the history's budget")
        << QString() << 0 << fiveMegabytes
        << then(key(Qt::Key_X), then(paste, keys(QKeySequence::Undo)))
        << QLatin1Char('x') + fiveMegabytes << false;
    QTest::newRow("undo of a small edit after a large one")
        << QString() << 0 << fiveMegabytes
        << then(then(paste, key(Qt::Key_X)), keys(QKeySequence::Undo)) << fiveMegabytes << false;
    // An edit within the budget is always undoable: the steps before it go, never the edit.
    QString twoAndAHalfMegabytes;
    for (int i = 0; twoAndAHalfMegabytes.size() < 5 * (1 << 19); ++i)
        twoAndAHalfMegabytes += QStringLiteral("line %1\n").arg(i);
    const Edit selectAll([](QtMemo *memo) { memo->selectAll(); });
    const Edit pasteThenSelectAll = then(paste, selectAll);
    QTest::newRow("undo of a Delete of 2.5 MB pasted")
        << QString() << 0 << twoAndAHalfMegabytes
        << then(pasteThenSelectAll, then(key(Qt::Key_Delete), keys(QKeySequence::Undo)))
        << twoAndAHalfMegabytes << false;
    QTest::newRow("undo of a Backspace of 2.5 MB pasted")
        << QString() << 0 << twoAndAHalfMegabytes
        << then(pasteThenSelectAll, then(key(Qt::Key_Backspace), keys(QKeySequence::Undo)))
        << twoAndAHalfMegabytes << false;
    QTest::newRow("undo of a cut of 2.5 MB pasted")
        << QString() << 0 << twoAndAHalfMegabytes
        << then(pasteThenSelectAll, then(keys(QKeySequence::Cut), keys(QKeySequence::Undo)))
        << twoAndAHalfMegabytes << false;
    QTest::newRow("undo of a letter typed over 2.5 MB pasted")
        << QString() << 0 << twoAndAHalfMegabytes
        << then(pasteThenSelectAll, then(key(Qt::Key_D), keys(QKeySequence::Undo)))
        << twoAndAHalfMegabytes << false;
    // Both steps together are past the budget: the paste is forgotten.
    QTest::newRow("a second undo after a Delete of 2.5 MB pasted")
        << QString() << 0 << twoAndAHalfMegabytes
        << then(then(pasteThenSelectAll, key(Qt::Key_Delete)),
                then(keys(QKeySequence::Undo), keys(QKeySequence::Undo)))
        << twoAndAHalfMegabytes << false;
    QString fullHistory;
    for (int i = 0; fullHistory.size() < QtMemo::HistoryBudget - 20; ++i)
        fullHistory += QStringLiteral("line %1\n").arg(i);
    fullHistory += QString(QtMemo::HistoryBudget - fullHistory.size(), QLatin1Char('f'));
    QTest::newRow("undo of typing once a paste fills the history")
        << QString() << 0 << fullHistory
        << then(then(paste, key(Qt::Key_D)), then(key(Qt::Key_4), keys(QKeySequence::Undo)))
        << fullHistory << false;
    QTest::newRow("redo of a line split that was undone")
        << twoLines << 10 << QString()
        << then(key(Qt::Key_Return), then(keys(QKeySequence::Undo), keys(QKeySequence::Redo)))
        << a.left(10) + QLatin1Char('\n') + a.mid(10) + QLatin1Char('\n') + b << false;

    // Input methods: committed text, and text replaced or deleted around the caret (a "delete
    // surrounding text" gives a range and no text).
    const auto inputMethod = [](const QString &commit, int from = 0, int length = 0) {
        return Edit([=](QtMemo *memo) {
            QInputMethodEvent event;
            event.setCommitString(commit, from, length);
            QCoreApplication::sendEvent(memo, &event);
        });
    };
    QTest::newRow("input method deleting the line break before the caret")
        << twoLines << 3001 << QString() << inputMethod(QString(), -1, 1) << twoLines << false;
    QTest::newRow("input method deleting the line break after the caret")
        << twoLines << 3000 << QString() << inputMethod(QString(), 0, 1) << twoLines << false;
    QTest::newRow("input method deleting a line break between short lines")
        << QStringLiteral("ab\ncd") << 3 << QString() << inputMethod(QString(), -1, 1)
        << QStringLiteral("abcd") << false;
    QTest::newRow("input method replacing the word before the caret")
        << QStringLiteral("ab cd") << 5 << QString() << inputMethod(QStringLiteral("xyz"), -2, 2)
        << QStringLiteral("ab xyz") << false;
    QTest::newRow("input method over a selection, deleting past it")
        << twoLines << -1 << QString() << inputMethod(QStringLiteral("x"), 0, 1) << twoLines
        << false;

    // A caret between the two halves of a surrogate pair, where an assistive tool can put it, acts
    // as on the pair's edge: what goes in goes after the pair, and no half is left alone.
    const QString pair = QStringLiteral("x\U0001F600y");
    const QString smile = QStringLiteral("\U0001F600");

    // Assistive tools write through the box's accessible interface, under the same rule.
    const auto assistiveTool = [](std::function<void(QAccessibleEditableTextInterface *)> write) {
        return Edit([=](QtMemo *memo) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(memo);
            QVERIFY(accessible && accessible->editableTextInterface());
            write(accessible->editableTextInterface());
        });
    };
    QTest::newRow("assistive tool inserting a line up to the limit")
        << QStringLiteral("\nb") << 0 << QString()
        << assistiveTool([=](auto *text) { text->insertText(0, atLimit); }) << atLimit + "\nb"
        << false;
    QTest::newRow("assistive tool deleting the line break between long lines")
        << twoLines << 0 << QString()
        << assistiveTool([](auto *text) { text->deleteText(3000, 3001); }) << twoLines << true;
    QTest::newRow("assistive tool setting the whole text")
        << QStringLiteral("old") << 0 << QString()
        << assistiveTool([=](auto *text) { text->replaceText(0, 3, twoLines); }) << twoLines
        << false;
    QTest::newRow("assistive tool setting the whole text to a long line")
        << QStringLiteral("old") << 0 << QString()
        << assistiveTool([=](auto *text) { text->replaceText(0, 3, a + b); })
        << QStringLiteral("old") << true;
    QTest::newRow("assistive tool deleting half a pair")
        << pair << 0 << QString() << assistiveTool([](auto *text) { text->deleteText(2, 3); })
        << QStringLiteral("xy") << false;
    QTest::newRow("assistive tool writing half a character")
        << QStringLiteral("ab") << 0 << QString()
        << assistiveTool([](auto *text) { text->insertText(1, QString(QChar(0xd83d))); })
        << QStringLiteral("a\ufffdb") << false;

    // Drops from another program: plain text, checked whole, the source told what was taken.
    QTest::newRow("drop offering markdown first")
        << QStringLiteral("first\nsecond") << 0 << QString()
        << DropFromOutside({{"text/markdown", "**bold**"}, {"text/plain", "plain"}}, Qt::CopyAction)
        << QStringLiteral("first\nplainsecond") << false;
    QTest::newRow("drop that lengthens a line past the limit")
        << QStringLiteral("first\nsecond") << 0 << QString()
        << DropFromOutside({{"text/plain", atLimit.toUtf8()}}, Qt::IgnoreAction)
        << QStringLiteral("first\nsecond") << true;
    QTest::newRow("drop from outside, with a selection in the box")
        << QStringLiteral("first\nsecond") << -1 << QString()
        << DropFromOutside({{"text/plain", "plain"}}, Qt::CopyAction)
        << QStringLiteral("first\nplainsecond") << false;
}

void tst_Trace::longLines()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(bool, refusalShown);

    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    QApplication::setActiveWindow(Native(Trace_Form));
    memo->setFocus();
    memo->SetText(before);
    QTextCursor position(memo->document());
    // A negative cursor selects from that far before the first line break to as far after it.
    if (cursor >= 0) {
        position.setPosition(cursor);
    } else {
        const int lineBreak = int(before.indexOf(QLatin1Char('\n')));
        position.setPosition(lineBreak + cursor);
        position.setPosition(lineBreak + 1 - cursor, QTextCursor::KeepAnchor);
    }
    memo->setTextCursor(position);
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);

    edit(memo);
    // Whatever the box does, it does before the edit returns: nothing is taken back later.
    const QString now = memo->toPlainText();
    QCoreApplication::processEvents();
    QCOMPARE(memo->toPlainText(), now);
    QCOMPARE(ShownNotice(memo) != nullptr, refusalShown);
    QCOMPARE(memo->toPlainText(), after);
    if (QMessageBox *notice = ShownNotice(memo))
        notice->close();
    if (refusalShown && !clipboard.isEmpty()) {
        // A refused paste leaves the clipboard as it was.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    } else if (!clipboard.isEmpty() && !after.isEmpty()) {
        // What was pasted comes back whole.
        memo->selectAll();
        memo->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), after);
    }
}

void tst_Trace::dragDecidedAsItStarts_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Qt::DropActions>("offered");

    // The last "a" of the first line is selected when the button goes down; the keys then take
    // the line break and the first "b" in too, so that taking them away would join the lines.
    QTest::newRow("lines that would join too long")
        << QString(5000, QLatin1Char('a')) + QLatin1Char('\n') + QString(40, QLatin1Char('b'))
        << Qt::DropActions(Qt::CopyAction);
    QTest::newRow("short lines") << QStringLiteral("aaaa\nbbbb")
                                 << (Qt::CopyAction | Qt::MoveAction);
}

void tst_Trace::dragDecidedAsItStarts()
{
    QFETCH(QString, before);
    QFETCH(Qt::DropActions, offered);

    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    QApplication::setActiveWindow(Native(Trace_Form));
    memo->setFocus();
    memo->SetText(before);
    const int lineBreak = int(before.indexOf(QLatin1Char('\n')));
    QTextCursor selection(memo->document());
    selection.setPosition(lineBreak - 1);
    selection.setPosition(lineBreak, QTextCursor::KeepAnchor);
    memo->setTextCursor(selection);
    memo->ensureCursorVisible();

    QTextCursor onSelection(memo->document());
    onSelection.setPosition(lineBreak - 1);
    const QPoint press = memo->cursorRect(onSelection).center() + QPoint(2, 0);
    QTest::mousePress(memo->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(memo->textCursor().selectionEnd(), lineBreak + 2);

    // The drag starts once the mouse has moved far enough; it offers what taking its text away
    // allows.
    const QPoint away = press + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, away, memo->viewport()->mapToGlobal(away), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo->viewport(), &move);
    const QDrag *drag = memo->findChild<QDrag *>();
    QVERIFY2(drag, "moving with the button down started no drag");
    QCOMPARE(drag->supportedActions(), offered);
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, Qt::NoModifier, away);
    QCOMPARE(memo->toPlainText(), before);
}

void tst_Trace::judgingSendsNoTextChange()
{
    // Judging the step undo would take, as the context menu does for its entries, changes
    // nothing: no change of the document, of which Qt tells screen readers each; taking the step
    // is one change.
    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    QVERIFY(QTest::qWaitForWindowExposed(Native(Trace_Form)));
    QApplication::setActiveWindow(Native(Trace_Form));
    memo->setFocus();
    memo->SetText(QStringLiteral("first line\nsecond"));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QSignalSpy changes(memo->document(), &QTextDocument::contentsChange);

    const QPoint at = memo->cursorRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, memo->mapToGlobal(at));
    QCoreApplication::sendEvent(memo, &menuEvent);
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const auto entries = menu->actions();
    const auto undo = std::find_if(entries.begin(), entries.end(), [](const QAction *entry) {
        return entry->objectName() == QLatin1String("edit-undo");
    });
    QVERIFY(undo != entries.end() && (*undo)->isEnabled());
    menu->close();
    QCOMPARE(changes.size(), 0);

    QTest::keySequence(memo, QKeySequence::Undo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("first line\nsecond"));
    QCOMPARE(changes.size(), 1);
}

void tst_Trace::refusalHoldsNoWindow()
{
    // A refused paste shows why, in a message that holds no window: the box's window can still
    // be typed into, and closing it closes the message.
    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    QtForm *window = Native(Trace_Form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    memo->SetText(QString(5000, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("b"));
    memo->paste();
    QPointer<QMessageBox> message = ShownNotice(memo);
    QVERIFY(message);
    QTRY_VERIFY(message->isVisible());
    QCOMPARE(message->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->isEnabled());
    // The message reads both counts, as the user's locale writes them.
    QCOMPARE(message->text(), QString::fromStdString(Trace_Form->Trace_Memo->RefusalMessage(5001)));

    memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), QLatin1Char('\n') + QString(5000, QLatin1Char('a')));

    QVERIFY(window->close());
    QTRY_VERIFY(!message || !message->isVisible());
}

void tst_Trace::refusalCountsInTheUsersLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("overlong");

    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "5,000"
                           << "5,001";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "5.000"
                           << "5.001";
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland)
                           << QStringLiteral("5\u2019000") << QStringLiteral("5\u2019001");
    QTest::newRow("hi_IN") << QLocale(QLocale::Hindi, QLocale::India) << QStringLiteral("5,000")
                           << QStringLiteral("5,001");
}

void tst_Trace::refusalCountsInTheUsersLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, limit);
    QFETCH(QString, overlong);

    // A refused paste's message, read as the user reads it.
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QtMemo *memo = Native(Trace_Form->Trace_Memo);
    memo->SetText(QString(5000, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("b"));
    memo->paste();
    const QMessageBox *message = ShownNotice(memo);
    QVERIFY(message);
    QCOMPARE(message->text(),
             QStringLiteral("Lines in this box hold at most %1 characters; this would make one of "
                            "%2. Nothing was changed.")
                 .arg(limit, overlong));
}

void tst_Trace::labelsKeepTheirColour()
{
    // Labels paint a colour of their own, which a new colour of the window leaves alone.
    QtForm *window = Native(Trace_Form);
    const QImage before = RenderWindow(window);
    QPalette red = window->palette();
    red.setColor(QPalette::Window, Qt::red);
    window->setPalette(red);
    const QImage after = RenderWindow(window);

    QCOMPARE(after.pixel(1, 1), qRgb(255, 0, 0));
    for (TLabel *label :
         {Trace_Form->Label1, Trace_Form->Label2, Trace_Form->Label3, Trace_Form->Label4}) {
        const QRect box = Native(label)->geometry();
        QCOMPARE(after.copy(box), before.copy(box));
        QVERIFY(after.pixel(box.bottomRight()) != qRgb(255, 0, 0));
    }
}

void tst_Trace::messenger_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("memo");

    QTest::newRow("numbers and text")
        << Operation([] { M->Mess(42, 2.5, "cells", -7); }) << "42 2.5 cells -7\n";
    QTest::newRow("whole and shortest numbers")
        << Operation([] { M->Mess(3.0, 0.1, 1e21, 1.0 / 3); })
        << "3 0.1 1e+21 0.3333333333333333\n";
    QTest::newRow("nine values") << Operation([] { M->Mess(1, 2, 3, 4, 5, 6, 7, 8, 9); })
                                 << "1 2 3 4 5 6 7 8 9\n";
    QTest::newRow("values not given are left out")
        << Operation([] { M->Mess(1, TValue(), 3); }) << "1 3\n";
    QTest::newRow("one line each") << Operation([] {
        M->Mess("a");
        M->Mess("b");
    }) << "a\nb\n";
    QTest::newRow("no line end") << Operation([] {
        M->MessNoCR("ab");
        M->MessNoCR("cd");
    }) << "abcd";
    QTest::newRow("line continued") << Operation([] {
        M->Mess("first");
        M->MessNoCR("loading...");
        M->Mess("done");
    }) << "first\nloading...done\n";
    QTest::newRow("warning") << Operation([] { M->Warning(std::string("disk"), 90); })
                             << "Warning: disk 90\n";
    QTest::newRow("error") << Operation([] { M->Error(std::string("lost"), 1.5); })
                           << "Error: lost 1.5\n";
    QTest::newRow("show") << Operation([] { M->Show("shown"); }) << "shown\n";
}

void tst_Trace::messenger()
{
    QFETCH(Operation, operation);
    QFETCH(QString, memo);

    operation();
    QCOMPARE(Native(Trace_Form->Trace_Memo)->toPlainText(), memo);
    QCOMPARE(QString::fromStdString(Trace_Form->Trace_Memo->Text()), memo);
}

void tst_Trace::suivi_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("label 1") << 1 << QStringList {"x 12", "Label2", "Label3", "Label4"};
    QTest::newRow("label 4") << 4 << QStringList {"Label1", "Label2", "Label3", "x 12"};
    QTest::newRow("label 0") << 0 << QStringList {"Label1", "Label2", "Label3", "Label4"};
    QTest::newRow("label 5") << 5 << QStringList {"Label1", "Label2", "Label3", "Label4"};
    QTest::newRow("label -1") << -1 << QStringList {"Label1", "Label2", "Label3", "Label4"};
}

void tst_Trace::suivi()
{
    QFETCH(int, label);
    QFETCH(QStringList, captions);

    if (label >= 1 && label <= 4) {
        M->Suivi(label, "x", 12);
    } else {
        QVERIFY_THROWS_EXCEPTION(Exception, M->Suivi(label, "x", 12));
    }
    QStringList shown;
    for (TLabel *each :
         {Trace_Form->Label1, Trace_Form->Label2, Trace_Form->Label3, Trace_Form->Label4}) {
        // The caption is what the label shows.
        QCOMPARE(Native(each)->text(), QString::fromStdString(each->Caption()));
        shown << QString::fromStdString(each->Caption());
    }
    QCOMPARE(shown, captions);
}

void tst_Trace::closingHidesAndShowBringsBack()
{
    // Closed as the user closes it: the window is kept, with what it holds.
    TTrace_Form *const window = Trace_Form;
    QPointer<QtForm> native = Native(window);
    M->Mess("kept");
    QVERIFY(native->close());
    QVERIFY(native);
    QCOMPARE(Trace_Form, window);
    QCOMPARE(Native(window), native.data());
    QVERIFY(!window->Visible());
    QVERIFY(!native->isVisible());
    QCOMPARE(Native(window->Trace_Memo)->toPlainText(), QStringLiteral("kept\n"));

    M->Mess("quiet");
    QVERIFY(!window->Visible());
    QVERIFY(!native->isVisible());
    M->Show("back");
    QVERIFY(window->Visible());
    QVERIFY(native->isVisible());
    QCOMPARE(Native(window->Trace_Memo)->toPlainText(), QStringLiteral("kept\nquiet\nback\n"));
}

void tst_Trace::refreshPaintsAtOnce()
{
    QVERIFY(QTest::qWaitForWindowExposed(Native(Trace_Form)));
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    Native(Trace_Form->Trace_Memo)->viewport()->installEventFilter(&counter);

    M->Mess("now");
    M->Refresh();
    QVERIFY(counter.paints > 0);
}

void tst_Trace::failingCreationHandler()
{
    // The messenger cannot be allocated: the failure is reported, the window is completed but
    // stays hidden, and there is no messenger.
    delete M;
    M = nullptr;
    m_application->Reports.clear();
    FailAllocationsOfSize = sizeof(TMessenger);
    Application->CreateForm(Trace_Form);
    FailAllocationsOfSize = 0;

    QVERIFY(Trace_Form);
    QCOMPARE(QString::fromStdString(Trace_Form->Name), QStringLiteral("Trace_Form"));
    QCOMPARE(Native(Trace_Form)->objectName(), QStringLiteral("Trace_Form"));
    QVERIFY(Trace_Form->Trace_Memo);
    QVERIFY(!Trace_Form->Visible());
    QVERIFY(!Native(Trace_Form)->isVisible());
    QVERIFY(!M);
    QCOMPARE(m_application->Reports, QStringList {QStringLiteral("std::bad_alloc")});
}

QTEST_MAIN(tst_Trace)
#include "tst_trace.moc"
