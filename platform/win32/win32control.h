#ifndef WIN32CONTROL_H
#define WIN32CONTROL_H

#include "formlayout.h"
#include "win32windowobject.h"

#include <windows.h>

// A control's native window, as its window and the tab order know it (Win32WindowObject::From).
// It keeps the layout's bounds, in pixels at 96 dpi, and stands at them times its window's scale.
class Win32Control : public Win32WindowObject
{
public:
    HWND Window() const { return m_window; }

    // Puts the control at its layout's place and size at dpi, in font (the windows' font at dpi).
    virtual void Rescale(UINT dpi, HFONT font);
    // A notification the control sent its window (WM_COMMAND's code); none is needed by default.
    virtual void Notified(WORD) { }

    // Destroys window without hiding it first. The program's windows and their controls go only
    // together, at its end: hiding each control would make its window repaint what it uncovers,
    // and hiding a top-level window makes the desktop confirm it, for which Wine waits up to 2 s
    // when no window manager answers.
    static void DestroyWithoutHiding(HWND window);
    UINT Dpi() const override { return m_dpi; }
    const TRect &LayoutBounds() const { return m_layoutBounds; }

protected:
    // A child window of parent (one of the program's windows) at the layout's place and size,
    // scaled as parent is, attached to this control. For a class of the program's own, the
    // control handles its messages from its creation on (Win32WindowObject::WindowProc).
    HWND CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                     const TControlLayout &layout, const wchar_t *text);

private:
    TRect m_layoutBounds;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
};

#endif // WIN32CONTROL_H
