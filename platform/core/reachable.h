#ifndef REACHABLE_H
#define REACHABLE_H

#include "formlayout.h"
#include "tpoint.h"

#include <vector>

// A window whose title bar lies partly off the desktop (a small screen, or one scaled up) is one
// the user may never reach again, so its layout position gives way there, and only there. The
// desktop is the union of the monitors' work areas (without panels and docks), wherever the
// borders between monitors fall: a title bar (the frame's top titleHeight rows, at least one) that
// lies across a border, every point of it on one monitor or another, is reachable and stays.
// Otherwise the frame's top-left moves the least that puts the whole title bar on the desktop.
// A frame wider than the desktop holds at its height keeps as much of the title bar on it as can
// be, from its left end, where the window's menu is.
//
// frame is the frame at its layout's position; the result is where it stands. No work area: it
// stands as laid out.
TPoint ReachablePosition(const TRect &frame, int titleHeight, const std::vector<TRect> &workAreas);

#endif // REACHABLE_H
