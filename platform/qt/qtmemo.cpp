#include "qtmemo.h"
#include "qtmemoaccessible.h"
#include "qtstrings.h"
#include "tmemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {

// Whether Qt types this key's text into the box: the text of a key that is not a shortcut.
bool TypesText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Format characters (zero-width joiners, direction marks) are typed with Ctrl+Shift on some
    // keyboards.
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate()
        || first == QLatin1Char('\t');
}

// Where one step of undo or redo changed the text, in the positions of the text after it.
class ChangedRange
{
public:
    explicit ChangedRange(QTextDocument *document)
    {
        m_connection = QObject::connect(
            document, &QTextDocument::contentsChange, document,
            [this](int from, int removed, int added) { Add(from, removed, added); });
    }
    ~ChangedRange() { QObject::disconnect(m_connection); }

    bool IsEmpty() const { return m_from < 0; }
    int From() const { return m_from; }
    int To() const { return m_to; }

private:
    void Add(int from, int removed, int added)
    {
        const auto shift = [&](int &position) {
            if (position >= from + removed)
                position += added - removed;
            else if (position > from)
                position = from;
        };
        if (IsEmpty()) {
            m_from = from;
            m_to = from + added;
            return;
        }
        shift(m_from);
        shift(m_to);
        m_from = std::min(m_from, from);
        m_to = std::max(m_to, from + added);
    }

    QMetaObject::Connection m_connection;
    int m_from = -1;
    int m_to = -1;
};

} // namespace

