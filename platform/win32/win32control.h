#ifndef WIN32CONTROL_H
#define WIN32CONTROL_H

#include "layout.h"

#include <windows.h>

// A control's native window, as its window and the tab order know it.
class Win32Control
{
public:
    virtual ~Win32Control() = default;
    virtual HWND Window() const = 0;

protected:
    // A child window of parent at the layout's place and size.
    static HWND CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                            const TControlLayout &layout, const wchar_t *text, void *self);
};

#endif // WIN32CONTROL_H
