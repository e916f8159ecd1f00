#include "layoutvalue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

// A whole number as a layout writes it: an optional sign and decimal digits, nothing else (no
// space, fraction or exponent), within int's range; none otherwise. Taking the leading digits of
// "1.5" or "47 6" would build a window other than the one its layout shows.
std::optional<int> WholeNumber(std::string_view text)
{
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = text.substr(hasSign ? 1 : 0);
    if (digits.empty()
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars takes a minus sign, but not a plus.
    const char *first = text.front() == '+' ? digits.data() : text.data();
    int value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

const TXmlElement *Child(const TXmlElement &element, std::string_view name)
{
    for (const TXmlElement &child : element.Children) {
        if (child.Name == name)
            return &child;
    }
    return nullptr;
}

} // namespace

TLayoutValue::TLayoutValue(const TXmlElement &value, const std::string &owner,
                           const std::string &property, std::vector<std::string> &errors)
    : m_value(value), m_owner(owner), m_property(property), m_errors(errors)
{
}

std::string TLayoutValue::Text(std::string_view type) const
{
    if (m_value.Name != type)
        m_errors.push_back(m_owner + "'s " + m_property + " is not a " + std::string(type));
    return m_value.Text;
}

bool TLayoutValue::Bool() const
{
    const std::string text = Text("bool");
    if (text != "true" && text != "false")
        m_errors.push_back(m_owner + "'s " + m_property + " is neither true nor false");
    return text == "true";
}

TRect TLayoutValue::Rect() const
{
    TRect rect;
    if (m_value.Name != "rect") {
        m_errors.push_back(m_owner + "'s " + m_property + " is not a rect");
        return rect;
    }
    const std::pair<const char *, int *> fields[]
        = {{"x", &rect.Left}, {"y", &rect.Top}, {"width", &rect.Width}, {"height", &rect.Height}};
    for (const auto &[field, target] : fields) {
        const TXmlElement *element = Child(m_value, field);
        if (!element) {
            m_errors.push_back(m_owner + "'s " + m_property + " has no " + field);
            continue;
        }
        const std::optional<int> number = WholeNumber(element->Text);
        if (!number) {
            m_errors.push_back(m_owner + "'s " + m_property + ": " + field + " \"" + element->Text
                               + "\" is not a whole number from "
                               + std::to_string(std::numeric_limits<int>::min()) + " to "
                               + std::to_string(std::numeric_limits<int>::max()));
        } else if (*number < 0 && (target == &rect.Width || target == &rect.Height)) {
            m_errors.push_back(m_owner + "'s " + m_property + ": " + field + " " + element->Text
                               + " is negative");
        } else {
            *target = *number;
        }
    }
    return rect;
}

bool TLayoutValue::ScrollBar() const
{
    return Text("enum") != "Qt::ScrollBarAlwaysOff";
}
