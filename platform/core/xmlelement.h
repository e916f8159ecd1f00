#ifndef XMLELEMENT_H
#define XMLELEMENT_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One element of an XML document as the core's reader (xmlreader.h) hands it over, all in UTF-8,
// with entities and character references resolved.
struct TXmlElement
{
    // The local name, without a namespace prefix.
    std::string Name;
    // In the document's order; namespace declarations (xmlns, xmlns:...) are not attributes.
    std::vector<std::pair<std::string, std::string>> Attributes;
    // The element's own text and CDATA, joined, without its children's, exactly as written,
    // spaces and line breaks included ("<x> 47</x>" gives " 47"; the indentation between children
    // stays). What counts in it is the layout's rule (layout.h), not the reader's.
    std::string Text;
    // The child elements, in order; comments and processing instructions are left out.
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
