#ifndef WIN32DPI_H
#define WIN32DPI_H

#include <windows.h>

// Sent to windows of a per-monitor aware program; older headers lack them.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

// Windows' display scaling as dots per inch: 96 is 100 %. Layouts are in pixels at 96 dpi, as on
// Linux; a window at another scale gets every position, size and font multiplied by dpi / 96.
// The calls that know a window's own scale came with Windows 10 and are looked up, not imported:
// where they are missing, the screen's scale (LOGPIXELSY) stands for every window's.
namespace Win32Dpi {

constexpr UINT Default = USER_DEFAULT_SCREEN_DPI;

// value at 96 dpi, in pixels at dpi.
inline int Scaled(int value, UINT dpi)
{
    return MulDiv(value, int(dpi), int(Default));
}

// The scale of the screen: the system's, which windows take until they are told otherwise.
UINT System();
// The scale window is shown at.
UINT OfWindow(HWND window);
// The frame around a client area at dpi (AdjustWindowRectEx for a scale other than the system's).
void AdjustFrame(RECT &rect, DWORD style, DWORD exStyle, UINT dpi);
// A system metric (an icon's side, ...) at dpi.
int Metric(int index, UINT dpi);
// The icon resource name at the size of a metric (SM_CXICON, SM_CXSMICON) at dpi, made from the
// nearest larger image; the caller destroys it. Null if it cannot be loaded.
HICON Icon(const wchar_t *name, int metric, UINT dpi);

} // namespace Win32Dpi

#endif // WIN32DPI_H
