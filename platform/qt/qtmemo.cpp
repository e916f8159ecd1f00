#include "qtmemo.h"
#include "qtmemoinput.h"
#include "qtmemokeys.h"
#include "qtmemomenu.h"
#include "qtstrings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtWidgets/private/qwidgettextcontrol_p.h>

#include <algorithm>

namespace {

// Text as the document holds it once inserted: each line break (CR LF, CR, LF) one paragraph
// separator, as the cursor gives back what it selects.
QString AsDocumentHolds(QString text)
{
    const QChar separator = QChar::ParagraphSeparator;
    return text.replace(QLatin1String("\r\n"), separator)
        .replace(QLatin1Char('\r'), separator)
        .replace(QLatin1Char('\n'), separator);
}

} // namespace

QtMemo::QtMemo(TMemo &memo, QWidget *parent, const TControlLayout &layout)
    : QPlainTextEdit(parent), m_memo(memo), m_drag(*this)
{
    setVerticalScrollBarPolicy(layout.VerticalScrollBar ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(layout.HorizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(layout.TabChangesFocus);
    setLineWrapMode(layout.WordWrap ? WidgetWidth : NoWrap);
    // Long lines wrap at word boundaries, and a word longer than the box is broken anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // What Qt's text control would change on its own. Its drag would take away whatever is
    // selected at the drop; its undo stack would take steps nobody judged (and keeps every
    // character ever typed). The box keeps its own history, and with undo off the document lets
    // go of the text that edits remove.
    if (auto *control = findChild<QWidgetTextControl *>())
        control->setDragEnabled(false);
    document()->setUndoRedoEnabled(false);

    // The watch: every change of the document, whoever made it.
    connect(
        document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
            m_memo.Changed(std::size_t(from), std::size_t(removed), std::size_t(added), m_changing);
        });
}

void QtMemo::SetAccessibleText(const std::string &name, const std::string &description)
{
    setAccessibleName(ToQString(name));
    setAccessibleDescription(ToQString(description));
}

void QtMemo::Append(const std::string &text)
{
    const QScopedValueRollback changing(m_changing, TMemoChange::Program);
    QScrollBar *scrollBar = verticalScrollBar();
    const bool showingEnd = scrollBar->value() == scrollBar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(text));
    if (showingEnd)
        scrollBar->setValue(scrollBar->maximum());
}

