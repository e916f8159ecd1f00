#ifndef STANDINWIDGETSET_H
#define STANDINWIDGETSET_H

#include "headlessmemo.h"
#include "headlesswidgetset.h"

// The text box's tests name the widget set they run on as before: the headless one, whose text box
// keeps its text in HeadlessMemo::units.
struct StandInWidgetSet : HeadlessWidgetSet
{
    using Memo = HeadlessMemo;
};

#endif // STANDINWIDGETSET_H
