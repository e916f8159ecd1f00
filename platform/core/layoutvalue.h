#ifndef LAYOUTVALUE_H
#define LAYOUTVALUE_H

#include "formlayout.h"
#include "xmlelement.h"

#include <string>
#include <string_view>
#include <vector>

// A property's value in a layout, read as one of the types Qt Designer writes. A value of another
// type, or out of range, adds its error to the reader's list and reads as the type's default, so
// that one reading of a layout reports all that is wrong with it.
class TLayoutValue
{
public:
    TLayoutValue(const TXmlElement &value, const std::string &owner, const std::string &property,
                 std::vector<std::string> &errors);

    // The text of a value of that type ("string", "enum", "cstring").
    std::string Text(std::string_view type) const;
    bool Bool() const;
    TRect Rect() const;
    // Whether a scroll bar shows, from Qt's scroll bar policy.
    bool ScrollBar() const;

private:
    const TXmlElement &m_value;
    const std::string &m_owner;
    const std::string &m_property;
    std::vector<std::string> &m_errors;
};

#endif // LAYOUTVALUE_H
