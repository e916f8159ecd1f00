#include "tmemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace {

// The characters that end a line in the box; a line separator (U+2028) breaks only the display.
bool EndsLine(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Long lines wrap at word boundaries, and a word longer than the box is broken anywhere.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // An edit the checks before it do not see (the context menu's cut and delete, a drag that
    // moves text) is taken back after it.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { UndoOverlongEdit(from, removed, added); });
}

void TMemo::Append(const QString &text)
{
    QScrollBar *scrollBar = verticalScrollBar();
    const bool showingEnd = scrollBar->value() == scrollBar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    const QScopedValueRollback appending(m_appending, true);
    end.insertText(text);
    if (showingEnd)
        scrollBar->setValue(scrollBar->maximum());
}

qsizetype TMemo::LongestLineAfter(const QTextCursor &range, const QString &text) const
{
    const QTextBlock first = document()->findBlock(range.selectionStart());
    const QTextBlock last = document()->findBlock(range.selectionEnd());
    const qsizetype before = range.selectionStart() - first.position();
    const qsizetype after = last.position() + last.length() - 1 - range.selectionEnd();

    qsizetype lineStart = 0;
    qsizetype firstLine = -1;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!EndsLine(text[i]))
            continue;
        if (firstLine < 0)
            firstLine = i;
        else
            longest = std::max(longest, i - lineStart);
        lineStart = i + 1;
    }
    const qsizetype lastLine = text.size() - lineStart;
    if (firstLine < 0)
        return before + lastLine + after;
    return std::max({before + firstLine, longest, lastLine + after});
}

void TMemo::RefuseLine(qsizetype length)
{
    QApplication::beep();
    const QString message = tr("Lines in this box hold at most %L1 characters; this would make one "
                               "of %L2. Nothing was changed.")
                                .arg(MaxLineLength)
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

qsizetype TMemo::OverlongLineAfter(const QTextCursor &range, const QString &text) const
{
    const qsizetype length = LongestLineAfter(range, text);
    // A line the program wrote longer than the limit can still be shortened.
    if (length <= MaxLineLength || length <= LongestLineAfter(range, range.selectedText()))
        return 0;
    return length;
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    // Qt moves the focus on Tab before the key reaches here; it arrives only when no other control
    // can take the focus, and must not be typed in then either.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && tabChangesFocus()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }

    // Deleting a line break joins two lines; typing lengthens one.
    QTextCursor range = textCursor();
    QString typed = event->text();
    const bool backward = event->key() == Qt::Key_Backspace;
    const bool forward
        = event->key() == Qt::Key_Delete || event->matches(QKeySequence::DeleteEndOfLine);
    if (backward || forward || event->matches(QKeySequence::Cut)) {
        typed.clear();
        if (!range.hasSelection() && backward && range.atBlockStart())
            range.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        if (!range.hasSelection() && forward && range.atBlockEnd())
            range.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    } else if (typed.isEmpty() || !typed.front().isPrint()) {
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

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()
        && OverlongLineAfter(textCursor(), event->commitString()) > 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    // A paste or a drop: the whole text, or nothing of it.
    const qsizetype length
        = source->hasText() ? OverlongLineAfter(textCursor(), source->text()) : 0;
    if (length > 0) {
        RefuseLine(length);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::UndoOverlongEdit(int from, int removed, int added)
{
    const bool joinedLines = document()->blockCount() < m_lineCount;
    m_lineCount = document()->blockCount();
    // Only the user's edits can be undone: a program's writing is not checked. An edit that
    // neither added text nor joined lines made no line longer.
    if (m_appending || !document()->isUndoAvailable() || (added <= removed && !joinedLines))
        return;
    for (QTextBlock block = document()->findBlock(from);
         block.isValid() && block.position() <= from + added; block = block.next()) {
        const qsizetype length = block.length() - 1;
        if (length > MaxLineLength) {
            // Not while the document is still telling of the change.
            QTimer::singleShot(0, this, [this, length] {
                document()->undo();
                RefuseLine(length);
            });
            return;
        }
    }
}
