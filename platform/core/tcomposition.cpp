#include "tcomposition.h"

#include <cstring>

namespace {

// Four pixels at a time: a fixed-size copy compiles to one vector store. A board's fills are
// short, where a general fill loop spends more on its set-up than on the pixels.
void FillPixels(std::uint32_t *out, int count, std::uint32_t pixel)
{
    const std::uint32_t quad[4] = {pixel, pixel, pixel, pixel};
    for (; count >= 4; count -= 4, out += 4)
        std::memcpy(out, quad, sizeof(quad));
    for (; count > 0; --count)
        *out++ = pixel;
}

} // namespace

void TComposition::Begin(const std::vector<TFill> &fills, int height)
{
    // The fills by their top row, each row's in the order drawn (a counting sort).
    m_firstOfRow.assign(std::size_t(height) + 1, 0);
    for (const TFill &fill : fills)
        ++m_firstOfRow[fill.Y1 + 1];
    for (int y = 0; y < height; ++y)
        m_firstOfRow[y + 1] += m_firstOfRow[y];
    m_byTop.resize(fills.size());
    m_next.assign(m_firstOfRow.begin(), m_firstOfRow.end() - 1);
    for (int i = 0; i < int(fills.size()); ++i)
        m_byTop[m_next[fills[i].Y1]++] = i;
    // The fills crossing the current rows, in the order drawn.
    m_active.clear();
    m_taken = 0;
    m_y = m_runEnd = m_lastEnd = 0;
    m_lineValid = false;
    // Lines drawn from other fills.
    for (Drawn &drawn : m_drawn)
        drawn.Valid = false;
}

void TComposition::SkipTo(const std::vector<TFill> &fills, int height, int last)
{
    while (m_y < last && m_y < height) {
        if (m_y >= m_runEnd) {
            m_runEnd = Advance(fills, height, m_y);
            m_lineValid = false;
        }
        m_y = std::min(m_runEnd, last);
    }
}

int TComposition::Advance(const std::vector<TFill> &fills, int height, int y)
{
    if (!m_active.empty()) {
        // A board's row of squares ends all at once: nothing to look through.
        if (m_lastEnd <= y)
            m_active.clear();
        else
            std::erase_if(m_active, [&](int i) { return fills[i].Y2 <= y; });
    }
    if (m_taken < m_byTop.size() && fills[m_byTop[m_taken]].Y1 == y) {
        const auto from = m_byTop.begin() + std::ptrdiff_t(m_taken);
        const auto to = from + std::ptrdiff_t(m_firstOfRow[y + 1] - m_firstOfRow[y]);
        if (m_active.empty()) {
            m_active.assign(from, to);
        } else {
            m_merged.clear();
            std::merge(m_active.begin(), m_active.end(), from, to, std::back_inserter(m_merged));
            m_active.swap(m_merged);
        }
        m_taken = std::size_t(to - m_byTop.begin());
    }

    // Until a fill starts or ends.
    int end = m_taken < m_byTop.size() ? fills[m_byTop[m_taken]].Y1 : height;
    int lastEnd = 0;
    for (int i : m_active) {
        end = std::min(end, fills[i].Y2);
        lastEnd = std::max(lastEnd, fills[i].Y2);
    }
    m_lastEnd = lastEnd;
    return end;
}

void TComposition::Draw(const std::vector<TFill> &fills, int width)
{
    m_lineValid = true;
    // The same fills in the same order, with the same columns and colours, leave the same line.
    const auto same = [&](const Drawn &drawn) {
        return std::equal(m_active.begin(), m_active.end(), drawn.Fills.begin(), drawn.Fills.end(),
                          [&](int a, int b) {
                              const TFill &p = fills[std::size_t(a)], &q = fills[std::size_t(b)];
                              return p.X1 == q.X1 && p.X2 == q.X2 && p.Pixel == q.Pixel;
                          });
    };
    for (std::size_t k = 0; k < m_drawn.size(); ++k) {
        const Drawn &drawn = m_drawn[k];
        if (drawn.Valid && drawn.Pixels.size() == std::size_t(width) && same(drawn)) {
            m_current = k;
            return;
        }
    }

    // Drawn in order, each later fill over the earlier ones, in a line of the cache rather than
    // on the surface.
    m_current = (m_current + 1) % m_drawn.size();
    Drawn &drawn = m_drawn[m_current];
    drawn.Valid = true;
    drawn.Fills.assign(m_active.begin(), m_active.end());
    drawn.Pixels.resize(std::size_t(width));
    std::uint32_t *const line = drawn.Pixels.data();
    std::memset(line, 0, std::size_t(width) * sizeof(std::uint32_t));
    for (int i : m_active) {
        const TFill &fill = fills[std::size_t(i)];
        FillPixels(line + fill.X1, fill.X2 - fill.X1, fill.Pixel);
    }
    // Every fill's alpha is 0xff: the alpha of all pixels together is 0xff only where fills
    // cover every pixel (an AND of the line, which compiles to vector instructions).
    std::uint32_t all = ~0u;
    for (int x = 0; x < width; ++x)
        all &= line[x];
    drawn.Covered = (all >> 24) == 0xff;
    drawn.Gaps.clear();
    for (int x = 0; x < width && !drawn.Covered;) {
        if (line[x] != 0) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && line[x] == 0)
            ++x;
        drawn.Gaps.push_back({start, x});
    }
}
