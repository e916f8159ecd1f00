#ifndef QTMEMODRAG_H
#define QTMEMODRAG_H

#include "tmemo.h"

#include <QPoint>
#include <Qt>

#include <functional>
#include <optional>

class QDrag;
class QDropEvent;
class QMouseEvent;
class QtMemo;

// The text box's own drag, which Qt's is not allowed to be: it carries the selection as the drag
// starts, offers a move only where taking that text away is allowed, and takes away, when dropped
// as a move in another program, exactly what it carried where it is still there unchanged.
class QtMemoDrag
{
public:
    explicit QtMemoDrag(QtMemo &box) : m_box(box) { }

    // The mouse on the box's viewport; true where the drag took the event.
    bool Press(const QMouseEvent *event);
    bool Move(const QMouseEvent *event);
    bool Release(const QMouseEvent *event);

    // Text dropped on the box: another program's, copied in, or the box's own drag's, moved or
    // copied as the drop says, as the core decides it, in one step of undo.
    void Drop(QDropEvent *event);

    // Runs a drag until it is dropped, and says how (QDrag::exec by default); tests replace it.
    using Runner = std::function<Qt::DropAction(QDrag *drag, Qt::DropActions offered)>;
    static void SetRunner(Runner runner);

private:
    void Start();

    QtMemo &m_box;
    // Where the button went down on the selection, which may start a drag.
    std::optional<QPoint> m_pressed;
    std::optional<TMemo::TCarried> m_carried;
    bool m_offersMove = false;
    bool m_droppedInside = false;
};

#endif // QTMEMODRAG_H
