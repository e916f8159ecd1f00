/*
 * Creates a control's child window at its layout bounds times its parent's scale, and places it
 * again when the scale changes. Both work from the stored 96-dpi bounds, never from the window's
 * current size, so rounding does not add up over repeated changes.
 */
#include "win32control.h"
#include "exception.h"
#include "win32dpi.h"

HWND Win32Control::CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                               const TControlLayout &layout, const wchar_t *text)
{
    // Bounds and scale are set before the window exists, since a class of the program's own gets
    // messages here while CreateWindowExW still runs.
    m_layoutBounds = layout.Bounds;
    m_dpi = DpiOf(parent);
    // Windows' own classes take no creation parameter; the program's own attach it.
    Win32WindowObject *self = this;
    const auto scaled = [this](int value) { return Win32Dpi::Scaled(value, m_dpi); };
    HWND window = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                  scaled(layout.Bounds.Left), scaled(layout.Bounds.Top),
                                  scaled(layout.Bounds.Width), scaled(layout.Bounds.Height), parent,
                                  nullptr, GetModuleHandleW(nullptr), self);
    if (!window)
        throw Exception("Windows made no window for it (error " + std::to_string(GetLastError())
                        + ")");
    Attach(window);
    return window;
}

void Win32Control::Rescale(UINT dpi, HFONT font)
{
    m_dpi = dpi;
    const auto scaled = [dpi](int value) { return Win32Dpi::Scaled(value, dpi); };
    // A width of 31 becomes 39 at 120 dpi (38.75 rounded) and exactly 31 again at 96.
    SetWindowPos(Window(), nullptr, scaled(m_layoutBounds.Left), scaled(m_layoutBounds.Top),
                 scaled(m_layoutBounds.Width), scaled(m_layoutBounds.Height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32Control::DestroyWithoutHiding(HWND window)
{
    // Clearing the style bit directly sends no hide, and DestroyWindow then finds nothing to hide.
    if (const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE); style & WS_VISIBLE)
        SetWindowLongPtrW(window, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
    DestroyWindow(window);
}
