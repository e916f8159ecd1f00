#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

// The core's tests are a program on the headless widget set, whose CreateWidgetSet starts it for
// the application object made from a command line.
