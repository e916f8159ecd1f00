#include "headlessxmlwriter.h"

namespace {

// Escapes what would end a text or an attribute's value; line breaks and tabs in a value are
// written as references, since a reader turns literal ones into spaces.
void AppendEscaped(std::string &xml, const std::string &text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        case '"':
            xml += "&quot;";
            break;
        case '\n':
            xml += "&#10;";
            break;
        case '\r':
            xml += "&#13;";
            break;
        case '\t':
            xml += "&#9;";
            break;
        default:
            xml += c;
        }
    }
}

void Append(std::string &xml, const TXmlElement &element)
{
    xml += '<' + element.Name;
    for (const auto &[name, value] : element.Attributes) {
        xml += ' ' + name + "=\"";
        AppendEscaped(xml, value);
        xml += '"';
    }
    xml += '>';
    AppendEscaped(xml, element.Text);
    for (const TXmlElement &child : element.Children)
        Append(xml, child);
    xml += "</" + element.Name + '>';
}

} // namespace

std::string WriteXml(const TXmlElement &element)
{
    std::string xml;
    Append(xml, element);
    return xml;
}
