#ifndef QTREACHABLE_H
#define QTREACHABLE_H

#include <QPoint>

class QWidget;

// Where the top-level window stands for its frame's top-left to be at layoutPosition, in Qt's
// pixels, or nearest to it with the title bar on the desktop (the core's rule), reckoned in the
// device's pixels: Qt's pixels are scale device pixels each, and Qt rounds each screen's size
// and each frame edge to them (a 1280-pixel screen at scale 3 is 427 of them, a 1-pixel edge
// none), which would put a frame up to a few device pixels past a screen's edge, and the screens
// at other scales than 1 do not meet in Qt's pixels.
QPoint ReachableOnScreens(const QWidget &window, QPoint layoutPosition);

#endif // QTREACHABLE_H
