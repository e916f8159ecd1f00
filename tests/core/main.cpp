#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include "standinwidgetset.h"

// The core's tests are a program on the stand-in: the application object made from a command line
// runs on it.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &argc, char **argv)
{
    auto widgetSet = std::make_unique<StandInWidgetSet>();
    widgetSet->arguments.assign(argv, argv + argc);
    return widgetSet;
}
