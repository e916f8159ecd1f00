#include "layout.h"
#include "controlkinds.h"
#include "exception.h"
#include "layoutvalue.h"

#include <algorithm>
#include <functional>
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

TAllowed Control(const TControlKind &kind)
{
    TAllowed control;
    for (const TControlProperty &property : kind.Properties)
        control.Properties.push_back(property.Name);
    for (const TControlEvent &event : kind.Events)
        control.Events.push_back(event.Name);
    return control;
}

bool Contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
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
        const std::function<void(const std::string &property, const TLayoutValue &value)> &apply);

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
        return;
    }
    ReadProperties(widget, form.Name, *kind, Window(), form.Events,
                   [&](const std::string &property, const TLayoutValue &value) {
                       if (property == "geometry") {
                           form.Bounds = value.Rect();
                           form.HasBounds = true;
                       } else if (property == "windowTitle") {
                           form.Caption = value.Text("string");
                       }
                   });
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
    ReadProperties(widget, control.Name, control.Kind, Control(*controlKind), control.Events,
                   [&](const std::string &property, const TLayoutValue &value) {
                       controlKind->FindProperty(property)->Read(value, control);
                   });
    for (const TXmlElement &element : widget.Children) {
        if (element.Name == "widget" || element.Name == "layout")
            m_errors.push_back(control.Name + " holds controls of its own, which is not supported");
    }
    form.Controls.push_back(std::move(control));
}

void TReader::ReadProperties(
    const TXmlElement &widget, const std::string &name, const std::string &kind,
    const TAllowed &allowed, std::vector<TEventBinding> &events,
    const std::function<void(const std::string &property, const TLayoutValue &value)> &apply)
{
    for (const TXmlElement &element : widget.Children) {
        if (element.Name != "property")
            continue;
        const std::string *property = element.Attribute("name");
        if (!property || element.Children.size() != 1) {
            m_errors.push_back(name + " has a property without a name or a value");
            continue;
        }
        const TXmlElement &value = element.Children.front();
        if (property->starts_with("On")) {
            if (!Contains(allowed.Events, *property))
                m_errors.push_back(name + " has no event " + *property);
            else
                events.push_back(
                    {*property, TLayoutValue(value, name, *property, m_errors).Text("cstring")});
        } else if (!Contains(allowed.Properties, *property)) {
            m_errors.push_back(name + " (" + kind + ") has no property " + *property);
        } else {
            apply(*property, TLayoutValue(value, name, *property, m_errors));
        }
    }
}

} // namespace

TFormLayout ReadFormLayout(const TXmlElement &ui)
{
    // Each call has a reader of its own, so messages from one layout can't carry over to the next.
    return TReader().Read(ui);
}
