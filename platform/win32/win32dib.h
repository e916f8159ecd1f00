#ifndef WIN32DIB_H
#define WIN32DIB_H

#include "win32selected.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// A top-down 32-bit DIB section selected into a memory DC of its own: pixels in memory, row after
// row from the top, each 0xAARRGGBB as the core's surfaces hold them. Where Windows has no memory
// for it, it is not Valid().
class Win32Dib
{
public:
    Win32Dib(int width, int height);
    ~Win32Dib();

    Win32Dib(const Win32Dib &) = delete;
    Win32Dib &operator=(const Win32Dib &) = delete;

    bool Valid() const { return m_bitmap != nullptr; }
    HDC Dc() const { return m_dc; }
    std::uint32_t *Bits() const { return static_cast<std::uint32_t *>(m_bits); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    std::optional<Win32Selected> m_selected;
    void *m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

#endif // WIN32DIB_H
