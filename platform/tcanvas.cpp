#include "tcanvas.h"

#include <algorithm>

void TCanvas::FillRect(int X1, int Y1, int X2, int Y2)
{
    const int left = std::max(X1, 0);
    const int top = std::max(Y1, 0);
    const int right = std::min(X2, m_surface->width());
    const int bottom = std::min(Y2, m_surface->height());
    if (left >= right || top >= bottom)
        return;

    // Both surface formats in use (RGB32 and premultiplied ARGB32) store an opaque colour as
    // 0xAARRGGBB with alpha 0xff, which is what TColor holds.
    const QRgb pixel = Brush.Color | 0xff000000u;
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_surface->scanLine(y));
        std::fill(line + left, line + right, pixel);
    }
}
