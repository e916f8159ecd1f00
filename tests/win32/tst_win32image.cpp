// The image's repaint in bands: what reaches the screen must be what the whole paint buffer,
// stretched at once, puts there, at every display scale, for a whole repaint and for a part.
#include <doctest/doctest.h>

#include "testprogram.h"
#include "timage.h"
#include "win32dc.h"
#include "win32dib.h"
#include "win32imagerows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 476;
constexpr int Height = 457;
constexpr int BandRows = 64;

UINT TestDpi()
{
    const char *given = std::getenv("VORLIX_TEST_DPI");
    return given && *given ? UINT(std::atoi(given)) : 96u;
}

// A colour of its own for every row (the handler's) and every column (the picture's).
std::uint32_t RowColour(int y)
{
    return std::uint32_t(y & 0xff) << 16 | std::uint32_t(0x40 | y >> 8) << 8 | 0x20;
}

std::uint32_t ColumnColour(int x)
{
    return 0x80u << 16 | std::uint32_t(x & 0xff) << 8 | std::uint32_t(0x90 | x >> 8);
}

// How many pixels of shown (width x height) inside area differ from expected, and outside it
// from outside; the first in first.
int Differences(const std::vector<std::uint32_t> &shown, const std::vector<std::uint32_t> &expected,
                int width, int height, const RECT &area, std::uint32_t outside, std::string &first)
{
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const bool inside
                = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            const std::uint32_t want = inside ? expected[i] : outside;
            if (shown[i] != want && wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d,%d) shows #%06x, expected #%06x", x, y,
                              unsigned(shown[i]), unsigned(want));
                first = text;
            }
        }
    }
    return wrong;
}

std::vector<std::uint32_t> Pixels(const Win32Dib &dib)
{
    GdiFlush();
    std::vector<std::uint32_t> pixels(std::size_t(dib.Width()) * dib.Height());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = dib.Bits()[i] & 0xffffff;
    return pixels;
}

// source stretched at once onto a DIB of width x height, as the repaint of the whole buffer does.
std::vector<std::uint32_t> StretchedWhole(const Win32Dib &source, int width, int height)
{
    const Win32Dib shown(width, height);
    SetStretchBltMode(shown.Dc(), COLORONCOLOR);
    StretchBlt(shown.Dc(), 0, 0, width, height, source.Dc(), 0, 0, source.Width(), source.Height(),
               SRCCOPY);
    return Pixels(shown);
}

} // namespace

TEST_CASE("bands of the buffer stretched one at a time show what the whole buffer stretched shows")
{
    // Every pixel of the buffer its own colour.
    const Win32Dib source(Width, Height);
    REQUIRE(source.Valid());
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            source.Bits()[std::size_t(y) * Width + x] = std::uint32_t(y) << 12 | std::uint32_t(x);

    // Columns: the scale; whether bands must be found to show the same (at a whole scale, and at
    // 150 %, where two rows are three). Elsewhere bands are used where they were found to.
    struct Row
    {
        UINT dpi;
        bool mustBand;
    };
    const Row rows[] = {{96, true},  {106, false}, {120, false}, {144, true}, {168, false},
                        {192, true}, {216, false}, {240, false}, {288, true}};
    for (const Row &row : rows) {
        const int width = MulDiv(Width, int(row.dpi), 96);
        const int height = MulDiv(Height, int(row.dpi), 96);
        INFO(row.dpi << " dpi, " << width << " x " << height << " pixels");
        Win32ImageRows plan;
        plan.Plan(Height, height, BandRows);
        if (row.mustBand)
            CHECK(plan.Banded());
        if (!plan.Banded())
            continue;
        const std::vector<std::uint32_t> whole = StretchedWhole(source, width, height);

        // The whole image; a part across the first band's edge; the last rows alone; one row of
        // the screen at the edge between two bands.
        const int edge = plan.DeviceRow(BandRows);
        const RECT parts[] = {{0, 0, width, height},
                              {width / 5, edge - 7, width / 2, edge + 9},
                              {0, height - 3, width, height},
                              {width / 3, edge - 1, width, edge}};
        for (const RECT &part : parts) {
            INFO("the screen's rows " << part.top << " to " << part.bottom);
            // Composed and stretched as the repaint does, clipped to the part.
            const Win32Dib shown(width, height);
            std::fill_n(shown.Bits(), std::size_t(width) * height, 0xff0000u);
            const Win32Dib band(Width, BandRows);
            HRGN clip = CreateRectRgnIndirect(&part);
            SelectClipRgn(shown.Dc(), clip);
            DeleteObject(clip);
            SetStretchBltMode(shown.Dc(), COLORONCOLOR);
            const auto [first, last] = plan.Rows(part.top, part.bottom);
            for (int top = first; top < last; top += BandRows) {
                const int count = std::min(BandRows, last - top);
                std::copy_n(source.Bits() + std::size_t(top) * Width, std::size_t(count) * Width,
                            band.Bits());
                const int y = plan.DeviceRow(top);
                StretchBlt(shown.Dc(), 0, y, width, plan.DeviceRow(top + count) - y, band.Dc(), 0,
                           0, Width, count, SRCCOPY);
                // GDI may still be reading the band when the next is written into it.
                GdiFlush();
            }
            std::string where;
            const int wrong
                = Differences(Pixels(shown), whole, width, height, part, 0xff0000, where);
            INFO("the first wrong pixel: " << where);
            CHECK_MESSAGE(wrong == 0, wrong << " pixels differ from the whole buffer stretched");
        }
    }
}

