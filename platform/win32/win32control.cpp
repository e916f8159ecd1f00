#include "win32control.h"
#include "exception.h"
#include "win32dpi.h"
#include "win32form.h"

namespace {

constexpr wchar_t Property[] = L"Vorlix.Control";

} // namespace

Win32Control *Win32Control::Attached(HWND window)
{
    return static_cast<Win32Control *>(GetPropW(window, Property));
}

HWND Win32Control::CreateChild(const wchar_t *windowClass, DWORD style, DWORD exStyle, HWND parent,
                               const TControlLayout &layout, const wchar_t *text, void *self)
{
    m_layoutBounds = layout.Bounds;
    m_dpi = Win32Form::DpiOf(parent);
    const auto scaled = [this](int value) { return Win32Dpi::Scaled(value, m_dpi); };
    HWND window = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                  scaled(layout.Bounds.Left), scaled(layout.Bounds.Top),
                                  scaled(layout.Bounds.Width), scaled(layout.Bounds.Height), parent,
                                  nullptr, GetModuleHandleW(nullptr), self);
    if (!window)
        throw Exception("Windows made no window for it (error " + std::to_string(GetLastError())
                        + ")");
    // The property goes with the window when it is destroyed.
    SetPropW(window, Property, this);
    return window;
}

void Win32Control::Rescale(UINT dpi, HFONT font)
{
    m_dpi = dpi;
    const auto scaled = [dpi](int value) { return Win32Dpi::Scaled(value, dpi); };
    SetWindowPos(Window(), nullptr, scaled(m_layoutBounds.Left), scaled(m_layoutBounds.Top),
                 scaled(m_layoutBounds.Width), scaled(m_layoutBounds.Height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32Control::DestroyWithoutHiding(HWND window)
{
    if (const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE); style & WS_VISIBLE)
        SetWindowLongPtrW(window, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
    DestroyWindow(window);
}
