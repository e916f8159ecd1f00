#ifndef QTREACHABLE_H
#define QTREACHABLE_H

#include "twidgetset.h"

#include <QPoint>

class QWidget;

// The frame position, in Qt's pixels, nearest to layoutPosition where the top-level window's title
// bar lies on the desktop (the core's rule: layoutPosition itself wherever it does). Reckoned in
// the device's pixels, as Qt's platform plugin has the screens and the frame: Qt rounds each
// screen's size and each frame edge to its own pixels (at scale 3 a 1280-pixel screen is 427 of
// them, a 1-pixel edge none), which put frames a device pixel past a screen's edge, and at scales
// other than 1 screens side by side do not meet in Qt's pixels.
QPoint ReachableOnScreens(const QWidget &window, QPoint layoutPosition);

// Where the top-level window stands now, in the device's pixels, with the screens' work areas.
TWSPlacement PlacementOnScreens(const QWidget &window);
// The frame position in Qt's pixels for one in the device's: the nearest of Qt's positions around
// it that leaves the frame no further left or up.
QPoint FramePositionFor(const QWidget &window, TPoint device);

#endif // QTREACHABLE_H
