#include "qtmemo.h"
#include "linerule.h"
#include "qtstrings.h"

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

// The whole lines that hold the positions from to to, and where they start.
QString LinesAround(QTextDocument *document, int from, int to, int *start)
{
    QTextCursor lines(document);
    lines.setPosition(from);
    lines.movePosition(QTextCursor::StartOfBlock);
    *start = lines.position();
    lines.setPosition(to, QTextCursor::KeepAnchor);
    lines.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return lines.selectedText();
}

// The longest line among those that hold the positions from to to.
qsizetype LongestLineAround(QTextDocument *document, int from, int to)
{
    qsizetype longest = 0;
    const QTextBlock last = document->findBlock(to);
    for (QTextBlock block = document->findBlock(from); block.isValid(); block = block.next()) {
        longest = std::max<qsizetype>(longest, block.length() - 1);
        if (block == last)
            break;
    }
    return longest;
}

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

QtMemo::QtMemo(QWidget *parent, const TControlLayout &layout) : QPlainTextEdit(parent)
{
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

qsizetype QtMemo::OverlongLineAfter(const QTextCursor &range, QStringView text) const
{
    int start = 0;
    const QString lines
        = LinesAround(document(), range.selectionStart(), range.selectionEnd(), &start);
    return qsizetype(LineRule::OverlongAfterReplace(ToU16(lines), range.selectionStart() - start,
                                                    range.selectionEnd() - start, ToU16(text)));
}

bool QtMemo::RemovingSelectionRefused() const
{
    return textCursor().hasSelection() && OverlongLineAfter(textCursor(), QStringView()) > 0;
}

qsizetype QtMemo::OverlongLineAfterMove(const QTextCursor &selection, int position,
                                        QStringView text) const
{
    const int selectionStart = selection.selectionStart();
    const int selectionEnd = selection.selectionEnd();
    int start = 0;
    const QString lines = LinesAround(document(), std::min(position, selectionStart),
                                      std::max(position, selectionEnd), &start);
    return qsizetype(LineRule::OverlongAfterMove(
        ToU16(lines), selectionStart - start, selectionEnd - start, position - start, ToU16(text)));
}

qsizetype QtMemo::OverlongLineAfterStep(bool undo)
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

    qsizetype after = 0;
    {
        const ChangedRange changed(document);
        undo ? document->undo() : document->redo();
        if (!changed.IsEmpty())
            after = LongestLineAround(document, changed.From(), changed.To());
    }
    qsizetype before = 0;
    {
        const ChangedRange changed(document);
        undo ? document->redo() : document->undo();
        if (!changed.IsEmpty())
            before = LongestLineAround(document, changed.From(), changed.To());
    }

    QTextCursor restored(document);
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(scrolled);
    return qsizetype(LineRule::Overlong(before, after));
}

void QtMemo::Undo()
{
    if (const qsizetype length = OverlongLineAfterStep(true)) {
        RefuseLine(length);
        return;
    }
    undo();
}

void QtMemo::Redo()
{
    if (const qsizetype length = OverlongLineAfterStep(false)) {
        RefuseLine(length);
        return;
    }
    redo();
}

void QtMemo::RefuseLine(qsizetype length)
{
    QApplication::beep();
    const QString message = tr("Lines in this box hold at most %L1 characters; this would make one "
                               "of %L2. Nothing was changed.")
                                .arg(qsizetype(LineRule::MaxLineLength))
                                .arg(length);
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
    if (OverlongLineAfter(range, typed) > 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void QtMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()
        && OverlongLineAfter(textCursor(), event->commitString()) > 0) {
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
    // the box itself accepts no drop of it.
    const bool mayStartDrag = event->buttons() & Qt::LeftButton && textCursor().hasSelection();
    if (!mayStartDrag || !m_dragMayOnlyCopy) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    const Qt::TextInteractionFlags flags = textInteractionFlags();
    setTextInteractionFlags(flags & ~Qt::TextEditable);
    QPlainTextEdit::mouseMoveEvent(event);
    setTextInteractionFlags(flags);
}

void QtMemo::mousePressEvent(QMouseEvent *event)
{
    // Checked once a press, not on every move of the mouse.
    m_dragMayOnlyCopy = RemovingSelectionRefused();
    QPlainTextEdit::mousePressEvent(event);
}

void QtMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu, with the entries whose edit would be refused disabled.
    QMenu *menu = createStandardContextMenu(event->pos());
    const bool removalRefused = RemovingSelectionRefused();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        bool refused = false;
        if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete"))
            refused = removalRefused;
        else if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo"))
            refused = action->isEnabled()
                && OverlongLineAfterStep(name == QLatin1String("edit-undo")) > 0;
        else if (action->menu())
            // The menu of Unicode control characters, each typed as one character.
            refused = OverlongLineAfter(textCursor(), u"\u200e") > 0;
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
    if (const qsizetype length = OverlongLineAfter(textCursor(), text)) {
        RefuseLine(length);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void QtMemo::dropEvent(QDropEvent *event)
{
    // Qt's own drop would take moved text away before asking whether it may go in, and insert the
    // richest format offered; the drop is made here instead, both halves of a move checked first
    // and done in one step of undo.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave); // clears Qt's marker of the drop point

    const QString text = event->mimeData()->text();
    QTextCursor insertion = cursorForPosition(event->position().toPoint());
    const bool move = event->source() == viewport() && event->dropAction() == Qt::MoveAction;
    QTextCursor selection = textCursor();
    const qsizetype length = move ? OverlongLineAfterMove(selection, insertion.position(), text)
                                  : OverlongLineAfter(insertion, text);
    if (text.isEmpty() || length > 0) {
        // Tells the source that nothing was taken.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        if (length > 0)
            RefuseLine(length);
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
