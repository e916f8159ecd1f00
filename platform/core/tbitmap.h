#ifndef TBITMAP_H
#define TBITMAP_H

#include "tcomposition.h"

#include <cstdint>
#include <vector>

// A bitmap the image keeps: 32-bit pixels, 0xffRRGGBB. Rows that are the same pixel for pixel are
// kept once: a board of squares has two distinct rows, 3.7 KiB for 476 x 457 pixels where the
// whole raster takes 850 KiB. Whole() makes the raster for whatever needs it all at once.
class TBitmap
{
public:
    int Width = 0;
    int Height = 0;

    bool Empty() const { return m_rows.empty(); }
    // Row y's Width pixels.
    const std::uint32_t *Row(int y) const
    {
        return m_rows.data() + m_rowOf[y] * std::size_t(Width);
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    // Whether rows y and y - 1 hold the same pixels.
    bool SameAsAbove(int y) const { return m_rowOf[y] == m_rowOf[y - 1]; }
    // How many distinct rows it keeps.
    std::size_t DistinctRows() const { return Width > 0 ? m_rows.size() / Width : 0; }
    // Every pixel, row after row.
    std::vector<std::uint32_t> Whole() const;

    // Width x Height pixels of one colour.
    void Reset(int width, int height, std::uint32_t pixel);
    // Draws fills on it, in order, as the canvas noted them on a surface of its size.
    void Apply(const std::vector<TFill> &fills, TComposition &composition);

private:
    // The distinct rows, one after another, and the place of each row y among them.
    std::vector<std::uint32_t> m_rows;
    std::vector<std::uint32_t> m_rowOf;
};

#endif // TBITMAP_H
