#ifndef QTMEMOINPUT_H
#define QTMEMOINPUT_H

#include "tmemo.h"

class QInputMethodEvent;
class QPlainTextEdit;

// What an input method's commit does to the text box, as one request of the core.
namespace QtMemoInput {

// Qt's text control would take the selection away, then replace the range given relative to the
// caret (an input method deleting around it gives no text) by the committed text: this is that
// as one edit of the text as it is, which keeps whatever lies between the two. The selection must
// be on whole characters.
TMemo::TRequest Commit(const QPlainTextEdit &box, const QInputMethodEvent &event);

} // namespace QtMemoInput

#endif // QTMEMOINPUT_H
