/*
 * Lets assistive tools read, select, scroll and edit a memo's text through Qt's text interfaces.
 * Nothing is cached here: each answer comes from the widget's current document and cursor. Offsets
 * are document positions from 0 to characterCount(), and those passed in are clamped to that range
 * before a cursor is placed. Selection and caret changes go straight to the widget, while the
 * three editing calls meet in replaceText(), which hands the edit to QtMemo::Replace() to be
 * decided and made.
 */
#include "qtmemoaccessible.h"
#include "qtaccessiblefactory.h"
#include "qtmemo.h"

#include <QTextCursor>

QtMemoAccessible::QtMemoAccessible(QtMemo *memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{
}

void QtMemoAccessible::InstallFactory()
{
    InstallAccessibleFactory<QtMemoAccessible, QtMemo>();
}

QtMemo *QtMemoAccessible::Memo() const
{
    // The cast holds because the constructor takes only a QtMemo.
    return static_cast<QtMemo *>(widget());
}

QAccessible::State QtMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Memo()->isReadOnly();
    state.readOnly = Memo()->isReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString QtMemoAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Memo()->toPlainText();
    return QAccessibleWidget::text(t);
}

void *QtMemoAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller gets an untyped pointer, so each cast must first pick the matching base: with
    // several bases their addresses can differ.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void QtMemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = Memo()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int QtMemoAccessible::selectionCount() const
{
    return Memo()->textCursor().hasSelection() ? 1 : 0;
}

void QtMemoAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has a single selection, so adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void QtMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = Memo()->textCursor();
    // Drops the anchor onto the caret, which stays where it was; textCursor() gives a copy, so it
    // must be set back.
    cursor.clearSelection();
    Memo()->setTextCursor(cursor);
}

void QtMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int last = characterCount();
    QTextCursor cursor = Memo()->textCursor();
    // The start becomes the anchor and the end the caret, so a start beyond the end selects
    // backwards.
    cursor.setPosition(qBound(0, startOffset, last));
    cursor.setPosition(qBound(0, endOffset, last), QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
}

int QtMemoAccessible::cursorPosition() const
{
    return Memo()->textCursor().position();
}

void QtMemoAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(qBound(0, position, characterCount()));
    Memo()->setTextCursor(cursor);
}

QString QtMemoAccessible::text(int startOffset, int endOffset) const
{
    const int last = characterCount();
    startOffset = qBound(0, startOffset, last);
    // A negative end means the end of the text; an end before the start gives an empty string.
    // With "abcde", (2, -1) gives "cde" and (4, 1) gives nothing.
    endOffset = endOffset < 0 ? last : qBound(startOffset, endOffset, last);
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    // Plain text with line feeds, as a screen reader expects, not paragraph separators.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

int QtMemoAccessible::characterCount() const
{
    // Qt counts the final paragraph separator too, so an empty document has 1 character; without
    // it the result is also the last valid cursor position.
    return Memo()->document()->characterCount() - 1;
}

QRect QtMemoAccessible::characterRect(int offset) const
{
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(qBound(0, offset, characterCount()));
    const QRect rect = Memo()->cursorRect(cursor);
    // On the screen, one character wide where there is one.
    const QFontMetrics metrics(Memo()->font());
    const QChar c = Memo()->document()->characterAt(cursor.position());
    // A character that is not printable, such as a tab, gets the width of the caret's rectangle.
    const int width = c.isPrint() ? metrics.horizontalAdvance(c) : rect.width();
    return QRect(Memo()->viewport()->mapToGlobal(rect.topLeft()), QSize(width, rect.height()));
}

int QtMemoAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inside = Memo()->viewport()->mapFromGlobal(point);
    if (!Memo()->viewport()->rect().contains(inside))
        return -1;
    // Inside the viewport the nearest text position is returned, even where the point lies beyond
    // a line's end.
    return Memo()->cursorForPosition(inside).position();
}

void QtMemoAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The caret goes to the text's start, and the view follows it.
    Q_UNUSED(endIndex);
    setCursorPosition(startIndex);
    Memo()->ensureCursorVisible();
}

QString QtMemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // Plain text: one run without attributes.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void QtMemoAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void QtMemoAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void QtMemoAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const int last = characterCount();
    // Offsets in reverse order are swapped, not collapsed: in a text of 10 characters, (50, 3)
    // becomes 10 and 3, and replaces 3 to 10. Equal offsets only insert.
    startOffset = qBound(0, startOffset, last);
    endOffset = qBound(0, endOffset, last);
    Memo()->Replace(TMemoDoor::AssistiveTool, qMin(startOffset, endOffset),
                    qMax(startOffset, endOffset), text);
}
