#include "tcanvas.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// A surface of its own, rows padded as a desktop's bitmaps may be.
struct Surface
{
    Surface(int width, int height)
        : pixels(std::size_t(width + 3) * height, 0u),
          surface {reinterpret_cast<std::uint8_t *>(pixels.data()), width, height,
                   std::ptrdiff_t(width + 3) * 4}
    {
    }
    std::uint32_t At(int x, int y) const
    {
        return pixels[std::size_t(y) * (surface.Width + 3) + x];
    }

    std::vector<std::uint32_t> pixels;
    TSurface surface;
};

} // namespace

TEST_CASE("fills are clipped to the surface and leave the rest alone")
{
    Surface s(10, 8);
    TCanvas canvas;
    canvas.Attach(s.surface);
    canvas.Brush.Color = RGBToColor(1, 2, 3);
    canvas.FillRect(-5, 6, 3, 100);
    canvas.Flush();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            CAPTURE(x);
            CAPTURE(y);
            CHECK(s.At(x, y) == (x < 3 && y >= 6 ? 0xff010203u : 0u));
        }
    }
    // Nothing outside the surface, nothing empty, nothing inverted; the padding stays as it was.
    for (const auto &[x1, y1, x2, y2] :
         {std::array {10, 0, 20, 8}, {0, 8, 10, 9}, {-3, 0, 0, 8}, {4, 4, 4, 6}, {6, 2, 5, 4}})
        canvas.FillRect(x1, y1, x2, y2);
    CHECK(s.pixels[10] == 0u);
    CHECK(s.At(9, 0) == 0u);
}

TEST_CASE("a surface that is part of a larger drawing, at a scale")
{
    // Device pixels 3 <= x < 9, 2 <= y < 6 of a drawing at 2 device pixels per unit.
    Surface s(6, 4);
    s.surface.Left = 3;
    s.surface.Top = 2;
    s.surface.Scale = 2;
    TCanvas canvas;
    canvas.Attach(s.surface);
    canvas.Brush.Color = RGBToColor(1, 2, 3);
    // Units 2 <= x < 3, 1 <= y < 2: device pixels 4 and 5, rows 2 and 3.
    canvas.FillRect(2, 1, 3, 2);
    // Units 4 and on, 2 and on: device 8 and on, 4 and on, clipped at the surface's far edges.
    canvas.FillRect(4, 2, 1000, 1000);
    // Wholly outside: before the surface's first device pixel, and coordinates whose scaled
    // value would not fit in 32 bits.
    canvas.FillRect(0, 0, 1, 100);
    canvas.FillRect(2000000000, 0, 2100000000, 3);
    canvas.Flush();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            CAPTURE(x);
            CAPTURE(y);
            const bool first = (x == 1 || x == 2) && y < 2;
            const bool second = x == 5 && y >= 2;
            CHECK(s.At(x, y) == (first || second ? 0xff010203u : 0u));
        }
    }
}

TEST_CASE("a surface at the far ends of the coordinates")
{
    // Where a surface's edges in drawing units lie beyond what an int holds, fills that reach
    // no pixel of it are still left out, and those that do reach it are drawn.
    struct Case
    {
        int left, top;
    };
    for (const Case &place : {Case {INT_MAX, 0}, Case {0, INT_MAX}, Case {INT_MAX - 2, INT_MAX - 1},
                              Case {INT_MIN, 0}, Case {0, INT_MIN}}) {
        CAPTURE(place.left);
        CAPTURE(place.top);
        Surface s(4, 3);
        s.surface.Left = place.left;
        s.surface.Top = place.top;
        TCanvas canvas;
        canvas.Attach(s.surface);
        canvas.Brush.Color = RGBToColor(1, 2, 3);
        const std::array<std::array<int, 4>, 5> fills {
            {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
             {0, 0, INT_MAX, INT_MAX},
             {INT_MIN, INT_MIN, 0, 0},
             {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX},
             {INT_MIN, INT_MIN, INT_MIN + 2, INT_MIN + 1}}};
        std::vector<std::uint32_t> expected(std::size_t(4) * 3, 0u);
        for (int i = 0; i < int(fills.size()); ++i) {
            const auto &[x1, y1, x2, y2] = fills[std::size_t(i)];
            canvas.Brush.Color = TColor(i + 1);
            canvas.FillRect(x1, y1, x2, y2);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    if (std::int64_t(place.left) + x >= x1 && std::int64_t(place.left) + x < x2
                        && std::int64_t(place.top) + y >= y1 && std::int64_t(place.top) + y < y2)
                        expected[std::size_t(y) * 4 + x] = 0xff000000u | TColor(i + 1);
        }
        canvas.Flush();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                CAPTURE(x);
                CAPTURE(y);
                CHECK(s.At(x, y) == expected[std::size_t(y) * 4 + x]);
            }
        }
    }
}

TEST_CASE("a surface without columns, after one with them, is left as it is")
{
    // The first surface's rows without fills leave a line with nothing drawn, which a surface of
    // no width must not take for its own.
    Surface wide(4, 4);
    TCanvas canvas;
    canvas.Attach(wide.surface);
    canvas.Brush.Color = RGBToColor(1, 2, 3);
    canvas.FillRect(0, 0, 4, 1);
    canvas.Flush();
    CHECK(wide.At(3, 0) == 0xff010203u);

    Surface narrow(0, 4);
    canvas.Attach(narrow.surface);
    canvas.FillRect(0, 2, 4, 3);
    canvas.Flush();
    // Only the rows' padding is there, and it stays as it was.
    CHECK(std::all_of(narrow.pixels.begin(), narrow.pixels.end(),
                      [](std::uint32_t pixel) { return pixel == 0u; }));
}

TEST_CASE("a canvas without a surface asks for one once it draws")
{
    Surface s(4, 4);
    TCanvas canvas;
    int asked = 0;
    canvas.OnNeedSurface = [&] {
        ++asked;
        canvas.Attach(s.surface);
    };
    canvas.Brush.Color = RGBToColor(9, 9, 9);
    canvas.FillRect(0, 0, 1, 1);
    canvas.FillRect(1, 1, 2, 2);
    CHECK(asked == 1);
    canvas.Flush();
    CHECK(s.At(1, 1) == 0xff090909u);

    canvas.Detach();
    canvas.OnNeedSurface = nullptr;
    canvas.FillRect(2, 2, 3, 3); // dropped
    canvas.Flush();
    CHECK(s.At(2, 2) == 0u);
}
