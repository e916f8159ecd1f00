#include "twidgetset.h"
#include "xmlreader.h"

std::optional<TXmlElement> TWidgetSet::LoadLayout(const std::string &className)
{
    const std::optional<std::string> bytes = LayoutBytes(className);
    if (!bytes)
        return std::nullopt;
    return ReadXml(*bytes);
}
