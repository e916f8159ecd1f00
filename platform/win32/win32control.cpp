#include "win32control.h"
#include "exception.h"

HWND Win32Control::CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                               const TControlLayout &layout, const wchar_t *text, void *self)
{
    HWND window
        = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                          layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Width,
                          layout.Bounds.Height, parent, nullptr, GetModuleHandleW(nullptr), self);
    if (!window)
        throw Exception("Windows made no window for it (error " + std::to_string(GetLastError())
                        + ")");
    return window;
}
