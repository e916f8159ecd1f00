#include "qtmemoinput.h"
#include "qtstrings.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

TMemo::TRequest QtMemoInput::Commit(const QPlainTextEdit &box, const QInputMethodEvent &event)
{
    const QTextCursor cursor = box.textCursor();
    QTextDocument *const document = box.document();
    const int selectionStart = cursor.selectionStart();
    const int selectionEnd = cursor.selectionEnd();
    const int last = document->characterCount() - 1;
    // A position relative to the caret, in the text as it is (with the selection still there).
    const auto inText = [&](int position) {
        position = position <= selectionStart ? position : position + selectionEnd - selectionStart;
        return qBound(0, position, last);
    };
    const int from = inText(selectionStart + event.replacementStart());
    const int to = std::max(
        from, inText(selectionStart + event.replacementStart() + event.replacementLength()));
    const auto between = [&](int start, int end) {
        QTextCursor range(document);
        range.setPosition(start);
        range.setPosition(end, QTextCursor::KeepAnchor);
        return range.selectedText();
    };
    TMemo::TRequest request;
    request.Door = TMemoDoor::InputMethod;
    QString text = event.commitString();
    if (to < selectionStart) {
        request.Selection = {std::size_t(from), std::size_t(selectionEnd)};
        text += between(to, selectionStart);
    } else if (from > selectionEnd) {
        request.Selection = {std::size_t(selectionStart), std::size_t(to)};
        text.prepend(between(selectionEnd, from));
    } else {
        request.Selection = {std::size_t(std::min(from, selectionStart)),
                             std::size_t(std::max(to, selectionEnd))};
    }
    request.Text = ToU16(text);
    return request;
}
