#include "win32fonts.h"
#include "win32dpi.h"

Win32Fonts::~Win32Fonts()
{
    for (const auto &[dpi, font] : m_fonts)
        DeleteObject(font);
}

HFONT Win32Fonts::At(UINT dpi)
{
    if (!m_enabled)
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT &font = m_fonts[dpi];
    // A compact face, so that short captions fit small fixed-size labels: Tahoma at 10 pixels
    // fits "Label1" to "Label4" in 31 x 13, where Windows' 8-point message font (11 pixels) cuts
    // the last digit off. The same face, as many pixels larger as the scale makes the labels.
    if (!font)
        font = CreateFontW(-Win32Dpi::Scaled(10, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
