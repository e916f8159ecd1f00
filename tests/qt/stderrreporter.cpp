// Linked into a program built for a test: failures are written to stderr instead of being shown in
// a dialog that nobody would answer.

#include "failurereport.h"

#include <cstdio>

namespace {

const bool installed = [] {
    OnFailure() = [](const std::string &message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return true;
}();

} // namespace
