/*
 * Builds TXmlElement trees from short nested calls, so that a test can describe a layout without
 * any XML text. E makes the bare element, Value and Property give it the shapes a layout uses, and
 * Geometry, Event and Widget are put together from these. Ui wraps the result in a whole document.
 */
#ifndef UIELEMENTS_H
#define UIELEMENTS_H

// Qt Designer layouts written as the elements an XML reader hands over.

#include "xmlelement.h"

#include <string>
#include <vector>

inline TXmlElement E(std::string name, std::vector<std::pair<std::string, std::string>> attributes,
                     std::vector<TXmlElement> children = {}, std::string text = {})
{
    // Text comes before children here, the reverse of the parameters.
    return {std::move(name), std::move(attributes), std::move(text), std::move(children)};
}

inline TXmlElement Value(std::string type, std::string text)
{
    return E(std::move(type), {}, {}, std::move(text));
}

inline TXmlElement Property(std::string name, TXmlElement value, bool standard = true)
{
    std::vector<std::pair<std::string, std::string>> attributes {{"name", std::move(name)}};
    // Only a property that is not standard carries stdset; a standard one has just its name.
    if (!standard)
        attributes.push_back({"stdset", "0"});
    return E("property", std::move(attributes), {std::move(value)});
}

// A geometry as written, whatever its numbers' text.
inline TXmlElement Geometry(std::string x, std::string y, std::string width, std::string height)
{
    return Property("geometry",
                    E("rect", {},
                      {Value("x", std::move(x)), Value("y", std::move(y)),
                       Value("width", std::move(width)), Value("height", std::move(height))}));
}

inline TXmlElement Geometry(int x, int y, int width, int height)
{
    // Numbers go through the text overload, so both give the same elements.
    return Geometry(std::to_string(x), std::to_string(y), std::to_string(width),
                    std::to_string(height));
}

inline TXmlElement Event(std::string event, std::string handler)
{
    // An event is a property that is not standard, with the handler as its cstring value.
    return Property(std::move(event), Value("cstring", std::move(handler)), false);
}

inline TXmlElement Widget(std::string kind, std::string name, std::vector<TXmlElement> inside)
{
    return E("widget", {{"class", std::move(kind)}, {"name", std::move(name)}}, std::move(inside));
}

// A window at (30, 40), 200 x 100, captioned "Probe", with what is given inside.
inline TXmlElement Ui(std::vector<TXmlElement> inside, std::vector<TXmlElement> more = {})
{
    std::vector<TXmlElement> window {Geometry(30, 40, 200, 100),
                                     Property("windowTitle", Value("string", "Probe"))};
    // What is given inside follows the window's own geometry and caption, within the same widget.
    window.insert(window.end(), inside.begin(), inside.end());
    std::vector<TXmlElement> ui {Value("class", "TProbe_Form"),
                                 Widget("QWidget", "Probe_Form", window)};
    // These elements go beside the window, as later children of the root, not into it.
    ui.insert(ui.end(), more.begin(), more.end());
    return E("ui", {{"version", "4.0"}}, ui);
}

#endif // UIELEMENTS_H