QtMemo::QtMemo(TMemo &memo, QWidget *parent, const TControlLayout &layout)
    : QPlainTextEdit(parent), m_memo(memo)
{
    QtMemoAccessible::InstallFactory();
    setVerticalScrollBarPolicy(layout.VerticalScrollBar ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(layout.HorizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(layout.TabChangesFocus);
    setLineWrapMode(layout.WordWrap ? WidgetWidth : NoWrap);
    // Long lines wrap at word boundaries, and a word longer than the box is broken anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void QtMemo::SetAccessibleText(const std::string &name, const std::string &description)
{
    setAccessibleName(ToQString(name));
    setAccessibleDescription(ToQString(description));
}

void QtMemo::Append(const std::string &text)
{
    QScrollBar *scrollBar = verticalScrollBar();
    const bool showingEnd = scrollBar->value() == scrollBar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(text));
    if (showingEnd)
        scrollBar->setValue(scrollBar->maximum());
}

std::string QtMemo::Text() const
{
    return ToStdString(toPlainText());
}

TMemoLines QtMemo::Lines(std::size_t from, std::size_t to) const
{
    const std::size_t last = std::size_t(document()->characterCount() - 1);
    QTextCursor lines(document());
    lines.setPosition(int(std::min(from, last)));
    lines.movePosition(QTextCursor::StartOfBlock);
    const int start = lines.position();
    lines.setPosition(int(std::clamp(to, std::size_t(start), last)), QTextCursor::KeepAnchor);
    lines.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return {std::size_t(start), std::u16string(ToU16(lines.selectedText()))};
}

std::size_t QtMemo::OverlongAfter(const QTextCursor &range, QStringView text) const
{
    return m_memo.Replace(range.selectionStart(), range.selectionEnd(), ToU16(text)).Overlong;
}

bool QtMemo::Replace(int from, int to, QStringView text)
{
    const TMemo::TDecision decision = m_memo.Replace(from, to, ToU16(text));
    if (!decision.Allowed()) {
        RefuseLine(decision.Overlong);
        return false;
    }
    QTextCursor cursor(document());
    cursor.setPosition(int(decision.Edit.Range.From));
    cursor.setPosition(int(decision.Edit.Range.To), QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdU16String(decision.Edit.Text));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

std::size_t QtMemo::OverlongAfterStep(bool undo)
{
    QTextDocument *const document = this->document();
    if (!(undo ? document->isUndoAvailable() : document->isRedoAvailable()))
        return 0;
    // Qt offers no look at a step before it is taken; taking it and its exact reverse at once
    // shows what it changes, and the user sees neither.
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const int scrolled = verticalScrollBar()->value();

    std::u16string after;
    {
        const ChangedRange changed(document);
        undo ? document->undo() : document->redo();
        if (!changed.IsEmpty())
            after = Lines(changed.From(), changed.To()).Text;
    }
    std::u16string before;
    {
        const ChangedRange changed(document);
        undo ? document->redo() : document->undo();
        if (!changed.IsEmpty())
            before = Lines(changed.From(), changed.To()).Text;
    }

    QTextCursor restored(document);
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(scrolled);
    return TMemo::OverlongAfterChange(before, after);
}

void QtMemo::Undo()
{
    if (const std::size_t length = OverlongAfterStep(true)) {
        RefuseLine(length);
        return;
    }
    undo();
}

void QtMemo::Redo()
{
    if (const std::size_t length = OverlongAfterStep(false)) {
        RefuseLine(length);
        return;
    }
    redo();
}

void QtMemo::RefuseLine(std::size_t length)
{
    QApplication::beep();
    const QString message = ToQString(m_memo.RefusalMessage(length));
    if (m_refusal) {
        m_refusal->setText(message);
        return;
    }
    m_refusal = new QMessageBox(QMessageBox::Information, window()->windowTitle(), message,
                                QMessageBox::Ok, this);
    m_refusal->setAttribute(Qt::WA_DeleteOnClose);
    m_refusal->open();
}

void QtMemo::keyPressEvent(QKeyEvent *event)
{
    // Qt moves the focus on Tab before the key reaches here; it arrives only when no other control
    // can take the focus, and must not be typed in then either.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && tabChangesFocus()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->matches(QKeySequence::Undo) ? Undo() : Redo();
        event->accept();
        return;
    }

    // What the key takes away (the selection, or what Qt deletes without one) and what it types.
    QTextCursor range = textCursor();
    QString typed;
    const auto orDelete = [&](QTextCursor::MoveOperation operation) {
        if (!range.hasSelection())
            range.movePosition(operation, QTextCursor::KeepAnchor);
    };
    if (event->matches(QKeySequence::Cut)) {
    } else if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Backspace)) {
        orDelete(QTextCursor::PreviousCharacter);
    } else if (event->matches(QKeySequence::Delete)) {
        orDelete(QTextCursor::NextCharacter);
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        orDelete(QTextCursor::PreviousWord);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        orDelete(QTextCursor::NextWord);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        orDelete(range.atBlockEnd() ? QTextCursor::NextCharacter : QTextCursor::EndOfBlock);
    } else if (event->matches(QKeySequence::InsertLineSeparator)) {
        typed = QChar(QChar::LineSeparator);
    } else if (TypesText(event)) {
        typed = event->text();
    } else {
        // Moves the cursor, starts a new line or pastes (checked where the text arrives).
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (OverlongAfter(range, typed) > 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QtMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty() && event->replacementLength() == 0) {
        // Only the text being composed, which is shown but not yet in the box.
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Qt takes the selection away, then replaces the range given relative to the caret (an input
    // method deleting around it gives no text) by the committed text: one edit of the text as it
    // is, which keeps whatever lies between the two.
    const QTextCursor cursor = textCursor();
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    const int last = document()->characterCount() - 1;
    const auto inText = [&](int position) {
        position = position <= selectionStart ? position : position + selectionEnd - selectionStart;
        return qBound(0, position, last);
    };
    const int from = inText(selectionStart + event->replacementStart());
    const int to = std::max(
        from, inText(selectionStart + event->replacementStart() + event->replacementLength()));
    const auto between = [&](int start, int end) {
        QTextCursor range(document());
        range.setPosition(start);
        range.setPosition(end, QTextCursor::KeepAnchor);
        return range.selectedText();
    };
    std::size_t overlong = 0;
    if (to < selectionStart)
        overlong = m_memo.Replace(from, selectionEnd, ToU16(commit + between(to, selectionStart)))
                       .Overlong;
    else if (from > selectionEnd)
        overlong = m_memo.Replace(selectionStart, to, ToU16(between(selectionEnd, from) + commit))
                       .Overlong;
    else
        overlong = m_memo
                       .Replace(std::min(from, selectionStart), std::max(to, selectionEnd),
                                ToU16(commit))
                       .Overlong;
    if (overlong > 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void QtMemo::mouseMoveEvent(QMouseEvent *event)
{
    // A drag that starts here may take the selection away from the box. Where that would be
    // refused, the box is not editable while the drag runs: Qt then lets the drag only copy, and
    // the box itself accepts no drop of it. Decided as the drag may start, on the selection it
    // carries: keys may have changed it since the button went down.
    const bool mayStartDrag = event->buttons() & Qt::LeftButton && textCursor().hasSelection();
    if (!mayStartDrag || OverlongAfter(textCursor(), {}) == 0) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    setTextInteractionFlags(flags & ~Qt::TextEditable);
    QPlainTextEdit::mouseMoveEvent(event);
    setTextInteractionFlags(flags);
}

void QtMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu, with the entries whose edit would be refused disabled.
    QMenu *menu = createStandardContextMenu(event->pos());
    const QTextCursor cursor = textCursor();
    const TMemo::TMenuRefusals refusals
        = m_memo.RefusedMenuEntries(cursor.selectionStart(), cursor.selectionEnd());
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        bool refused = false;
        if (name == QLatin1String("edit-cut"))
            refused = refusals.Cut;
        else if (name == QLatin1String("edit-delete"))
            refused = refusals.Delete;
        else if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo"))
            refused
                = action->isEnabled() && OverlongAfterStep(name == QLatin1String("edit-undo")) > 0;
        else if (action->menu())
            // The menu of Unicode control characters, each typed as one character.
            refused = refusals.TypeCharacter;
        if (refused)
            action->setEnabled(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool QtMemo::canInsertFromMimeData(const QMimeData *source) const
{
    // A plain text box: only text can go in.
    return source->hasText();
}

void QtMemo::insertFromMimeData(const QMimeData *source)
{
    // A paste. The clipboard's owner may answer only once, and may offer a richer format first:
    // its plain text is read once, checked, and that very text goes in, whole or not at all.
    const QString text = source->text();
    if (text.isEmpty())
        return;
    const QTextCursor cursor = textCursor();
    Replace(cursor.selectionStart(), cursor.selectionEnd(), text);
}

void QtMemo::dropEvent(QDropEvent *event)
{
    // Qt's own drop would take moved text away before asking whether it may go in, and insert the
    // richest format offered; the drop is made here instead, both halves of a move checked first
    // and done in one step of undo.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave); // clears Qt's marker of the drop point

    QString text = event->mimeData()->text();
    QTextCursor insertion = cursorForPosition(event->position().toPoint());
    // Only the box's own drag moves its selection; another program's drop only brings text.
    const bool move = event->source() == viewport() && event->dropAction() == Qt::MoveAction;
    QTextCursor selection = textCursor();
    std::size_t overlong = 0;
    if (move) {
        overlong = m_memo.OverlongAfterMove(selection.selectionStart(), selection.selectionEnd(),
                                            insertion.position());
    } else {
        const TMemo::TDecision decision
            = m_memo.Replace(insertion.position(), insertion.position(), ToU16(text));
        overlong = decision.Overlong;
        text = QString::fromStdU16String(decision.Edit.Text);
    }
    if (text.isEmpty() || overlong > 0) {
        // Tells the source that nothing was taken.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        if (overlong > 0)
            RefuseLine(overlong);
        return;
    }

    insertion.beginEditBlock();
    if (move) {
        if (insertion.position() > selection.selectionStart()
            && insertion.position() < selection.selectionEnd())
            insertion.setPosition(selection.selectionStart());
        selection.removeSelectedText();
    }
    insertion.insertText(text);
    insertion.endEditBlock();
    setTextCursor(insertion);
    ensureCursorVisible();
    event->acceptProposedAction();
}
