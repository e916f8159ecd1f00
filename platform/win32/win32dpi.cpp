#include "win32dpi.h"
#include "win32dc.h"

namespace {

// A function of a loaded module that this Windows may lack, or null.
template<class F> F Function(const wchar_t *module, const char *name)
{
    HMODULE handle = GetModuleHandleW(module);
    return handle ? reinterpret_cast<F>(reinterpret_cast<void *>(GetProcAddress(handle, name)))
                  : nullptr;
}

template<class F> F User32(const char *name)
{
    return Function<F>(L"user32.dll", name);
}

UINT ScreenDpi()
{
    const Win32DC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    return dpi > 0 ? UINT(dpi) : Win32Dpi::Default;
}

} // namespace

UINT Win32Dpi::System()
{
    static const auto forSystem = User32<UINT(WINAPI *)()>("GetDpiForSystem");
    return forSystem ? forSystem() : ScreenDpi();
}

UINT Win32Dpi::OfWindow(HWND window)
{
    static const auto forWindow = User32<UINT(WINAPI *)(HWND)>("GetDpiForWindow");
    const UINT dpi = forWindow && window ? forWindow(window) : 0;
    return dpi ? dpi : System();
}

void Win32Dpi::AdjustFrame(RECT &rect, DWORD style, DWORD exStyle, UINT dpi)
{
    static const auto forDpi
        = User32<BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&rect, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int Win32Dpi::Metric(int index, UINT dpi)
{
    static const auto forDpi = User32<int(WINAPI *)(int, UINT)>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, dpi);
    // Older Windows give the metrics at the system's scale.
    return MulDiv(GetSystemMetrics(index), int(dpi), int(System()));
}

HICON Win32Dpi::Icon(const wchar_t *name, int metric, UINT dpi)
{
    const int side = Metric(metric, dpi);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Common controls 6 shrink the nearest larger image, sharper than LoadImage's pick of the
    // nearest; looked up, since the program also starts without them.
    static const auto scaleDown = Function<HRESULT(WINAPI *)(HINSTANCE, PCWSTR, int, int, HICON *)>(
        L"comctl32.dll", "LoadIconWithScaleDown");
    HICON icon = nullptr;
    if (scaleDown && SUCCEEDED(scaleDown(instance, name, side, side, &icon)) && icon)
        return icon;
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, side, side, 0));
}