TEST_CASE("the image's repaint shows what the whole buffer shows, whole or in part")
{
    Program program;
    TImage &image = *Vorlix_Server_Form->Image1;
    // The picture in columns, and a handler that paints rows over its left half: a row or a
    // column out of place shows.
    for (int x = 0; x < Width; ++x) {
        image.Canvas()->Brush.Color = ColumnColour(x);
        image.Canvas()->FillRect(x, 0, x + 1, Height);
    }
    image.OnPaint = [&image](TObject *) {
        for (int y = 0; y < Height; ++y) {
            image.Canvas()->Brush.Color = RowColour(y);
            image.Canvas()->FillRect(0, y, Width / 2, y + 1);
        }
    };
    program.Show();
    HWND window = FindChild(program.server, L"VorlixImage");
    REQUIRE(window);
    const SIZE client = ClientSize(window);
    const int width = client.cx;
    const int height = client.cy;
    INFO("at " << TestDpi() << " dpi, " << width << " x " << height << " pixels");
    REQUIRE(width == MulDiv(Width, int(TestDpi()), 96));

    // The whole buffer, painted and stretched at once.
    const Win32Dib buffer(Width, Height);
    REQUIRE(buffer.Valid());
    image.Paint({reinterpret_cast<std::uint8_t *>(buffer.Bits()), Width, Height, Width * 4});
    const std::vector<std::uint32_t> whole = StretchedWhole(buffer, width, height);

    Win32ImageRows plan;
    plan.Plan(Height, height, BandRows);
    const int edge = plan.DeviceRow(BandRows);
    // The whole image; a part across the first band's edge; the last rows alone; one row of the
    // screen on each side of the edge between two bands.
    const RECT parts[] = {{0, 0, width, height},
                          {width / 5, edge - 7, width / 2 + 9, edge + 9},
                          {0, height - 3, width, height},
                          {width / 3, edge - 1, width, edge},
                          {0, edge, width / 3, edge + 1}};
    for (const RECT &part : parts) {
        INFO("the screen's rows " << part.top << " to " << part.bottom);
        // Painted over in red without a repaint, so that only what is repainted shows the image.
        {
            const Win32DC dc(window);
            const RECT all {0, 0, width, height};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(dc, &all, red);
            DeleteObject(red);
        }
        GdiFlush();
        RedrawWindow(window, &part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        std::string where;
        const int wrong = Differences(ClientPixels(window, width, height), whole, width, height,
                                      part, 0xff0000, where);
        INFO("the first wrong pixel: " << where);
        CHECK_MESSAGE(wrong == 0, wrong << " pixels differ from the whole buffer stretched");
    }
}
