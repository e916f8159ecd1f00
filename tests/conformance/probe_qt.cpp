// The Qt widget set's runner: what the rows look at, read from Qt's widgets.

#include "desktopprobe.h"
#include "qtnative.h"
#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

namespace {

QWidget *Window(const TForm &form)
{
    return Native(&form);
}

} // namespace

TRect DesktopProbe::Placement(const TForm &form)
{
    const QWidget *window = Window(form);
    // The position is that of the outer frame, but width and height are the widget's own and leave
    // the frame out, which gives the mixed rectangle Placement promises.
    return {window->frameGeometry().x(), window->frameGeometry().y(), window->width(),
            window->height()};
}

bool DesktopProbe::IsActive(const TForm &form)
{
    // The desktop's active window. (QApplication's own can stay empty after a window hides and
    // shows again on the offscreen platform, whose window then still has the focus.)
    const QWidget *window = Window(form);
    // windowHandle is null until the widget has a native window. Without the first test, null
    // would equal null whenever no window has the focus, and such a form would count as active.
    return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
}

TWSControl *DesktopProbe::TabFrom(TWSControl &control)
{
    QWidget *widget = Native(control);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_Tab);
    // Asks the window, not the widget, since Tab may have moved the focus to another child. With
    // no focus widget the cast gives nullptr.
    return dynamic_cast<TWSControl *>(widget->window()->focusWidget());
}

std::string DesktopProbe::LabelText(const TLabel &label)
{
    return Native(&label)->text().toStdString();
}

namespace {

QtMemo *Box(const TMemo &memo)
{
    return Native(&memo);
}

void Key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

void DesktopProbe::SetMemoText(TMemo &memo, const std::u16string &text)
{
    // Setting the text empties the undo history too.
    Box(memo)->SetText(QString::fromStdU16String(text));
}

void DesktopProbe::SelectInMemo(TMemo &memo, std::size_t from, std::size_t to)
{
    QTextCursor cursor(Box(memo)->document());
    // The first call moves anchor and caret together, the second only the caret, so equal
    // positions make a bare caret. Qt counts a paragraph break as one position, like the line feed
    // in the caller's text.
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    Box(memo)->setTextCursor(cursor);
}

bool DesktopProbe::HasMemoDoor(MemoDoor door, std::string &whyNot)
{
    switch (door) {
    case MemoDoor::UniChar:
        whyNot = "only Windows has WM_UNICHAR";
        return false;
    default:
        return true;
    }
}

void DesktopProbe::EnterMemo(TMemo &memo, MemoDoor door, const std::u16string &input)
{
    QtMemo *box = Box(memo);
    box->setFocus();
    const QString text = QString::fromStdU16String(input);
    // One key for each character, as a keyboard sends it; a line feed is Return.
    const auto type = [&] {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n') {
                Key(box, Qt::Key_Return);
                continue;
            }
            // A surrogate pair goes out as one key press: for U+1F600 the length is 2, mid takes
            // both units, and i skips one extra unit below. A lone surrogate is sent by itself.
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(box, &press);
            i += length - 1;
        }
    };
    switch (door) {
    case MemoDoor::Type:
        type();
        break;
    case MemoDoor::Backspace:
        Key(box, Qt::Key_Backspace);
        break;
    case MemoDoor::Delete:
    case MemoDoor::Clear:
        // With a selection, Delete removes just that, so the same key serves for Clear.
        Key(box, Qt::Key_Delete);
        break;
    case MemoDoor::CtrlDelete:
        Key(box, Qt::Key_Delete, Qt::ControlModifier);
        break;
    case MemoDoor::ShiftDelete:
        Key(box, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case MemoDoor::Paste:
        // The shortcut makes the box fetch its text from the clipboard, which must be filled
        // first.
        QGuiApplication::clipboard()->setText(text);
        Key(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case MemoDoor::Cut:
        Key(box, Qt::Key_X, Qt::ControlModifier);
        break;
    case MemoDoor::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QApplication::sendEvent(box, &commit);
        break;
    }
    case MemoDoor::Drop: {
        // Another program's text dropped where the caret stands.
        QMimeData data;
        // The three events below only point to data, so it has to outlive them.
        data.setText(text);
        // cursorRect is in viewport coordinates and the events go to the viewport, so the point
        // needs no mapping.
        const QPoint at = box->cursorRect().center();
        // A drag enters and moves before it drops, so the events keep that order.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
        break;
    }
    case MemoDoor::AssistiveInsert: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        QAccessibleEditableTextInterface *editable
            = accessible ? accessible->editableTextInterface() : nullptr;
        // Either interface can be null; nothing is inserted then.
        if (editable)
            editable->insertText(box->textCursor().position(), text);
        break;
    }
    case MemoDoor::Undo:
        type();
        Key(box, Qt::Key_Z, Qt::ControlModifier);
        break;
    case MemoDoor::UniChar:
        break;
    }
}

bool DesktopProbe::RefusalShown(const TMemo &memo)
{
    const QList<QMessageBox *> messages = Box(memo)->window()->findChildren<QMessageBox *>();
    return std::any_of(messages.begin(), messages.end(),
                       [](const QMessageBox *message) { return message->isVisible(); });
}

void DesktopProbe::DismissRefusal(const TMemo &memo)
{
    for (QMessageBox *message : Box(memo)->window()->findChildren<QMessageBox *>())
        message->close();
}
