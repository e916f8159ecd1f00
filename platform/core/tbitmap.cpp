#include "tbitmap.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

std::vector<std::uint32_t> TBitmap::Whole() const
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(Width) * Height);
    for (int y = 0; y < Height; ++y)
        pixels.insert(pixels.end(), Row(y), Row(y) + Width);
    return pixels;
}

void TBitmap::Reset(int width, int height, std::uint32_t pixel)
{
    Width = width;
    Height = height;
    m_rows.assign(std::size_t(width), pixel);
    m_rowOf.assign(std::size_t(height), 0);
    if (width <= 0 || height <= 0) {
        m_rows.clear();
        m_rowOf.clear();
    }
}

void TBitmap::Apply(const std::vector<TFill> &fills, TComposition &composition)
{
    if (fills.empty() || Empty())
        return;
    std::vector<std::uint32_t> rows;
    std::vector<std::uint32_t> rowOf(std::size_t(Height), 0);
    // The distinct rows made so far, by a hash of their pixels.
    std::unordered_multimap<std::uint64_t, std::uint32_t> known;
    std::vector<std::uint32_t> line(std::size_t(Width), 0);
    const std::size_t width = std::size_t(Width);

    composition.Compose(fills, Width, Height, [&](int y1, int y2, const TComposition::Line &drawn) {
        for (int y = y1; y < y2; ++y) {
            if (y > y1 && (drawn.Covered || SameAsAbove(y))) {
                rowOf[std::size_t(y)] = rowOf[std::size_t(y) - 1];
                continue;
            }
            // The fills' line, and the row as it was where they leave gaps.
            std::memcpy(line.data(), drawn.Pixels, width * 4);
            for (const TComposition::Gap &gap : drawn.Gaps)
                std::memcpy(line.data() + gap.X1, Row(y) + gap.X1,
                            std::size_t(gap.X2 - gap.X1) * 4);
            // FNV-1a over the pixels.
            std::uint64_t hash = 14695981039346656037ull;
            for (std::uint32_t pixel : line)
                hash = (hash ^ pixel) * 1099511628211ull;
            std::uint32_t place = std::uint32_t(rows.size() / width);
            const auto [first, last] = known.equal_range(hash);
            const auto same = std::find_if(first, last, [&](const auto &entry) {
                return std::memcmp(rows.data() + entry.second * width, line.data(), width * 4) == 0;
            });
            if (same != last) {
                place = same->second;
            } else {
                rows.insert(rows.end(), line.begin(), line.end());
                known.emplace(hash, place);
            }
            rowOf[std::size_t(y)] = place;
        }
    });
    rows.shrink_to_fit();
    m_rows.swap(rows);
    m_rowOf.swap(rowOf);
}
