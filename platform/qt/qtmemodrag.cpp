#include "qtmemodrag.h"
#include "qtmemo.h"
#include "qtstrings.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace {

QtMemoDrag::Runner &DragRunner()
{
    static QtMemoDrag::Runner runner;
    return runner;
}

} // namespace

void QtMemoDrag::SetRunner(Runner runner)
{
    DragRunner() = std::move(runner);
}

bool QtMemoDrag::Press(const QMouseEvent *event)
{
    // Any press on the selection that Qt would take for the start of its own drag: the left
    // button without Shift, from the selection's start to its end, the right half of its last
    // character included.
    m_pressed.reset();
    const QTextCursor cursor = m_box.textCursor();
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier)
        || !cursor.hasSelection())
        return false;
    const int at = m_box.cursorForPosition(event->position().toPoint()).position();
    if (at < cursor.selectionStart() || at > cursor.selectionEnd())
        return false;
    m_pressed = event->position().toPoint();
    return true;
}

bool QtMemoDrag::Move(const QMouseEvent *event)
{
    if (!m_pressed)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_pressed.reset();
        return true;
    }
    if ((event->position().toPoint() - *m_pressed).manhattanLength()
        > QApplication::startDragDistance()) {
        m_pressed.reset();
        Start();
    }
    return true;
}

bool QtMemoDrag::Release(const QMouseEvent *event)
{
    if (!m_pressed)
        return false;
    // A click on the selection that started no drag puts the caret there.
    m_pressed.reset();
    m_box.setTextCursor(m_box.cursorForPosition(event->position().toPoint()));
    return true;
}

void QtMemoDrag::Start()
{
    // The drag carries the selection as it is now (keys may have changed it since the button went
    // down), on whole characters. It offers a move only where taking its text away is allowed.
    m_box.MakeSelectionWhole();
    const QTextCursor cursor = m_box.textCursor();
    if (!cursor.hasSelection())
        return;
    const TMemo::TCarried carried {
        {std::size_t(cursor.selectionStart()), std::size_t(cursor.selectionEnd())},
        std::u16string(ToU16(cursor.selectedText()))};
    TMemo &memo = m_box.Memo();
    const bool mayMove = memo.Judge({TMemoDoor::DragOut, {}, {}, {}, &carried}).Allowed();
    auto *drag = new QDrag(m_box.viewport());
    drag->setMimeData(m_box.SelectionData());
    const Qt::DropActions offered = mayMove ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    m_carried = carried;
    m_offersMove = mayMove;
    m_droppedInside = false;
    Qt::DropAction action;
    if (DragRunner()) {
        action = DragRunner()(drag, offered);
        drag->deleteLater();
    } else {
        // Qt lets go of the drag once it is done.
        action = drag->exec(offered, mayMove ? Qt::MoveAction : Qt::CopyAction);
    }
    m_carried.reset();
    // A drop into the box itself made its edit there; a move into another program takes away
    // what the drag carried, where it is still there unchanged (else it was a copy). A drag the
    // user turned into a copy takes nothing.
    if (m_droppedInside || action != Qt::MoveAction || !mayMove)
        return;
    m_box.Make({TMemoDoor::DragOut, {}, {}, {}, &carried});
}

void QtMemoDrag::Drop(QDropEvent *event)
{
    // The box's own drag that may not take its text away offers only a copy, which the box itself
    // does not take either: the drag's text is already there.
    if (m_carried && !m_offersMove) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const QString text = event->mimeData()->text();
    const std::size_t at = m_box.cursorForPosition(event->position().toPoint()).position();
    // Only the box's own drag moves what it carried, and only while the user asks for a move;
    // another program's drop only brings text.
    const bool move = m_carried && event->dropAction() == Qt::MoveAction;
    if (text.isEmpty()
        || !m_box.Make({move ? TMemoDoor::Move : TMemoDoor::Drop,
                        {at, at},
                        std::u16string(ToU16(text)),
                        TMemoErase::Selection,
                        move ? &*m_carried : nullptr})) {
        // Tells the source that nothing was taken.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    // The source learns whether its text was moved: the box's own drag that became a copy keeps
    // its text; another program's text is only ever copied in.
    if (m_carried) {
        m_droppedInside = true;
        event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}
