#include "tmemo.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent) { }

void TMemo::Append(const QString &text)
{
    QScrollBar *scrollBar = verticalScrollBar();
    const bool showingEnd = scrollBar->value() == scrollBar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    if (showingEnd)
        scrollBar->setValue(scrollBar->maximum());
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
    QPlainTextEdit::keyPressEvent(event);
}
