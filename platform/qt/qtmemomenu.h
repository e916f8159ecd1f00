#ifndef QTMEMOMENU_H
#define QTMEMOMENU_H

class QMenu;
class QPoint;
class QtMemo;

// The text box's context menu: Qt's standard entries, each that edits doing so through the box's
// gate, and disabled where the core would refuse it.
namespace QtMemoMenu {

// The menu for a press at position, which deletes itself once closed.
QMenu *Create(QtMemo &box, const QPoint &position);

} // namespace QtMemoMenu

#endif // QTMEMOMENU_H
