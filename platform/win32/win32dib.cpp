/*
 * Makes a pixel buffer that GDI can also draw into: the bitmap first, then the DC it is selected
 * into.
 */
#include "win32dib.h"

Win32Dib::Win32Dib(int width, int height) : m_width(width), m_height(height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    // Rows of 32-bit pixels need no padding, so pixel (x, y) is Bits()[y * width + x].
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (!m_bitmap)
        return;
    m_dc = CreateCompatibleDC(nullptr);
    m_selected.emplace(m_dc, m_bitmap);
}

Win32Dib::~Win32Dib()
{
    // The bitmap leaves the DC before either goes.
    m_selected.reset();
    if (m_dc)
        DeleteDC(m_dc);
    if (m_bitmap)
        DeleteObject(m_bitmap);
}
