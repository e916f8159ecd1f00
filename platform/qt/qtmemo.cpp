#include "qtmemo.h"
#include "qtstrings.h"
#include "tmemo.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedValueRollback>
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
    setVerticalScrollBarPolicy(layout.VerticalScrollBar ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(layout.HorizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(layout.TabChangesFocus);
    setLineWrapMode(layout.WordWrap ? WidgetWidth : NoWrap);
    // Long lines wrap at word boundaries, and a word longer than the box is broken anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The undo history's size: each edit's characters, counted as it is made; a change that
    // leaves no history (new text set whole) starts the count again.
    QTextDocument *const document = this->document();
    connect(document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (m_takingStep)
            return;
        if (!this->document()->isUndoAvailable() && !this->document()->isRedoAvailable()) {
            m_history = 0;
            return;
        }
        m_history += qsizetype(removed) + added;
        if (m_history > HistoryBudget)
            ForgetHistoryBefore(0);
    });
}

void QtMemo::ForgetHistoryBefore(qsizetype added)
{
    if (m_history + added <= HistoryBudget)
        return;
    // Qt's document forgets its history only whole.
    document()->clearUndoRedoStacks();
    m_history = 0;
    // Its buffer still holds every character ever typed or pasted (10 MiB more after each round
    // of a 5 MB paste and a clear): rewritten once the edit under way is done.
    if (!m_compacting) {
        m_compacting = true;
        QMetaObject::invokeMethod(this, &QtMemo::Compact, Qt::QueuedConnection);
    }
}

