#ifndef WIN32DC_H
#define WIN32DC_H

#include <windows.h>

// A window's device context (GetDC), released however the scope ends. Null where Windows gives
// none.
class Win32DC
{
public:
    // window null: the screen's.
    explicit Win32DC(HWND window) : m_window(window), m_dc(GetDC(window)) { }
    ~Win32DC()
    {
        if (m_dc)
            ReleaseDC(m_window, m_dc);
    }

    Win32DC(const Win32DC &) = delete;
    Win32DC &operator=(const Win32DC &) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

#endif // WIN32DC_H
