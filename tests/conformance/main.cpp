#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "tapplication.h"

// The rows run on the build's widget set, started as a program starts it.
int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    doctest::Context context(argc, argv);
    return context.run();
}
