// A seeded walk through the Qt text box's real doors: keys with their modifiers, input methods,
// the mouse (presses, moves and releases anywhere, on the selection's last character too), the
// box's own drag dropped inside it or elsewhere, paste and middle-click paste, the context menu,
// undo and redo, and the accessible editable-text interface. After every step the box holds no
// line over the rule that was not there before and no half character, the clipboard no half
// character, undo brings back exactly the text before the last edit, and the watch is silent.
//
// VORLIX_WALK_SEED=<seed> replays a walk (each run prints its seed); VORLIX_WALK_STEPS=100000 runs
// a longer one.

#include "ltrace_unit.h"
#include "memowalk.h"
#include "qtstrings.h"
#include "testsupport.h"

#include <QAccessible>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTextBlock>
#include <QtTest>

#include <random>

namespace {

std::u16string Units(const QString &text)
{
    return std::u16string(ToU16(text));
}

class Walk
{
public:
    Walk(QtMemo *box, unsigned seed) : m_box(box), m_random(seed) { }

    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool OneIn(int n) { return Below(n) == 0; }

    // A few characters of what users type: letters, spaces, line breaks, an emoji, now and then
    // a lone half of one or a long run that reaches the rule.
    QString Text(bool halves = true)
    {
        static const QString pieces[]
            = {QStringLiteral("a"),          QStringLiteral("b "),     QStringLiteral("\n"),
               QStringLiteral("\U0001F600"), QStringLiteral("\u00e9"), QStringLiteral("xy\nz"),
               QStringLiteral("r\r\ns")};
        QString text;
        for (int i = Below(4); i >= 0; --i)
            text += pieces[Below(std::size(pieces))];
        if (halves && OneIn(12))
            text += QChar(0xd83d);
        if (OneIn(10))
            text += QString(3000 + Below(2100), QLatin1Char('L'));
        return text;
    }
    // A text to start from: short lines, a line near the rule, or one a program wrote past it.
    QString Start()
    {
        QString text = Text(false);
        if (OneIn(2))
            text += QString(4990 + Below(10), QLatin1Char('c')) + QLatin1Char('\n') + Text(false);
        if (OneIn(4))
            text += QLatin1Char('\n') + QString(6000, QLatin1Char('p'));
        return text;
    }
    int Position() { return Below(int(m_box->document()->characterCount())); }
    QPoint Point()
    {
        const QRect area = m_box->viewport()->rect();
        return {Below(area.width()), Below(area.height())};
    }
    // The right half of the selection's last character, where a press once started Qt's drag.
    QPoint OnSelectionEnd()
    {
        QTextCursor last = m_box->textCursor();
        last.setPosition(std::max(0, last.selectionEnd() - 1));
        const QRect rect = m_box->cursorRect(last);
        QTextCursor end = m_box->textCursor();
        end.setPosition(end.selectionEnd());
        const QRect after = m_box->cursorRect(end);
        return {std::max(rect.x(), after.x() - 1), rect.center().y()};
    }
    Qt::KeyboardModifiers Modifiers()
    {
        static const Qt::KeyboardModifiers choices[]
            = {Qt::NoModifier,      Qt::NoModifier,  Qt::ShiftModifier,
               Qt::ControlModifier, Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier};
        return choices[Below(std::size(choices))];
    }

private:
    QtMemo *m_box;
    std::mt19937 m_random;
};

void Select(QtMemo *box, int anchor, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

void Mouse(QtMemo *box, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, at, box->viewport()->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(box->viewport(), &event);
}

// Drops data on the box at a point, as the desktop does; the action the drop ended with.
Qt::DropAction DropOn(QtMemo *box, QPoint at, const QMimeData *data, Qt::DropActions offered,
                      Qt::KeyboardModifiers modifiers)
{
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent drop(at, offered, data, Qt::LeftButton, modifiers);
    if (modifiers & Qt::ControlModifier)
        drop.setDropAction(Qt::CopyAction);
    else if (offered & Qt::MoveAction)
        drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(box->viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

class tst_MemoWalk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walk();

private:
    std::unique_ptr<TestApplication> m_application;
    QStringList m_watched;
};

void tst_MemoWalk::init()
{
    FailOnUnexpectedWarnings();
    m_application = std::make_unique<TestApplication>();
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    TMemo::SetWatch(
        [this](const std::string &report) { m_watched << QString::fromStdString(report); });
}

void tst_MemoWalk::cleanup()
{
    TMemo::SetWatch({});
    QtMemoDrag::SetRunner({});
    m_application.reset();
    Trace_Form = nullptr;
    delete M;
    M = nullptr;
}

void tst_MemoWalk::walk()
{
    const unsigned seed = MemoWalk::Seed();
    const int steps = MemoWalk::Steps(3000);
    qInfo("The walk's seed: %u (VORLIX_WALK_SEED=%u replays it), %d steps", seed, seed, steps);
    QtMemo *box = Native(Trace_Form->Trace_Memo);
    QtForm *window = Native(Trace_Form);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    box->setFocus();
    QClipboard *clipboard = QGuiApplication::clipboard();
    Walk walk(box, seed);
    MemoWalk::UndoModel undo;

    // The box's own drag, dropped as the walk says: inside the box (Ctrl making it a copy), in
    // another program as a move or a copy, or nowhere.
    std::u16string carried;
    // How much the text is to grow once the drag is done: by what it carried for a copy dropped
    // inside, by nothing for a move inside, less that for a move out.
    std::ptrdiff_t growth = 0;
    QSet<QDrag *> ownDrags;
    QtMemoDrag::SetRunner([&](QDrag *drag, Qt::DropActions offered) {
        ownDrags << drag;
        carried = Units(drag->mimeData()->text());
        QTest::qVerify(!MemoWalk::HasLoneHalf(carried), "MemoWalk::HasLoneHalf(carried)",
                       "the drag carries half a character", __FILE__, __LINE__);
        const std::ptrdiff_t size = std::ptrdiff_t(carried.size());
        Qt::DropAction action = Qt::IgnoreAction;
        switch (walk.Below(4)) {
        case 0: {
            // Ctrl held as it is dropped makes it a copy, whatever the drag offered.
            const bool copy = walk.OneIn(2);
            action = DropOn(box, walk.Point(), drag->mimeData(), offered,
                            copy ? Qt::ControlModifier : Qt::NoModifier);
            growth = copy && action != Qt::IgnoreAction ? size : 0;
            return action;
        }
        case 1:
            action = offered & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
            break;
        case 2:
            // The user held Ctrl as the drop came: a copy.
            action = Qt::CopyAction;
            break;
        default:
            break;
        }
        growth = action == Qt::MoveAction ? -size : 0;
        return action;
    });

    QString what;
    // The last steps, named in a failure with the seed that replays them.
    QStringList recent;
    for (int step = 0; step < steps; ++step) {
        const std::u16string before = Units(box->toPlainText());
        bool edits = true;
        bool typing = false;
        bool undoing = false;
        bool program = false;
        // Whether the box put text on the clipboard (the walk puts half characters there too).
        bool copies = false;
        switch (walk.Below(14)) {
        case 0: { // a program's text, now and then
            program = true;
            if (!walk.OneIn(20)) {
                edits = false;
                what = QStringLiteral("nothing");
                break;
            }
            box->SetText(walk.Start());
            undo.Forget();
            edits = false;
            what = QStringLiteral("a program's text");
            break;
        }
        case 1: { // typing
            const QString text = walk.Text().left(2);
            const Qt::KeyboardModifiers modifiers
                = walk.OneIn(3) ? walk.Modifiers() : Qt::NoModifier;
            // Each key is an edit of its own, which a typed character may join to the one
            // before it.
            edits = false;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const std::u16string beforeKey = Units(box->toPlainText());
                const bool typesCharacter
                    = text[i] != QLatin1Char('\n') && !box->textCursor().hasSelection();
                const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                if (text[i] == QLatin1Char('\n')) {
                    QTest::keyClick(box, Qt::Key_Return, modifiers);
                } else {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers,
                                    text.mid(i, length));
                    QCoreApplication::sendEvent(box, &press);
                }
                i += length - 1;
                if (Units(box->toPlainText()) != beforeKey)
                    undo.Edited(beforeKey, typesCharacter);
            }
            what = QStringLiteral("typed \"%1\" with modifiers %2").arg(text).arg(int(modifiers));
            break;
        }
        case 2: { // the keys that delete, with their modifiers
            static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_K, Qt::Key_X};
            const Qt::Key key = keys[walk.Below(std::size(keys))];
            const Qt::KeyboardModifiers modifiers
                = key == Qt::Key_K || key == Qt::Key_X ? Qt::ControlModifier : walk.Modifiers();
            copies = key == Qt::Key_X;
            if (copies)
                clipboard->clear();
            // Some of them are undo or redo on some desktops (Alt+Backspace).
            const QKeyEvent probe(QEvent::KeyPress, key, modifiers);
            undoing = probe.matches(QKeySequence::Undo) || probe.matches(QKeySequence::Redo);
            QTest::keyClick(box, key, modifiers);
            what = QStringLiteral("key %1 with modifiers %2").arg(int(key)).arg(int(modifiers));
            break;
        }
        case 3: { // moving the caret and selecting, with keys or anywhere (inside a pair too)
            edits = false;
            if (walk.OneIn(2)) {
                static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                                               Qt::Key_End,  Qt::Key_Up,    Qt::Key_Down};
                QTest::keyClick(box, keys[walk.Below(std::size(keys))],
                                walk.OneIn(2) ? Qt::ShiftModifier : Qt::NoModifier);
                what = QStringLiteral("a move by key");
            } else {
                const int anchor = walk.Position();
                Select(box, anchor, walk.OneIn(2) ? anchor : walk.Position());
                what = QStringLiteral("a selection set");
            }
            break;
        }
        case 4: { // an input method commits, or deletes around the caret
            QInputMethodEvent event;
            const int from = walk.Below(5) - 2;
            event.setCommitString(walk.OneIn(3) ? QString() : walk.Text().left(3), from,
                                  walk.Below(3));
            QCoreApplication::sendEvent(box, &event);
            what = QStringLiteral("an input method's commit at %1").arg(from);
            break;
        }
        case 5: { // the mouse: press, move and release, on the selection's last character too
            const QPoint press = walk.OneIn(2) && box->textCursor().hasSelection()
                ? walk.OnSelectionEnd()
                : walk.Point();
            const Qt::KeyboardModifiers modifiers
                = walk.OneIn(3) ? walk.Modifiers() : Qt::NoModifier;
            Mouse(box, QEvent::MouseButtonPress, press, Qt::LeftButton, modifiers, Qt::LeftButton);
            const QPoint to = walk.OneIn(2) ? walk.Point() : press + QPoint(0, 20);
            Mouse(box, QEvent::MouseMove, to, Qt::LeftButton, modifiers);
            Mouse(box, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers, Qt::LeftButton);
            what = QStringLiteral("the mouse from (%1, %2) to (%3, %4)")
                       .arg(press.x())
                       .arg(press.y())
                       .arg(to.x())
                       .arg(to.y());
            break;
        }
        case 6: { // paste by key, or middle click (the X11 selection where there is one)
            const QString text = walk.Text();
            if (walk.OneIn(3) && clipboard->supportsSelection()) {
                clipboard->setText(text, QClipboard::Selection);
                const QPoint at = walk.Point();
                Mouse(box, QEvent::MouseButtonPress, at, Qt::MiddleButton, {}, Qt::MiddleButton);
                Mouse(box, QEvent::MouseButtonRelease, at, Qt::NoButton, {}, Qt::MiddleButton);
                what = QStringLiteral("a middle click pasting %1 units").arg(text.size());
            } else {
                clipboard->setText(text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                what = QStringLiteral("a paste of %1 units").arg(text.size());
            }
            break;
        }
        case 7: { // an entry of the context menu
            const QPoint at = box->cursorRect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
            QCoreApplication::sendEvent(box, &event);
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QList<QAction *> entries;
            for (QAction *action : menu->actions()) {
                if (action->menu()) {
                    for (QAction *character : action->menu()->actions())
                        entries << character;
                } else if (!action->isSeparator()) {
                    entries << action;
                }
            }
            QAction *entry = entries[walk.Below(int(entries.size()))];
            what = QStringLiteral("the context menu's %1").arg(entry->objectName());
            undoing = entry->objectName() == QLatin1String("edit-undo")
                || entry->objectName() == QLatin1String("edit-redo");
            copies = entry->objectName() == QLatin1String("edit-cut");
            if (copies)
                clipboard->clear();
            menu->close();
            // A disabled entry cannot be chosen; the user's choice of one changes nothing.
            if (entry->isEnabled())
                entry->trigger();
            break;
        }
        case 8:
        case 9: { // undo or redo by key
            const bool back = walk.Below(3) != 0;
            QTest::keySequence(box, back ? QKeySequence::Undo : QKeySequence::Redo);
            const std::u16string after = Units(box->toPlainText());
            if (back) {
                const std::string wrong = undo.WrongUndo(before, after);
                QVERIFY2(
                    wrong.empty(),
                    qPrintable(QStringLiteral("seed %1, step %2, undo: %3; the steps before: %4")
                                   .arg(seed)
                                   .arg(step)
                                   .arg(QString::fromStdString(wrong),
                                        recent.join(QStringLiteral("; ")))));
            }
            undoing = true;
            what = back ? QStringLiteral("undo") : QStringLiteral("redo");
            break;
        }
        case 10: { // an assistive tool's write
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
            QAccessibleEditableTextInterface *text = accessible->editableTextInterface();
            const int from = walk.Position();
            const int to = walk.Position();
            switch (walk.Below(3)) {
            case 0:
                text->insertText(from, walk.Text());
                break;
            case 1:
                text->deleteText(from, to);
                break;
            default:
                text->replaceText(from, to, walk.Text());
                break;
            }
            what = QStringLiteral("an assistive tool's write at %1").arg(from);
            break;
        }
        case 11: { // another program's text dropped on the box
            QMimeData data;
            data.setText(walk.Text());
            DropOn(box, walk.Point(), &data, Qt::CopyAction | Qt::MoveAction, walk.Modifiers());
            what = QStringLiteral("a drop from another program");
            break;
        }
        case 12: { // the box's own drag: a press on the selection, moved far enough
            const int anchor = walk.Position();
            Select(box, anchor, walk.Position());
            if (!box->textCursor().hasSelection()) {
                edits = false;
                what = QStringLiteral("no drag: nothing selected");
                break;
            }
            const QPoint press = walk.OneIn(2) ? walk.OnSelectionEnd() : box->cursorRect().center();
            carried.clear();
            growth = 0;
            Mouse(box, QEvent::MouseButtonPress, press, Qt::LeftButton, {}, Qt::LeftButton);
            const QPoint away = press + QPoint(0, 3 * QApplication::startDragDistance());
            Mouse(box, QEvent::MouseMove, away, Qt::LeftButton, {});
            Mouse(box, QEvent::MouseButtonRelease, away, Qt::NoButton, {}, Qt::LeftButton);
            const std::ptrdiff_t grew = box->toPlainText().size() - std::ptrdiff_t(before.size());
            QVERIFY2(grew == (carried.empty() ? 0 : growth),
                     qPrintable(QStringLiteral("seed %1, step %2: a drag of %3 units grew the text "
                                               "by %4, not %5")
                                    .arg(seed)
                                    .arg(step)
                                    .arg(carried.size())
                                    .arg(grew)
                                    .arg(growth)));
            what = QStringLiteral("the box's own drag of %1 units").arg(carried.size());
            break;
        }
        default: { // Ctrl+A, and copy
            edits = false;
            copies = walk.OneIn(2);
            if (copies)
                clipboard->clear();
            QTest::keyClick(box, copies ? Qt::Key_C : Qt::Key_A, Qt::ControlModifier);
            what = QStringLiteral("select all or copy");
            break;
        }
        }
        // The notice is closed as the user would, so that the next refusal shows it again.
        for (QMessageBox *notice : window->findChildren<QMessageBox *>())
            notice->close();

        const std::u16string after = Units(box->toPlainText());
        recent << what;
        for (QDrag *drag : window->findChildren<QDrag *>())
            QVERIFY2(ownDrags.contains(drag), "a drag that the box did not start: Qt's own");
        // The drags let go of, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ownDrags.clear();
        if (recent.size() > 6)
            recent.removeFirst();
        const QString where = QStringLiteral("seed %1, step %2 (the steps before: %3)")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(recent.join(QStringLiteral("; ")));
        QVERIFY2(m_watched.isEmpty(),
                 qPrintable(where + QStringLiteral(": the watch: ")
                            + m_watched.join(QStringLiteral("; "))));
        if (qEnvironmentVariableIsSet("VORLIX_WALK_TRACE"))
            qInfo("%d: %s -> %s [history %d, undo %d]", step, qPrintable(what),
                  qPrintable(box->toPlainText().left(60)), int(box->History().Size()),
                  box->History().ToUndo() != nullptr);
        const std::string wrong = program ? std::string() : MemoWalk::Wrong(before, after);
        QVERIFY2(wrong.empty(),
                 qPrintable(where + QStringLiteral(": ") + QString::fromStdString(wrong)));
        QVERIFY2(!copies || !MemoWalk::HasLoneHalf(Units(clipboard->text())),
                 qPrintable(where + QStringLiteral(": half a character on the clipboard")));
        // An undo or redo that found no step, or was refused, changes nothing, the history
        // included.
        if (undoing) {
            if (after != before)
                undo.Stepped();
        } else if (edits && after != before) {
            undo.Edited(before, typing);
        }
    }
}

QTEST_MAIN(tst_MemoWalk)
#include "tst_memowalk.moc"
