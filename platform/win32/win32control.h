#ifndef WIN32CONTROL_H
#define WIN32CONTROL_H

#include "layout.h"

#include <windows.h>

// A control's native window, as its window and the tab order know it. It keeps the layout's
// bounds, in pixels at 96 dpi, and stands at them times its window's scale.
class Win32Control
{
public:
    virtual ~Win32Control() = default;
    virtual HWND Window() const = 0;

    // The control of type T (any control by default) of a child window made by CreateChild, or
    // null: how a window finds the controls among its children, and how the procedures that
    // subclass Windows' own controls find theirs.
    template<class T = Win32Control> static T *FromWindow(HWND window)
    {
        return dynamic_cast<T *>(Attached(window));
    }

    // Puts the control at its layout's place and size at dpi, in font (the windows' font at dpi).
    virtual void Rescale(UINT dpi, HFONT font);

    // Destroys window without hiding it first. The program's windows and their controls go only
    // together, at its end: hiding each control would make its window repaint what it uncovers,
    // and hiding a top-level window makes the desktop confirm it, for which Wine waits up to 2 s
    // when no window manager answers.
    static void DestroyWithoutHiding(HWND window);
    UINT Dpi() const { return m_dpi; }
    const TRect &LayoutBounds() const { return m_layoutBounds; }

protected:
    // A child window of parent (one of the program's windows) at the layout's place and size,
    // scaled as parent is, attached to this control (FromWindow). self goes to CreateWindowExW,
    // for a class of the program's own (Win32WindowObject).
    HWND CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                     const TControlLayout &layout, const wchar_t *text, void *self);

private:
    // What CreateChild attached to window (one window property), or null.
    static Win32Control *Attached(HWND window);

    TRect m_layoutBounds;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
};

#endif // WIN32CONTROL_H
