/*
 * Clips a control's bounds to the client area and fills what remains, row by row.
 */
#include "headlesscontrol.h"

#include <algorithm>

void HeadlessControl::Fill(std::uint32_t *pixels, int width, int height, std::uint32_t color) const
{
    const int left = std::max(m_bounds.Left, 0), top = std::max(m_bounds.Top, 0);
    // Right and bottom are exclusive: Left -5 and Width 20 fill columns 0 to 14.
    const int right = std::min(m_bounds.Left + m_bounds.Width, width);
    const int bottom = std::min(m_bounds.Top + m_bounds.Height, height);
    for (int y = top; y < bottom; ++y)
        std::fill(pixels + std::size_t(y) * width + left, pixels + std::size_t(y) * width + right,
                  color);
}
