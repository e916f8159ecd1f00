#include "tcanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// a / b rounded down, and up, for b > 0.
int FloorDiv(int a, int b)
{
    return a / b - (a % b != 0 && a < 0);
}

int CeilDiv(int a, int b)
{
    return a / b + (a % b != 0 && a > 0);
}

} // namespace

void TCanvas::Attach(const TSurface &surface)
{
    m_surface = surface;
    const int scale = surface.Scale;
    m_reach = {FloorDiv(surface.Left, scale), FloorDiv(surface.Top, scale),
               CeilDiv(surface.Left + surface.Width, scale),
               CeilDiv(surface.Top + surface.Height, scale)};
}

bool TCanvas::NeedSurface()
{
    if (OnNeedSurface)
        OnNeedSurface();
    return HasSurface();
}

void TCanvas::Fill(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2)
{
    // Relative to the surface's first pixel, clipped to it.
    const int left = int(std::max<std::int64_t>(X1 - m_surface.Left, 0));
    const int top = int(std::max<std::int64_t>(Y1 - m_surface.Top, 0));
    const int right = int(std::min<std::int64_t>(X2 - m_surface.Left, m_surface.Width));
    const int bottom = int(std::min<std::int64_t>(Y2 - m_surface.Top, m_surface.Height));

    const std::uint32_t pixel = Brush.Color | 0xff000000u;
    // Four pixels at a time: a fixed-size copy compiles to one vector store. Rows of a board
    // are short, where a general fill loop spends more on its set-up than on the pixels.
    const std::uint32_t quad[4] = {pixel, pixel, pixel, pixel};
    const int count = right - left;
    std::uint8_t *line
        = m_surface.Bits + top * m_surface.Stride + left * std::ptrdiff_t(sizeof(std::uint32_t));
    for (int y = top; y < bottom; ++y, line += m_surface.Stride) {
        auto *out = reinterpret_cast<std::uint32_t *>(line);
        int remaining = count;
        for (; remaining >= 4; remaining -= 4, out += 4)
            std::memcpy(out, quad, sizeof(quad));
        for (; remaining > 0; --remaining)
            *out++ = pixel;
    }
}
