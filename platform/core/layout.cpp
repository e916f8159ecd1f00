/*
 * Turns the parsed XML of a Qt Designer window into a form layout, refusing whatever the layer
 * can't build instead of dropping it. Reading starts at the root, goes to the one window and then
 * to its controls, and both levels share one property reader that checks names against what is
 * allowed and hands the values to a callback. Most problems are collected while reading goes on
 * and are thrown together at the end, so a half-valid layout never reaches the caller.
 */
#include "layout.h"
#include "controlkinds.h"
#include "exception.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// What a window or control may have in its layout.
struct TAllowed
{
    std::vector<std::string> Properties;
    std::vector<std::string> Events;
};

const TAllowed &Window()
{
    static const TAllowed window {{"geometry", "windowTitle"}, {"OnCreate"}};
    return window;
}

// Takes the permitted names from the kind's table entry, so an event added there is accepted here
// without a change. A new property also needs a branch in ReadControl, or it would be accepted and
// then ignored.
TAllowed Control(const TControlKind &kind)
{
    TAllowed control {kind.Properties, {}};
    for (const TControlEvent &event : kind.Events)
        control.Events.push_back(event.Name);
    return control;
}

// A whole number as a layout writes it: an optional sign and decimal digits, nothing else (no
// space, fraction or exponent), within int's range; none otherwise. Taking the leading digits of
// "1.5" or "47 6" would build a window other than the one its layout shows.
std::optional<int> WholeNumber(std::string_view text)
{
    // Only one sign is skipped: "-12" leaves "12", while "+-5" leaves "-5", which the digit check
    // refuses.
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = text.substr(hasSign ? 1 : 0);
    if (digits.empty()
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars takes a minus sign, but not a plus.
    const char *first = text.front() == '+' ? digits.data() : text.data();
    int value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // Digits alone don't prove the number fits: "2147483648" passes the check above, but
    // from_chars reports it as out of range for a 32-bit int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool Contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Finds the first direct child of that name. The pointer leads into element and is valid only as
// long as element's children are.
const TXmlElement *Child(const TXmlElement &element, std::string_view name)
{
    for (const TXmlElement &child : element.Children) {
        if (child.Name == name)
            return &child;
    }
    return nullptr;
}

class TReader
{
public:
    TFormLayout Read(const TXmlElement &ui);

private:
    void ReadWindow(const TXmlElement &widget, TFormLayout &form);
    void ReadControl(const TXmlElement &widget, TFormLayout &form);
    // Reads the properties of an element of this kind, handing each value to apply.
    void ReadProperties(
        const TXmlElement &widget, const std::string &name, const std::string &kind,
        const TAllowed &allowed, std::vector<TEventBinding> &events,
        const std::function<void(const std::string &property, const TXmlElement &value)> &apply);
    std::string Text(const TXmlElement &value, const std::string &owner,
                     const std::string &property, std::string_view type);
    bool Bool(const TXmlElement &value, const std::string &owner, const std::string &property);
    TRect Rect(const TXmlElement &value, const std::string &owner);
    // Whether a scroll bar shows, from Qt's scroll bar policy.
    bool ScrollBar(const TXmlElement &value, const std::string &owner, const std::string &property);

    // Problems found so far, in reading order. Read throws if there are any, so the other methods
    // can return a placeholder value after adding one.
    std::vector<std::string> m_errors;
};

TFormLayout TReader::Read(const TXmlElement &ui)
{
    TFormLayout form;
    // A wrong root, like a missing window below, ends the reading at once, since nothing after it
    // could be read sensibly.
    if (ui.Name != "ui")
        throw Exception("it is not a Qt Designer layout (its root is <" + ui.Name + ">)");
    const TXmlElement *window = nullptr;
    for (const TXmlElement &element : ui.Children) {
        if (element.Name == "class") {
            form.ClassName = element.Text;
        } else if (element.Name == "widget" && !window) {
            // Only remembered here and read after the loop. A second top-level widget fails this
            // condition and ends up in the last branch as unsupported.
            window = &element;
        } else if (element.Name == "tabstops") {
            for (const TXmlElement &stop : element.Children)
                form.TabOrder.push_back(stop.Text);
        } else if (element.Name == "connections" || element.Name == "resources") {
            // Empty elements of these names are harmless and pass; only ones with content would
            // lose something.
            if (!element.Children.empty())
                m_errors.push_back("<" + element.Name + "> are not supported");
        } else if (element.Name != "customwidgets" && element.Name != "author"
                   && element.Name != "comment") {
            m_errors.push_back("<" + element.Name + "> is not supported");
        }
    }
    if (!window)
        throw Exception("it holds no window");
    ReadWindow(*window, form);
    // Has to follow ReadWindow, which fills form.Controls. A control that was refused is not in
    // that list, so a tab stop naming it adds a second message.
    for (const std::string &stop : form.TabOrder) {
        if (std::none_of(form.Controls.begin(), form.Controls.end(),
                         [&](const TControlLayout &control) { return control.Name == stop; }))
            m_errors.push_back("the tab order names " + stop + ", which is not a control");
    }
    // Joins the messages with "; ", so that one attempt shows all that was collected.
    if (!m_errors.empty()) {
        std::string message = m_errors.front();
        for (std::size_t i = 1; i < m_errors.size(); ++i)
            message += "; " + m_errors[i];
        throw Exception(message);
    }
    return form;
}

void TReader::ReadWindow(const TXmlElement &widget, TFormLayout &form)
{
    const std::string *kind = widget.Attribute("class");
    const std::string *name = widget.Attribute("name");
    form.Name = name ? *name : std::string();
    if (!kind || *kind != "QWidget") {
        m_errors.push_back("the window must be a QWidget, not " + (kind ? *kind : "nothing"));
        // The controls are not read in this case, so each tab stop is then reported as unknown
        // too.
        return;
    }
    ReadProperties(widget, form.Name, *kind, Window(), form.Events,
                   [&](const std::string &property, const TXmlElement &value) {
                       if (property == "geometry") {
                           form.Bounds = Rect(value, form.Name);
                           // Tells a window placed at zeros from one whose layout gives no
                           // geometry, as Bounds is all zeros in both cases.
                           form.HasBounds = true;
                       } else if (property == "windowTitle") {
                           form.Caption = Text(value, form.Name, property, "string");
                       }
                   });
    // Controls are added in document order, which is also the focus order when the layout names no
    // tab stops.
    for (const TXmlElement &element : widget.Children) {
        if (element.Name == "widget")
            ReadControl(element, form);
        else if (element.Name == "layout")
            m_errors.push_back(form.Name
                               + " arranges its controls with a layout, which is not "
                                 "supported: give each control its geometry");
    }
}

void TReader::ReadControl(const TXmlElement &widget, TFormLayout &form)
{
    TControlLayout control;
    const std::string *kind = widget.Attribute("class");
    const std::string *name = widget.Attribute("name");
    control.Kind = kind ? *kind : std::string();
    control.Name = name ? *name : std::string();
    // Checked before the kind, because the later messages identify the control by its name.
    if (control.Name.empty()) {
        m_errors.push_back("a control of kind " + control.Kind + " has no name");
        return;
    }
    const TControlKind *controlKind = FindControlKind(control.Kind);
    if (!controlKind) {
        m_errors.push_back("no control of kind " + control.Kind + " (" + control.Name
                           + ") can be made");
        return;
    }
    // The temporary list of allowed names lives until this call returns, and the callback, which
    // refers to the local control, is used only during it.
    ReadProperties(widget, control.Name, control.Kind, Control(*controlKind), control.Events,
                   [&](const std::string &property, const TXmlElement &value) {
                       // Properties not given keep the defaults of TControlLayout. For
                       // lineWrapMode, every value but NoWrap turns wrapping on.
                       if (property == "geometry")
                           control.Bounds = Rect(value, control.Name);
                       else if (property == "text")
                           control.Caption = Text(value, control.Name, property, "string");
                       else if (property == "accessibleName")
                           control.AccessibleName = Text(value, control.Name, property, "string");
                       else if (property == "accessibleDescription")
                           control.AccessibleDescription
                               = Text(value, control.Name, property, "string");
                       else if (property == "verticalScrollBarPolicy")
                           control.VerticalScrollBar = ScrollBar(value, control.Name, property);
                       else if (property == "horizontalScrollBarPolicy")
                           control.HorizontalScrollBar = ScrollBar(value, control.Name, property);
                       else if (property == "tabChangesFocus")
                           control.TabChangesFocus = Bool(value, control.Name, property);
                       else if (property == "lineWrapMode")
                           control.WordWrap = Text(value, control.Name, property, "enum")
                               != "QPlainTextEdit::NoWrap";
                   });
    // Nested widgets are reported and not descended into, since the layout holds its controls as
    // one flat list.
    for (const TXmlElement &element : widget.Children) {
        if (element.Name == "widget" || element.Name == "layout")
            m_errors.push_back(control.Name + " holds controls of its own, which is not supported");
    }
    form.Controls.push_back(std::move(control));
}

void TReader::ReadProperties(
    const TXmlElement &widget, const std::string &name, const std::string &kind,
    const TAllowed &allowed, std::vector<TEventBinding> &events,
    const std::function<void(const std::string &property, const TXmlElement &value)> &apply)
{
    for (const TXmlElement &element : widget.Children) {
        if (element.Name != "property")
            continue;
        const std::string *property = element.Attribute("name");
        // A property must have exactly one child element, whose tag names the type and whose text
        // is the value.
        if (!property || element.Children.size() != 1) {
            m_errors.push_back(name + " has a property without a name or a value");
            continue;
        }
        const TXmlElement &value = element.Children.front();
        // The prefix "On" marks an event binding: the value is the name of a handler, written as a
        // cstring. Such names never reach apply, so a setting can't have a name that starts this
        // way.
        if (property->starts_with("On")) {
            if (!Contains(allowed.Events, *property))
                m_errors.push_back(name + " has no event " + *property);
            else
                events.push_back({*property, Text(value, name, *property, "cstring")});
        } else if (!Contains(allowed.Properties, *property)) {
            m_errors.push_back(name + " (" + kind + ") has no property " + *property);
        } else {
            apply(*property, value);
        }
    }
}

std::string TReader::Text(const TXmlElement &value, const std::string &owner,
                          const std::string &property, std::string_view type)
{
    // A wrong type is recorded, yet the text is still returned, so that the caller can go on and
    // find further problems.
    if (value.Name != type)
        m_errors.push_back(owner + "'s " + property + " is not a " + std::string(type));
    return value.Text;
}

bool TReader::Bool(const TXmlElement &value, const std::string &owner, const std::string &property)
{
    const std::string text = Text(value, owner, property, "bool");
    // Only the exact lower-case words count; "True" or "1" is an error.
    if (text != "true" && text != "false")
        m_errors.push_back(owner + "'s " + property + " is neither true nor false");
    return text == "true";
}

TRect TReader::Rect(const TXmlElement &value, const std::string &owner)
{
    TRect rect;
    if (value.Name != "rect") {
        m_errors.push_back(owner + "'s geometry is not a rect");
        return rect;
    }
    // Pairs each tag with the member it fills, so one loop does the same checks for all four.
    const std::pair<const char *, int *> fields[]
        = {{"x", &rect.Left}, {"y", &rect.Top}, {"width", &rect.Width}, {"height", &rect.Height}};
    for (const auto &[field, target] : fields) {
        const TXmlElement *element = Child(value, field);
        if (!element) {
            m_errors.push_back(owner + "'s geometry has no " + field);
            // The member stays 0 and the loop goes on, so a rect lacking both x and y yields two
            // messages.
            continue;
        }
        const std::optional<int> number = WholeNumber(element->Text);
        if (!number) {
            m_errors.push_back(owner + "'s geometry: " + field + " \"" + element->Text
                               + "\" is not a whole number from "
                               + std::to_string(std::numeric_limits<int>::min()) + " to "
                               + std::to_string(std::numeric_limits<int>::max()));
        } else if (*number < 0 && (target == &rect.Width || target == &rect.Height)) {
            m_errors.push_back(owner + "'s geometry: " + field + " " + element->Text
                               + " is negative");
        } else {
            *target = *number;
        }
    }
    return rect;
}

bool TReader::ScrollBar(const TXmlElement &value, const std::string &owner,
                        const std::string &property)
{
    // Any policy but always-off counts as showing the bar, so "as needed" and "always on" give the
    // same result.
    return Text(value, owner, property, "enum") != "Qt::ScrollBarAlwaysOff";
}

} // namespace

TFormLayout ReadFormLayout(const TXmlElement &ui)
{
    // Each call has a reader of its own, so messages from one layout can't carry over to the next.
    return TReader().Read(ui);
}
