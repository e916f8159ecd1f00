#ifndef WIN32SELECTED_H
#define WIN32SELECTED_H

#include <windows.h>

// A GDI object (font, bitmap, ...) selected into a device context for a scope: what it replaced
// goes back in when the scope ends, before either is released.
class Win32Selected
{
public:
    Win32Selected(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) { }
    ~Win32Selected()
    {
        if (m_previous && m_previous != HGDI_ERROR)
            SelectObject(m_dc, m_previous);
    }

    Win32Selected(const Win32Selected &) = delete;
    Win32Selected &operator=(const Win32Selected &) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

#endif // WIN32SELECTED_H