void QtMemo::Compact()
{
    m_compacting = false;
    if (document()->isUndoAvailable() || document()->isRedoAvailable())
        return;
    // The document lets go of the characters only of what it removes with undo off: its whole
    // text is written again so, the user's selection and view kept.
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const int scrolled = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    const QScopedValueRollback taking(m_takingStep, true);
    document()->setUndoRedoEnabled(false);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.insertText(all.selectedText());
    document()->setUndoRedoEnabled(true);
    QTextCursor restored(document());
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
    verticalScrollBar()->setValue(scrolled);
    horizontalScrollBar()->setValue(across);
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

bool QtMemo::Obey(const TMemo::TDecision &decision)
{
    switch (decision.Verdict) {
    case TMemoVerdict::Make:
        return true;
    case TMemoVerdict::RefuseQuietly:
        QApplication::beep();
        return false;
    case TMemoVerdict::RefuseWithMessage:
        RefuseLine(decision.Overlong);
        return false;
    }
    return false;
}

void QtMemo::MakeSelectionWhole()
{
    QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const LineRule::TSpan whole = m_memo.WholeSelection(anchor, position);
    const bool forward = anchor <= position;
    const int wholeAnchor = int(forward ? whole.From : whole.To);
    const int wholePosition = int(forward ? whole.To : whole.From);
    if (wholeAnchor == anchor && wholePosition == position)
        return;
    cursor.setPosition(wholeAnchor);
    cursor.setPosition(wholePosition, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool QtMemo::Replace(TMemoDoor door, int from, int to, QStringView text)
{
    const TMemo::TDecision decision = m_memo.Replace(door, from, to, ToU16(text));
    if (!Obey(decision))
        return false;
    ForgetHistoryBefore(qsizetype(decision.Edit.Range.To - decision.Edit.Range.From)
                        + qsizetype(decision.Edit.Text.size()));
    QTextCursor cursor(document());
    cursor.setPosition(int(decision.Edit.Range.From));
    cursor.setPosition(int(decision.Edit.Range.To), QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdU16String(decision.Edit.Text));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

std::optional<TMemo::TStep> QtMemo::PeekStep(bool undo)
{
    QTextDocument *const document = this->document();
    if (!(undo ? document->isUndoAvailable() : document->isRedoAvailable()))
        return std::nullopt;
    // Qt offers no look at a step before it is taken; taking it and its exact reverse at once
    // shows what it changes, and the user sees neither.
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    const int scrolled = verticalScrollBar()->value();
    const QScopedValueRollback taking(m_takingStep, true);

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
    return TMemo::TStep {std::move(before), std::move(after)};
}

void QtMemo::Undo()
{
    const std::optional<TMemo::TStep> step = PeekStep(true);
    if (!step || !Obey(TMemo::UndoStep(*step)))
        return;
    const QScopedValueRollback taking(m_takingStep, true);
    undo();
}

void QtMemo::Redo()
{
    const std::optional<TMemo::TStep> step = PeekStep(false);
    if (!step || !Obey(TMemo::UndoStep(*step)))
        return;
    const QScopedValueRollback taking(m_takingStep, true);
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
    // Modal to nothing: the user can still move, close and type into the box's window while it
    // shows. Its own window, owned by the box's, so that closing (hiding) that window closes it.
    m_refusal = new QMessageBox(QMessageBox::Information, window()->windowTitle(), message,
                                QMessageBox::Ok, this);
    m_refusal->setAttribute(Qt::WA_DeleteOnClose);
    m_refusal->setWindowModality(Qt::NonModal);
    window()->installEventFilter(this);
    m_refusal->show();
}

bool QtMemo::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the box's window (which hides it) closes the message it showed.
    if (watched == window() && event->type() == QEvent::Hide && m_refusal)
        m_refusal->close();
    return QPlainTextEdit::eventFilter(watched, event);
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

    // What the key takes away (the selection, or what Qt deletes without one) and what it types,
    // from a caret or selection on whole characters.
    const auto edits = [&] {
        return event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Backspace
            || event->matches(QKeySequence::Backspace) || event->matches(QKeySequence::Delete)
            || event->matches(QKeySequence::DeleteStartOfWord)
            || event->matches(QKeySequence::DeleteEndOfWord)
            || event->matches(QKeySequence::DeleteEndOfLine)
            || event->matches(QKeySequence::InsertLineSeparator)
            || event->matches(QKeySequence::InsertParagraphSeparator) || TypesText(event);
    };
    if (!isReadOnly() && edits())
        MakeSelectionWhole();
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
    } else if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        typed = QChar(QChar::ParagraphSeparator);
    } else if (TypesText(event)) {
        typed = event->text();
    } else {
        // Moves the cursor or pastes (checked where the text arrives).
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!Obey(m_memo.Replace(TMemoDoor::Key, range.selectionStart(), range.selectionEnd(),
                             ToU16(typed)))) {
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
    // is, which keeps whatever lies between the two. A caret inside a surrogate pair takes the
    // text as on the pair's edge.
    MakeSelectionWhole();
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
    const TMemoDoor door = TMemoDoor::InputMethod;
    TMemo::TDecision decision;
    if (to < selectionStart)
        decision
            = m_memo.Replace(door, from, selectionEnd, ToU16(commit + between(to, selectionStart)));
    else if (from > selectionEnd)
        decision
            = m_memo.Replace(door, selectionStart, to, ToU16(between(selectionEnd, from) + commit));
    else
        decision = m_memo.Replace(door, std::min(from, selectionStart), std::max(to, selectionEnd),
                                  ToU16(commit));
    if (!Obey(decision)) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void QtMemo::mousePressEvent(QMouseEvent *event)
{
    // A press on the selection may start the box's own drag, which the box runs itself (StartDrag);
    // Qt's would take away the selection as it stands at the drop, whatever it carried.
    m_dragStart.reset();
    const QTextCursor cursor = textCursor();
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && cursor.hasSelection()) {
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (at >= cursor.selectionStart() && at < cursor.selectionEnd()) {
            m_dragStart = event->position().toPoint();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::mousePressEvent(event);
}

void QtMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragStart.reset();
        return;
    }
    if ((event->position().toPoint() - *m_dragStart).manhattanLength()
        > QApplication::startDragDistance()) {
        m_dragStart.reset();
        StartDrag();
    }
}

void QtMemo::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragStart) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    // A click on the selection that started no drag puts the caret there.
    m_dragStart.reset();
    setTextCursor(cursorForPosition(event->position().toPoint()));
    event->accept();
}

