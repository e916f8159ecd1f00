#include "standinwidgetset.h"

// The core's tests run on the stand-in.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &, char **)
{
    return std::make_unique<StandInWidgetSet>();
}
