#ifndef LAYOUT_H
#define LAYOUT_H

#include "xmlelement.h"

#include <string>
#include <utility>
#include <vector>

struct TRect
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TRect &) const = default;
};

// An event of a window or control bound to the window's handler of that name.
struct TEventBinding
{
    std::string Event;
    std::string Handler;

    bool operator==(const TEventBinding &) const = default;
};

// One control of a window's layout.
struct TControlLayout
{
    std::string Kind; // the name of one of ControlKinds() (controlkinds.h)
    std::string Name;
    TRect Bounds;
    std::string Caption;
    // What a screen reader says of the control.
    std::string AccessibleName;
    std::string AccessibleDescription;
    std::vector<TEventBinding> Events;
    // Settings of a text box.
    bool VerticalScrollBar = true;
    bool HorizontalScrollBar = true;
    bool WordWrap = true;
    bool TabChangesFocus = false;
};

// A window's layout: where it stands, the size of its client area, its caption, its controls in
// the order given, and the bindings of its events.
struct TFormLayout
{
    std::string ClassName;
    std::string Name;
    TRect Bounds;
    bool HasBounds = false;
    std::string Caption;
    std::vector<TEventBinding> Events;
    std::vector<TControlLayout> Controls;
    // The controls that take the focus with Tab, in order; empty: in the order of the controls.
    std::vector<std::string> TabOrder;
};

// Reads a window's layout from a Qt Designer file (its root element <ui>). Only the text of
// elements without children counts, exactly as written; between children it is the file's
// indentation and is not read. Anything the layout
// holds that the layer cannot honour is an error, never skipped: the window's kind, a control of
// an unknown kind, a property or an event that the window or control does not have, a control
// inside a control, arranged layouts and signal connections. A geometry's x, y, width and height
// are each a whole number written as an optional sign ("+" or "-") and decimal digits, nothing
// else (no space, fraction or exponent), from INT_MIN to INT_MAX; width and height are not
// negative. Throws Exception with every error found, each naming the window or control, joined by
// "; ".
TFormLayout ReadFormLayout(const TXmlElement &ui);

#endif // LAYOUT_H