void QtMemo::StartDrag()
{
    // The drag carries the selection as it is now (keys may have changed it since the button went
    // down), on whole characters. It offers a move only where taking its text away is allowed.
    MakeSelectionWhole();
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    TMemo::TCarried carried {
        {std::size_t(cursor.selectionStart()), std::size_t(cursor.selectionEnd())},
        std::u16string(ToU16(cursor.selectedText()))};
    const bool mayMove = m_memo.TakeCarried(carried).Allowed();
    auto *drag = new QDrag(viewport());
    drag->setMimeData(createMimeDataFromSelection());
    m_carried = carried;
    m_carriedMoves = mayMove;
    const Qt::DropAction action
        = drag->exec(mayMove ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction,
                     mayMove ? Qt::MoveAction : Qt::CopyAction);
    m_carried.reset();
    // A move into the box itself was made by its drop; one into another program takes away what
    // the drag carried, where it is still there unchanged (else it was a copy).
    if (action != Qt::MoveAction || drag->target() == viewport())
        return;
    const TMemo::TDecision taken = m_memo.TakeCarried(carried);
    if (!Obey(taken))
        return;
    QTextCursor removed(document());
    removed.setPosition(int(taken.Edit.Range.From));
    removed.setPosition(int(taken.Edit.Range.To), QTextCursor::KeepAnchor);
    removed.removeSelectedText();
}

void QtMemo::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu, with the entries whose edit would be refused disabled.
    QMenu *menu = createStandardContextMenu(event->pos());
    const QTextCursor cursor = textCursor();
    const std::optional<TMemo::TStep> undoStep = PeekStep(true);
    const std::optional<TMemo::TStep> redoStep = PeekStep(false);
    const TMemo::TMenuRefusals refusals = m_memo.RefusedMenuEntries(
        cursor.selectionStart(), cursor.selectionEnd(), undoStep ? &*undoStep : nullptr,
        redoStep ? &*redoStep : nullptr);
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        bool refused = false;
        if (name == QLatin1String("edit-cut"))
            refused = refusals.Cut;
        else if (name == QLatin1String("edit-delete"))
            refused = refusals.Delete;
        else if (name == QLatin1String("edit-undo"))
            refused = refusals.Undo;
        else if (name == QLatin1String("edit-redo"))
            refused = refusals.Redo;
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
    Replace(TMemoDoor::Paste, cursor.selectionStart(), cursor.selectionEnd(), text);
}

void QtMemo::dropEvent(QDropEvent *event)
{
    // Qt's own drop would take moved text away before asking whether it may go in, and insert the
    // richest format offered; the drop is made here instead, as the core decides it, in one step
    // of undo.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave); // clears Qt's marker of the drop point

    // The box's own drag that may not take its text away offers only a copy, which the box itself
    // does not take either: the drag's text is already there.
    if (m_carried && event->source() == viewport() && !m_carriedMoves) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const QString text = event->mimeData()->text();
    const int at = cursorForPosition(event->position().toPoint()).position();
    // Only the box's own drag moves what it carried; another program's drop only brings text.
    const bool move
        = m_carried && event->source() == viewport() && event->dropAction() == Qt::MoveAction;
    const TMemo::TDropDecision decision
        = m_memo.Drop(std::size_t(at), ToU16(text), move ? &*m_carried : nullptr);
    const LineRule::TEdit &insert = decision.Insert.Edit;
    if (insert.Text.empty() || !Obey(decision.Insert)) {
        // Tells the source that nothing was taken.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }

    ForgetHistoryBefore(qsizetype(insert.Text.size())
                        + qsizetype(decision.Remove.To - decision.Remove.From));
    QTextCursor insertion(document());
    insertion.setPosition(int(insert.Range.From));
    insertion.beginEditBlock();
    if (!decision.Remove.IsEmpty()) {
        QTextCursor removed(document());
        removed.setPosition(int(decision.Remove.From));
        removed.setPosition(int(decision.Remove.To), QTextCursor::KeepAnchor);
        removed.removeSelectedText();
    }
    insertion.insertText(QString::fromStdU16String(insert.Text));
    insertion.endEditBlock();
    setTextCursor(insertion);
    ensureCursorVisible();
    // The source learns whether its text was moved: the box's own drag that became a copy keeps
    // its text; another program's text is only ever copied in.
    if (!decision.Remove.IsEmpty() || event->source() == viewport()) {
        event->setDropAction(decision.Remove.IsEmpty() ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}
