#ifndef REACHABLE_H
#define REACHABLE_H

#include "formlayout.h"
#include "tpoint.h"

#include <vector>

// A screen as the desktop describes it: its whole area, and the area windows may use (without
// panels and docks).
struct TScreen
{
    TRect Whole;
    TRect Work;
};

// A window whose layout position leaves its title bar off every screen (a small screen, or one
// scaled up) is one the user can never reach again, so its position gives way there, and only
// there. The title bar (the frame's top titleHeight rows) is reachable on a screen when it lies
// within the screen's work area, across it whole or, when the frame is wider than the work area,
// from its left edge, where the window's menu is. Otherwise the frame's top-left moves the least
// that makes it so, on the screen the frame overlaps most, else the nearest one: the screen the
// user sees most of the window on.
//
// frame is the frame at its layout's position; the result is where it stands.
TPoint ReachablePosition(const TRect &frame, int titleHeight, const std::vector<TScreen> &screens);

#endif // REACHABLE_H
