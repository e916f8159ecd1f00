#include "tcanvas.h"

#include <algorithm>
#include <cstring>

bool TCanvas::NeedSurface()
{
    if (OnNeedSurface)
        OnNeedSurface();
    return m_surface != nullptr;
}

void TCanvas::Fill(int X1, int Y1, int X2, int Y2)
{
    const int left = std::max(X1, 0);
    const int top = std::max(Y1, 0);
    const int right = std::min(X2, m_width);
    const int bottom = std::min(Y2, m_height);

    // Both surface formats in use (RGB32 and premultiplied ARGB32) store an opaque colour as
    // 0xAARRGGBB with alpha 0xff, which is what TColor holds.
    const QRgb pixel = Brush.Color | 0xff000000u;
    // bits() detaches a picture that someone else shares: once per fill, not once per row.
    uchar *const bits = m_pixels ? m_pixels : m_surface->bits();
    const qsizetype stride = m_surface->bytesPerLine();
    // Four pixels at a time: a fixed-size copy compiles to one vector store. Rows of a board
    // are short, where a general fill loop spends more on its set-up than on the pixels.
    const QRgb quad[4] = {pixel, pixel, pixel, pixel};
    const int count = right - left;
    uchar *line = bits + top * stride + left * qsizetype(sizeof(QRgb));
    for (int y = top; y < bottom; ++y, line += stride) {
        auto *out = reinterpret_cast<QRgb *>(line);
        int remaining = count;
        for (; remaining >= 4; remaining -= 4, out += 4)
            std::memcpy(out, quad, sizeof(quad));
        for (; remaining > 0; --remaining)
            *out++ = pixel;
    }
}
