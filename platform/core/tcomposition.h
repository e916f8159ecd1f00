#ifndef TCOMPOSITION_H
#define TCOMPOSITION_H

#include <algorithm>
#include <cstdint>
#include <vector>

// A fill noted on a surface: pixels X1 <= x < X2, Y1 <= y < Y2 of it, none empty, all within it,
// in one 0xAARRGGBB colour.
struct TFill
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::uint32_t Pixel = 0;
};

// Works out what fills drawn one after another leave on a surface, without drawing them: for
// each run of rows that the same fills cross, the rows' pixels left to right as segments, each
// from the last fill covering it or from what lies under the fills. A board of squares is then
// written row after row, each pixel once, instead of square after square.
class TComposition
{
public:
    struct Segment
    {
        int X1 = 0, X2 = 0;
        // The fill whose colour shows there, or -1 where none covers it.
        int Fill = -1;
        // That fill's colour.
        std::uint32_t Pixel = 0;
    };
    // Calls band(Y1, Y2, segments) for successive runs of rows Y1 <= y < Y2, from the top until
    // they cover the height; the segments, the same for all those rows, cover 0 <= x < width in
    // order. A template, so that the band's work is inlined into the loop.
    template<class Band>
    void Compose(const std::vector<TFill> &fills, int width, int height, Band &&band)
    {
        if (width <= 0 || height <= 0)
            return;
        Begin(fills, height);
        Continue(fills, width, height, height, band);
    }

    // The same in parts: Begin, then Continue up to a row, again and again, each part going on
    // from where the last one stopped, over the same fills.
    void Begin(const std::vector<TFill> &fills, int height);
    template<class Band>
    void Continue(const std::vector<TFill> &fills, int width, int height, int last, Band &&band)
    {
        while (m_y < last && m_y < height) {
            if (m_y >= m_runEnd)
                m_runEnd = Advance(fills, width, height, m_y);
            const int end = std::min(m_runEnd, last);
            band(m_y, end, m_segments);
            m_y = end;
        }
    }
    // The row the next part starts at.
    int Row() const { return m_y; }

private:
    // The segments of row y; returns the first row below it whose segments may differ.
    int Advance(const std::vector<TFill> &fills, int width, int height, int y);
    void Segments(const std::vector<TFill> &fills, int width);

    // Kept between calls, so that a repaint allocates nothing.
    std::vector<int> m_firstOfRow, m_byTop, m_active, m_merged, m_owner;
    std::size_t m_next = 0;
    int m_y = 0, m_runEnd = 0;
    // The last row any of the current fills crosses, plus one.
    int m_lastEnd = 0;
    std::vector<Segment> m_segments;
};

#endif // TCOMPOSITION_H
