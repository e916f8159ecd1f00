#include "win32icons.h"
#include "win32dpi.h"

Win32Icons::~Win32Icons()
{
    for (const auto &[key, icon] : m_icons)
        if (icon)
            DestroyIcon(icon);
}

HICON Win32Icons::At(int metric, UINT dpi)
{
    const auto [place, made] = m_icons.try_emplace({metric, dpi}, nullptr);
    // One that could not be loaded is tried again next time.
    if (made || !place->second)
        place->second = Win32Dpi::Icon(L"MAINICON", metric, dpi);
    return place->second;
}
