#include "tcomposition.h"

#include <algorithm>

void TComposition::Begin(const std::vector<TFill> &fills, int height)
{
    // The fills by their top row, each row's in the order drawn (a counting sort).
    m_firstOfRow.assign(std::size_t(height) + 1, 0);
    for (const TFill &fill : fills)
        ++m_firstOfRow[fill.Y1 + 1];
    for (int y = 0; y < height; ++y)
        m_firstOfRow[y + 1] += m_firstOfRow[y];
    m_byTop.resize(fills.size());
    // m_owner serves as each row's next free place here.
    m_owner.assign(m_firstOfRow.begin(), m_firstOfRow.end() - 1);
    for (int i = 0; i < int(fills.size()); ++i)
        m_byTop[m_owner[fills[i].Y1]++] = i;
    // The fills crossing the current rows, in the order drawn.
    m_active.clear();
    m_next = 0;
    m_y = m_runEnd = 0;
}

int TComposition::Advance(const std::vector<TFill> &fills, int width, int height, int y)
{
    bool changed = y == 0;
    if (!m_active.empty()) {
        // A board's row of squares ends all at once: nothing to look through.
        if (m_lastEnd <= y) {
            m_active.clear();
        } else {
            const std::size_t before = m_active.size();
            std::erase_if(m_active, [&](int i) { return fills[i].Y2 <= y; });
            changed = changed || m_active.size() != before;
        }
        changed = changed || m_active.empty();
    }
    if (m_next < m_byTop.size() && fills[m_byTop[m_next]].Y1 == y) {
        const auto from = m_byTop.begin() + std::ptrdiff_t(m_next);
        const auto to = from + std::ptrdiff_t(m_firstOfRow[y + 1] - m_firstOfRow[y]);
        if (m_active.empty()) {
            m_active.assign(from, to);
        } else {
            m_merged.clear();
            std::merge(m_active.begin(), m_active.end(), from, to, std::back_inserter(m_merged));
            m_active.swap(m_merged);
        }
        m_next = std::size_t(to - m_byTop.begin());
        changed = true;
    }
    if (changed)
        Segments(fills, width);

    // Until a fill starts or ends.
    int end = m_next < m_byTop.size() ? fills[m_byTop[m_next]].Y1 : height;
    int lastEnd = 0;
    for (int i : m_active) {
        end = std::min(end, fills[i].Y2);
        lastEnd = std::max(lastEnd, fills[i].Y2);
    }
    m_lastEnd = lastEnd;
    return end;
}

void TComposition::Segments(const std::vector<TFill> &fills, int width)
{
    m_segments.clear();
    // Fills that lie side by side, left to right in the order drawn (a board's row of squares),
    // hide none of each other: their segments are the fills themselves and the gaps between.
    int x = 0;
    bool sideBySide = true;
    for (int i : m_active) {
        const TFill &fill = fills[std::size_t(i)];
        if (fill.X1 < x) {
            sideBySide = false;
            break;
        }
        if (x < fill.X1)
            m_segments.push_back({x, fill.X1, -1});
        m_segments.push_back({fill.X1, fill.X2, i, fill.Pixel});
        x = fill.X2;
    }
    if (sideBySide) {
        if (x < width)
            m_segments.push_back({x, width, -1});
        return;
    }
    // Otherwise each pixel of the row is owned by the last fill over it, drawn over a row of none.
    m_segments.clear();
    m_owner.assign(std::size_t(width), -1);
    for (int i : m_active)
        std::fill(m_owner.begin() + fills[i].X1, m_owner.begin() + fills[i].X2, i);
    for (int x = 0; x < width;) {
        const int owner = m_owner[x];
        int end = x + 1;
        while (end < width && m_owner[end] == owner)
            ++end;
        m_segments.push_back({x, end, owner, owner >= 0 ? fills[std::size_t(owner)].Pixel : 0u});
        x = end;
    }
}
