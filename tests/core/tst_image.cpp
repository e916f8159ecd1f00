// The image's picture and repaints against a plain reference: a full raster for the picture, and
// each fill drawn straight onto the pixels, in order, as it comes.

#include "failurereport.h"
#include "headlesswidgetset.h"
#include "tapplication.h"
#include "tform.h"
#include "timage.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

class TImage_Form;
TImage_Form *Image_Form = nullptr;

// A window to own the images under test.
class TImage_Form : public TForm
{
protected:
    void Bind(TFormBinder &binder) override { binder.Class("TImage_Form"); }
};

struct Fill
{
    int x1, y1, x2, y2;
    TColor colour;
};

// Plain pixels: every fill clipped to them and drawn at once, a drawing unit a square of scale
// device pixels, the pixels from (left, top) of the device's on.
struct Raster
{
    int width = 0, height = 0, left = 0, top = 0, scale = 1;
    std::vector<std::uint32_t> pixels;

    std::uint32_t &At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    void Draw(const Fill &fill)
    {
        const auto device = [&](int unit, int origin) {
            return std::clamp<std::int64_t>(std::int64_t(unit) * scale - origin, -1, 1 << 20);
        };
        const std::int64_t x1 = std::max<std::int64_t>(device(fill.x1, left), 0);
        const std::int64_t y1 = std::max<std::int64_t>(device(fill.y1, top), 0);
        const std::int64_t x2 = std::min<std::int64_t>(device(fill.x2, left), width);
        const std::int64_t y2 = std::min<std::int64_t>(device(fill.y2, top), height);
        for (std::int64_t y = y1; y < y2; ++y)
            for (std::int64_t x = x1; x < x2; ++x)
                At(int(x), int(y)) = fill.colour | 0xff000000u;
    }
};

class RandomCase
{
public:
    explicit RandomCase(unsigned seed) : m_random(seed) { }

    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    bool OneIn(int n) { return Between(1, n) == 1; }

    // Fills around a drawing of this size: most within it, some across its edges, some wholly
    // outside, a few empty or inverted, now and then huge; in a few colours, so that fills over
    // fills of the same colour and of others both occur.
    std::vector<Fill> Fills(int width, int height, int most, int denseWidth = 0,
                            int denseHeight = 0)
    {
        const TColor colours[]
            = {RGBToColor(140, 140, 140), RGBToColor(100, 100, 100), RGBToColor(255, 0, 0),
               RGBToColor(0, 0, 0),       RGBToColor(255, 255, 255), TColor(Between(0, 0xffffff))};
        std::vector<Fill> fills;
        if (OneIn(150)) {
            // More fills than a canvas notes before it draws them: single pixels within the
            // drawing (or the part given), which those after the bound rarely all cover again;
            // now and then a short run across its edges.
            fills.resize(TCanvas::FillBound + std::size_t(Between(1, 600)));
            for (Fill &fill : fills) {
                const int x = Between(0, (denseWidth ? denseWidth : width) - 1);
                const int y = Between(0, (denseHeight ? denseHeight : height) - 1);
                fill = {x, y, x + 1, y + 1, colours[Between(0, 5)]};
                if (OneIn(50))
                    fill = {Between(-3, 0), y, Between(width, width + 3), y + 1,
                            colours[Between(0, 5)]};
            }
            return fills;
        }
        if (OneIn(5)) {
            // A board of squares, as a map draws one: rows of squares side by side, whose bands
            // repeat two or three apart, column by column or row by row; over the drawing, part
            // of it or past its edges.
            const int size = Between(1, 6), left = Between(-6, 4), top = Between(-6, 4);
            const int columns = Between(1, (width + 12) / size),
                      rows = Between(1, (height + 12) / size);
            const int kinds = Between(1, 3);
            const bool byColumn = OneIn(2);
            for (int a = 0; a < (byColumn ? columns : rows); ++a) {
                for (int b = 0; b < (byColumn ? rows : columns); ++b) {
                    const int i = byColumn ? a : b, j = byColumn ? b : a;
                    const int x = left + size * i, y = top + size * j;
                    fills.push_back({x, y, x + size, y + size, colours[(i + j) % kinds]});
                }
            }
            return fills;
        }
        fills.resize(std::size_t(Between(0, most)));
        for (Fill &fill : fills) {
            const int x = Between(-width / 2 - 3, width + 3);
            const int y = Between(-height / 2 - 3, height + 3);
            fill = {x, y, x + Between(-2, width / 2 + 2), y + Between(-2, height / 2 + 2),
                    colours[Between(0, 5)]};
            if (OneIn(40))
                fill = {Between(-2000000000, 0), Between(-2000000000, 0), Between(0, 2000000000),
                        Between(0, 2000000000), colours[Between(0, 5)]};
        }
        return fills;
    }

private:
    std::mt19937 m_random;
};

