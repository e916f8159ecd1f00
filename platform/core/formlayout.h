#ifndef FORMLAYOUT_H
#define FORMLAYOUT_H

// A window's layout as the core holds it, once read (layout.h reads it; controlkinds.h makes its
// controls).

#include <string>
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

// Where a window stands and the size of its client area when its layout gives no geometry (or it
// has no layout): the size Qt Designer gives a new form, at the screen's top-left, which the
// placement rule moves onto the desktop where a panel lies there.
inline constexpr TRect DefaultFormBounds {0, 0, 400, 300};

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

#endif // FORMLAYOUT_H
