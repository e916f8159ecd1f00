#ifndef TCOMPOSITION_H
#define TCOMPOSITION_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// A fill noted on a surface: pixels X1 <= x < X2, Y1 <= y < Y2 of it, none empty, all within it,
// in one 0xAARRGGBB colour whose alpha is 0xff.
struct TFill
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::uint32_t Pixel = 0;
};

// Works out what fills drawn one after another leave on a surface, without drawing them on it:
// for each run of rows that the same fills cross, one row as they leave it, drawn in order into a
// line that stays in the cache. A board of squares is then written row after row, each pixel of
// the surface once, instead of square after square.
class TComposition
{
public:
    // The run's row: Pixels[x] is the colour the last fill over x left there, or 0 where no fill
    // covers x (a fill's colour is never 0: its alpha is 0xff). Where Covered is false, Gaps are
    // the runs of such pixels, left to right.
    struct Gap
    {
        int X1 = 0, X2 = 0;
    };
    struct Line
    {
        const std::uint32_t *Pixels = nullptr;
        bool Covered = false;
        const std::vector<Gap> &Gaps;
    };

    // Calls band(Y1, Y2, line) for successive runs of rows Y1 <= y < Y2, from the top until they
    // cover the height; the line, the same for all those rows, is width pixels long. A template,
    // so that the band's work is inlined into the loop.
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
            if (m_y >= m_runEnd) {
                m_runEnd = Advance(fills, height, m_y);
                m_lineValid = false;
            }
            const int end = std::min(m_runEnd, last);
            if (!m_lineValid)
                Draw(fills, width);
            const Drawn &drawn = m_drawn[m_current];
            band(m_y, end, Line {drawn.Pixels.data(), drawn.Covered, drawn.Gaps});
            m_y = end;
        }
    }
    // Skips rows up to last, as Continue would go through them, without drawing them.
    void SkipTo(const std::vector<TFill> &fills, int height, int last);
    // The row the next part starts at.
    int Row() const { return m_y; }

private:
    // Takes in the fills that start at row y and drops those that end there; returns the first
    // row below y where that happens again.
    int Advance(const std::vector<TFill> &fills, int height, int y);
    // Draws the current fills into a line, and finds its gaps; or takes a line drawn before from
    // fills that leave the same pixels.
    void Draw(const std::vector<TFill> &fills, int width);

    // Kept between calls, so that a repaint allocates nothing.
    std::vector<int> m_firstOfRow, m_byTop, m_active, m_merged, m_next;
    // The last two lines drawn, each with the fills it was drawn from: a board's bands of squares
    // alternate, so a band's line is most often one drawn two bands up.
    struct Drawn
    {
        std::vector<std::uint32_t> Pixels;
        std::vector<int> Fills;
        std::vector<Gap> Gaps;
        bool Covered = false;
        // Whether it was drawn from the current fills, since the last Begin.
        bool Valid = false;
    };
    std::array<Drawn, 2> m_drawn;
    std::size_t m_current = 0;
    std::size_t m_taken = 0;
    int m_y = 0, m_runEnd = 0;
    // The last row any of the current fills crosses, plus one.
    int m_lastEnd = 0;
    bool m_lineValid = false;
};

#endif // TCOMPOSITION_H
