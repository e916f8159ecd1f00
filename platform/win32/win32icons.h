#ifndef WIN32ICONS_H
#define WIN32ICONS_H

#include <windows.h>

#include <map>
#include <utility>

// The program's icon in the sizes of a window's own icons (SM_CXICON, SM_CXSMICON) at each
// display scale asked for: made once per size and scale, shared by the windows shown at it, and
// kept until the widget set ends.
class Win32Icons
{
public:
    Win32Icons() = default;
    ~Win32Icons();

    Win32Icons(const Win32Icons &) = delete;
    Win32Icons &operator=(const Win32Icons &) = delete;

    // The icon of metric's size at dpi (Win32Dpi::Icon); null if it cannot be loaded.
    HICON At(int metric, UINT dpi);

private:
    std::map<std::pair<int, UINT>, HICON> m_icons;
};

#endif // WIN32ICONS_H