void QtMemo::SetText(const QString &text)
{
    const QScopedValueRollback changing(m_changing, TMemoChange::Program);
    setPlainText(text);
    m_history.Clear();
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

bool QtMemo::Make(const TMemo::TRequest &request, bool typing)
{
    const std::optional<TMemo::TDecision> answer = m_memo.Ask(request);
    if (!answer)
        return false;
    Apply(*answer, typing);
    return true;
}

bool QtMemo::Replace(TMemoDoor door, int from, int to, QStringView text)
{
    return Make({door, {std::size_t(from), std::size_t(to)}, std::u16string(ToU16(text))});
}

void QtMemo::Apply(const TMemo::TDecision &answer, bool typing)
{
    const LineRule::TEdit &edit = answer.Edit;
    const QScopedValueRollback changing(m_changing, TMemoChange::Judged);
    const QString added = AsDocumentHolds(QString::fromStdU16String(edit.Text));
    const int at = int(edit.Range.From);
    QTextCursor cursor(document());
    if (answer.Remove.IsEmpty()) {
        cursor.setPosition(at);
        cursor.setPosition(int(edit.Range.To), QTextCursor::KeepAnchor);
        QString removed = cursor.selectedText();
        // Text written over itself changes nothing, and is no step of undo.
        if (removed == added) {
            cursor.clearSelection();
            setTextCursor(cursor);
            return;
        }
        // Recorded before it is made: the history forgets older steps so that it fits.
        m_history.Record(at, std::move(removed), added, typing);
        cursor.insertText(added);
    } else {
        // A move, one step of undo over the text from its first place to its last: there the
        // moved text and what lay between change places.
        const int from = int(answer.Remove.From);
        const int to = int(answer.Remove.To);
        const int target = at >= from ? at + (to - from) : at;
        QTextCursor span(document());
        span.setPosition(std::min(from, target));
        span.setPosition(std::max(to, target), QTextCursor::KeepAnchor);
        const QString before = span.selectedText();
        const QString between = target >= to ? before.mid(to - from) : before.left(from - target);
        const QString after = target >= to ? between + added : added + between;
        // Dropped where it stands: nothing moves.
        if (after == before)
            return;
        m_history.Record(span.selectionStart(), before, after, false);
        cursor.beginEditBlock();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(at);
        cursor.insertText(added);
        cursor.endEditBlock();
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

std::optional<TMemo::TRequest> QtMemo::StepRequest(bool undo) const
{
    const QtMemoHistory::Step *step = undo ? m_history.ToUndo() : m_history.ToRedo();
    if (!step)
        return std::nullopt;
    // Undo puts back what the step removed where it added; redo the other way round.
    const QString &now = undo ? step->Added : step->Removed;
    const QString &then = undo ? step->Removed : step->Added;
    return TMemo::TRequest {TMemoDoor::Undo,
                            {std::size_t(step->At), std::size_t(step->At + now.size())},
                            std::u16string(ToU16(then))};
}

void QtMemo::Undo()
{
    Step(true);
}

void QtMemo::Redo()
{
    Step(false);
}

void QtMemo::Step(bool undo)
{
    const std::optional<TMemo::TRequest> request = StepRequest(undo);
    if (!request)
        return;
    const std::optional<TMemo::TDecision> answer = m_memo.Ask(*request);
    if (!answer)
        return;
    const QScopedValueRollback changing(m_changing, TMemoChange::Judged);
    QTextCursor cursor(document());
    cursor.setPosition(int(answer->Edit.Range.From));
    cursor.setPosition(int(answer->Edit.Range.To), QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdU16String(answer->Edit.Text));
    undo ? m_history.Undone() : m_history.Redone();
    setTextCursor(cursor);
    ensureCursorVisible();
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
    if (!isReadOnly()
        && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
        Step(event->matches(QKeySequence::Undo));
        event->accept();
        return;
    }
    if (!isReadOnly() && EditByKey(event)) {
        event->accept();
        return;
    }
    // Moves the cursor, copies or pastes (checked where the text arrives). Without its text, so
    // that Qt's text control types nothing the box did not take as typing.
    QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                   event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&bare);
    event->setAccepted(bare.isAccepted());
}

bool QtMemo::EditByKey(QKeyEvent *event)
{
    QtMemoKeys::Edit edit;
    if (!QtMemoKeys::EditOf(event, edit))
        return false;
    // What the key takes away (the selection, or what Qt's text control takes without one) and
    // what it types, from a caret or selection on whole characters.
    MakeSelectionWhole();
    QTextCursor range = textCursor();
    TMemoErase erase = TMemoErase::Selection;
    const bool selected = range.hasSelection();
    if (!selected) {
        switch (edit.removes) {
        case QtMemoKeys::Removes::Selection:
            break;
        case QtMemoKeys::Removes::PreviousCharacter:
            erase = TMemoErase::Backward;
            break;
        case QtMemoKeys::Removes::NextCharacter:
            erase = TMemoErase::Forward;
            break;
        case QtMemoKeys::Removes::PreviousWord:
            range.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
            break;
        case QtMemoKeys::Removes::NextWord:
            range.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
            break;
        case QtMemoKeys::Removes::EndOfLine:
            range.movePosition(range.atBlockEnd() ? QTextCursor::NextCharacter
                                                  : QTextCursor::EndOfBlock,
                               QTextCursor::KeepAnchor);
            break;
        case QtMemoKeys::Removes::Line:
            range.movePosition(QTextCursor::StartOfBlock);
            range.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            break;
        }
    }
    if (edit.cuts && !selected)
        return true;
    const TMemo::TRequest request {
        TMemoDoor::Key,
        {std::size_t(range.selectionStart()), std::size_t(range.selectionEnd())},
        std::u16string(ToU16(edit.types)),
        erase};
    const std::optional<TMemo::TDecision> answer = m_memo.Ask(request);
    if (!answer)
        return true;
    if (edit.cuts)
        QGuiApplication::clipboard()->setMimeData(SelectionData());
    Apply(*answer, !selected && edit.typing);
    return true;
}

void QtMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // What Qt is left to do: show the text being composed, which is not yet in the box.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    if (commit.isEmpty() && event->replacementLength() == 0) {
        // Qt's text control takes the selection away as a composition starts; that is an edit
        // too.
        const QTextCursor cursor = textCursor();
        const QTextLayout *layout = cursor.block().layout();
        if (cursor.hasSelection() && layout && event->preeditString() != layout->preeditAreaText()
            && !Make({TMemoDoor::InputMethod,
                      {std::size_t(cursor.selectionStart()), std::size_t(cursor.selectionEnd())},
                      {}})) {
            QTextCursor caret = cursor;
            caret.clearSelection();
            setTextCursor(caret);
        }
        QPlainTextEdit::inputMethodEvent(&composing);
        return;
    }
    MakeSelectionWhole();
    if (!Make(QtMemoInput::Commit(*this, *event))) {
        QTextCursor caret = textCursor();
        caret.clearSelection();
        setTextCursor(caret);
    }
    QPlainTextEdit::inputMethodEvent(&composing);
}

void QtMemo::mousePressEvent(QMouseEvent *event)
{
    if (m_drag.Press(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void QtMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag.Move(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void QtMemo::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag.Release(event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void QtMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QtMemoMenu::Create(*this, event->pos())->popup(event->globalPos());
}

void QtMemo::dropEvent(QDropEvent *event)
{
    // Qt's own drop would take moved text away before asking whether it may go in, and insert the
    // richest format offered; the drop is made by the box's gate instead.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave); // clears Qt's marker of the drop point
    m_drag.Drop(event);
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

QMimeData *QtMemo::createMimeDataFromSelection() const
{
    // Copy, cut and the drag carry whole characters, never half of one.
    const QTextCursor cursor = textCursor();
    const LineRule::TSpan whole = m_memo.WholeSelection(cursor.anchor(), cursor.position());
    QTextCursor range(document());
    range.setPosition(int(whole.From));
    range.setPosition(int(whole.To), QTextCursor::KeepAnchor);
    auto *data = new QMimeData;
    data->setText(range.selection().toPlainText());
    return data;
}

QMimeData *QtMemo::SelectionData() const
{
    return createMimeDataFromSelection();
}
