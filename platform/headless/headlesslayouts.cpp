#include "headlesslayouts.h"

#include <map>

namespace {

// Made on first use, since the layouts register while static objects are being made.
std::map<std::string, std::string> &Layouts()
{
    static std::map<std::string, std::string> layouts;
    return layouts;
}

} // namespace

bool EmbedHeadlessLayout(const char *className, const char *text)
{
    Layouts()[className] = text;
    return true;
}

const std::string *EmbeddedHeadlessLayout(const std::string &className)
{
    const auto layout = Layouts().find(className);
    return layout == Layouts().end() ? nullptr : &layout->second;
}
