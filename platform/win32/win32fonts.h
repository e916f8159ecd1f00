#ifndef WIN32FONTS_H
#define WIN32FONTS_H

#include <windows.h>

#include <map>

// The windows' font at each display scale it is asked for, made once per scale and kept until
// the widget set ends.
class Win32Fonts
{
public:
    Win32Fonts() = default;
    ~Win32Fonts();

    Win32Fonts(const Win32Fonts &) = delete;
    Win32Fonts &operator=(const Win32Fonts &) = delete;

    // From now on At() gives the program's face; until then, Windows' own.
    void Enable() { m_enabled = true; }
    HFONT At(UINT dpi);

private:
    bool m_enabled = false;
    std::map<UINT, HFONT> m_fonts;
};

#endif // WIN32FONTS_H
