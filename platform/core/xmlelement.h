#ifndef XMLELEMENT_H
#define XMLELEMENT_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One element of an XML document as a desktop's XML reader hands it over: its name, attributes,
// text and child elements, all in UTF-8.
struct TXmlElement
{
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::string Text;
    std::vector<TXmlElement> Children;

    // The value of the attribute, or nullptr.
    const std::string *Attribute(std::string_view name) const
    {
        for (const auto &[key, value] : Attributes) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
};

#endif // XMLELEMENT_H
