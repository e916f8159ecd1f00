#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "tapplication.h"

#include <string_view>

namespace {

// Whether doctest is asked only to list (its cases, suites or reporters), as CTest asks it once the
// program is built, to run each case as a test of its own: that needs no desktop.
bool ListsOnly(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        for (std::string_view prefix : {"--dt-", "--", "-dt-", "-"}) {
            if (arg.starts_with(prefix)) {
                arg.remove_prefix(prefix.size());
                break;
            }
        }
        if (arg.starts_with("list-") || arg == "ltc" || arg == "lts" || arg == "lr")
            return true;
    }
    return false;
}

} // namespace

// The rows run on the build's widget set, started as a program starts it.
int main(int argc, char **argv)
{
    if (ListsOnly(argc, argv))
        return doctest::Context(argc, argv).run();
    TApplication application(argc, argv);
    application.Initialize();
    doctest::Context context(argc, argv);
    return context.run();
}
