#include "win32imagerows.h"
#include "win32dib.h"

#include <algorithm>
#include <cstdint>

namespace {

// The rows of source (one column, each pixel the number of its row) that the first rows rows of
// target show once StretchBlt stretched source's first sourceRows rows onto them, as the image's
// repaint stretches its buffer; empty if GDI failed.
std::vector<int> Stretched(const Win32Dib &source, const Win32Dib &target, int sourceRows, int rows)
{
    SetStretchBltMode(target.Dc(), COLORONCOLOR);
    if (!StretchBlt(target.Dc(), 0, 0, 1, rows, source.Dc(), 0, 0, 1, sourceRows, SRCCOPY))
        return {};
    GdiFlush();
    std::vector<int> shown(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y)
        shown[std::size_t(y)] = int(target.Bits()[y] & 0xffffffu);
    return shown;
}

} // namespace

void Win32ImageRows::Plan(int rows, int deviceRows, int band)
{
    if (rows == m_rows && deviceRows == m_deviceRows && band == m_band)
        return;
    m_rows = rows;
    m_deviceRows = deviceRows;
    m_band = band;
    m_banded = false;
    m_shown.clear();
    if (rows <= 0 || band <= 0 || deviceRows < rows)
        return;
    if (deviceRows % rows == 0) {
        // Each row becomes the same number of the screen's rows, in bands or not.
        m_banded = true;
        return;
    }

    const Win32Dib source(1, rows);
    const Win32Dib target(1, deviceRows);
    if (!source.Valid() || !target.Valid())
        return;
    for (int row = 0; row < rows; ++row)
        source.Bits()[row] = std::uint32_t(row);
    m_shown = Stretched(source, target, rows, deviceRows);
    if (m_shown.size() != std::size_t(deviceRows)) {
        m_shown.clear();
        return;
    }
    // Each band, stretched onto the rows that show it in the whole, must show them the same rows.
    for (int top = 0; top < rows; top += band) {
        const int count = std::min(band, rows - top);
        const int y = DeviceRow(top);
        const int end = DeviceRow(top + count);
        if (end <= y)
            return;
        const std::vector<int> shown = Stretched(source, target, count, end - y);
        if (shown.size() != std::size_t(end - y))
            return;
        for (int i = 0; i < end - y; ++i) {
            if (top + shown[std::size_t(i)] != m_shown[std::size_t(y + i)])
                return;
        }
    }
    m_banded = true;
}

int Win32ImageRows::DeviceRow(int row) const
{
    if (row >= m_rows)
        return m_deviceRows;
    if (m_shown.empty())
        return row * std::max(1, m_rows > 0 ? m_deviceRows / m_rows : 1);
    return int(std::lower_bound(m_shown.begin(), m_shown.end(), row) - m_shown.begin());
}

std::pair<int, int> Win32ImageRows::Rows(int top, int bottom) const
{
    if (m_shown.empty()) {
        const int scale = std::max(1, m_rows > 0 ? m_deviceRows / m_rows : 1);
        return {top / scale, (bottom + scale - 1) / scale};
    }
    // Bands from a multiple of the band's height: those were compared with the whole.
    top = std::clamp(top, 0, m_deviceRows);
    bottom = std::clamp(bottom, top, m_deviceRows);
    if (top == bottom)
        return {0, 0};
    const int first = m_shown[std::size_t(top)] / m_band * m_band;
    const int last = std::min(m_rows, (m_shown[std::size_t(bottom - 1)] / m_band + 1) * m_band);
    return {first, last};
}