void Draw(TCanvas &canvas, const std::vector<Fill> &fills)
{
    for (const Fill &fill : fills) {
        canvas.Brush.Color = fill.colour;
        canvas.FillRect(fill.x1, fill.y1, fill.x2, fill.y2);
    }
}

struct Fixture
{
    Fixture()
    {
        auto set = std::make_unique<HeadlessWidgetSet>();
        set->layouts["TImage_Form"] = Ui({});
        widgetSet = set.get();
        application = std::make_unique<TApplication>(std::move(set));
        OnFailure() = [this](const std::string &message) { reports.push_back(message); };
        application->CreateForm(Image_Form);
    }
    ~Fixture()
    {
        application.reset();
        OnFailure() = nullptr;
        Image_Form = nullptr;
    }

    std::unique_ptr<TImage> MakeImage(int width, int height)
    {
        TControlLayout layout;
        layout.Kind = TImage::Kind;
        layout.Name = "Image1";
        layout.Bounds = {0, 0, width, height};
        return std::make_unique<TImage>(*Image_Form, layout, *widgetSet);
    }

    HeadlessWidgetSet *widgetSet = nullptr;
    std::unique_ptr<TApplication> application;
    std::vector<std::string> reports;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "pictures and repaints show what drawing each fill at once would show")
{
    // Replay a failing case with its seed: every failure names it.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        CAPTURE(seed);
        RandomCase random(seed);
        const int width = random.Between(1, 40), height = random.Between(1, 40);
        const auto image = MakeImage(width, height);
        Raster picture {
            width, height, 0,
            0,     1,      std::vector<std::uint32_t>(std::size_t(width) * height, 0xffffffffu)};
        // Any drawing makes the picture, even one that misses it; until then a repaint paints
        // nothing and raises no paint event.
        bool hasPicture = false;

        // Drawing on the picture, in batches with repaints between.
        for (int batch = random.Between(1, 3); batch > 0; --batch) {
            const std::vector<Fill> drawn = random.Fills(width, height, 60);
            Draw(*image->Canvas(), drawn);
            for (const Fill &fill : drawn)
                picture.Draw(fill);
            hasPicture = hasPicture || !drawn.empty();

            // A repaint: a buffer of its own (a paint buffer: cleared around a smaller picture),
            // a part of a larger surface painted in place (a window's damaged area, at the
            // screen's scale: what was there stays around a smaller picture), or a buffer the
            // picture covers, composed into a smaller one a band of rows at a time, some rows
            // only.
            enum Road { Buffer, InPlace, Bands };
            const Road road = Road(random.Between(0, 2));
            const bool inPlace = road == InPlace;
            const int scale = inPlace ? random.Between(1, 4) : 1;
            Raster expected;
            expected.scale = scale;
            if (inPlace) {
                expected.left = random.Between(-2, width * scale + 1);
                expected.top = random.Between(-2, height * scale + 1);
                expected.width = random.Between(1, width * scale + 4 - std::max(expected.left, 0));
                expected.height = random.Between(1, height * scale + 4 - std::max(expected.top, 0));
            } else if (road == Buffer) {
                expected.width = width + random.Between(-width + 1, 3);
                expected.height = height + random.Between(-height + 1, 3);
            } else {
                expected.width = random.Between(1, width);
                expected.height = random.Between(1, height);
            }
            const int first = random.Between(-2, expected.height),
                      last = random.Between(-2, expected.height + 2);
            const int bandRows = random.Between(1, expected.height + 2);
            // Rows padded as a desktop's may be; whatever the surface held before, padding
            // included.
            const int stride = expected.width + random.Between(0, 3);
            std::vector<std::uint32_t> surface(std::size_t(stride) * expected.height);
            for (std::uint32_t &pixel : surface)
                pixel = std::uint32_t(random.Between(0, 0x7fffffff));
            const std::vector<std::uint32_t> before = surface;
            expected.pixels.resize(std::size_t(expected.width) * expected.height);
            for (int y = 0; y < expected.height; ++y)
                for (int x = 0; x < expected.width; ++x)
                    expected.At(x, y) = surface[std::size_t(y) * stride + x];

            const std::vector<Fill> painted = inPlace
                ? random.Fills(width, height, 120)
                : random.Fills(width, height, 120, expected.width, expected.height);
            // A handler that fails part-way: what it drew until then still shows.
            const int failAt = random.OneIn(8) ? random.Between(0, int(painted.size())) : -1;
            image->OnPaint = [&](TObject *) {
                for (int i = 0; i < int(painted.size()); ++i) {
                    if (i == failAt)
                        throw std::runtime_error("the handler failed");
                    Draw(*image->Canvas(), {painted[std::size_t(i)]});
                }
            };

            // The reference: the picture at the surface's place and scale, cleared or kept
            // around it, then the handler's fills.
            for (int y = 0; y < expected.height && hasPicture; ++y) {
                for (int x = 0; x < expected.width; ++x) {
                    const int unitX = (expected.left + x) / scale;
                    const int unitY = (expected.top + y) / scale;
                    if (expected.left + x >= 0 && expected.top + y >= 0 && unitX < width
                        && unitY < height)
                        expected.At(x, y) = picture.At(unitX, unitY);
                    else if (!inPlace && (expected.width > width || expected.height > height))
                        expected.At(x, y) = 0;
                }
            }
            for (int i = 0; i < int(painted.size()) && i != failAt && hasPicture; ++i)
                expected.Draw(painted[std::size_t(i)]);
            // Bands show their rows alone.
            for (int y = 0; y < expected.height && road == Bands; ++y)
                for (int x = 0; x < expected.width && (y < first || y >= last); ++x)
                    expected.At(x, y) = before[std::size_t(y) * stride + x];

            const TSurface target {reinterpret_cast<std::uint8_t *>(surface.data()),
                                   expected.width,
                                   expected.height,
                                   std::ptrdiff_t(stride) * 4,
                                   expected.left,
                                   expected.top,
                                   scale};
            std::vector<int> tops;
            if (road == InPlace) {
                image->PaintOver(target);
            } else if (road == Buffer) {
                image->Paint(target);
            } else {
                const int bandStride = expected.width + random.Between(0, 2);
                std::vector<std::uint32_t> band(std::size_t(bandStride) * bandRows, 0x12345678u);
                image->PaintBands(expected.width, expected.height, first, last,
                                  {reinterpret_cast<std::uint8_t *>(band.data()), expected.width,
                                   bandRows, std::ptrdiff_t(bandStride) * 4},
                                  [&](int top, int rows) {
                                      tops.push_back(top);
                                      for (int y = 0; y < rows; ++y)
                                          std::copy_n(&band[std::size_t(y) * bandStride],
                                                      expected.width,
                                                      &surface[std::size_t(top + y) * stride]);
                                  });
                // Every band of the rows asked for, in order from the top, and no other.
                std::vector<int> expectedTops;
                for (int top = std::max(first, 0);
                     hasPicture && top < std::min(last, expected.height); top += bandRows)
                    expectedTops.push_back(top);
                CHECK(tops == expectedTops);
            }

            CAPTURE(batch);
            CAPTURE(road);
            CAPTURE(scale);
            int wrong = 0, wrongPadding = 0;
            for (int y = 0; y < expected.height; ++y) {
                for (int x = 0; x < stride; ++x) {
                    const std::uint32_t shown = surface[std::size_t(y) * stride + x];
                    if (x >= expected.width)
                        wrongPadding += shown != before[std::size_t(y) * stride + x];
                    else
                        wrong += shown != expected.At(x, y);
                }
            }
            CHECK(wrong == 0);
            CHECK(wrongPadding == 0);

            const TBitmap &kept = image->Picture();
            CHECK(kept.Empty() == !hasPicture);
            int wrongKept = 0;
            for (int y = 0; y < height && hasPicture; ++y)
                for (int x = 0; x < width; ++x)
                    wrongKept += kept.Pixel(x, y) != picture.At(x, y);
            CHECK(wrongKept == 0);
            if (wrong || wrongPadding || wrongKept)
                return;
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "a picture keeps a row that repeats once")
{
    // The board: 12-pixel squares of two greys, two distinct rows.
    const auto image = MakeImage(476, 457);
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 100; ++j) {
            const std::uint8_t shade = (i + j) % 2 == 0 ? 140 : 100;
            image->Canvas()->Brush.Color = RGBToColor(shade, shade, shade);
            image->Canvas()->FillRect(12 * i, 12 * j, 12 * i + 12, 12 * j + 12);
        }
    }
    CHECK(image->Picture().DistinctRows() == 2);
    CHECK(image->Picture().Pixel(475, 456) == 0xff646464u);
    CHECK(image->Picture().Whole().size() == std::size_t(476) * 457);
}
