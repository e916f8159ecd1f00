#include "tcanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// a / b rounded down, and up, for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && a < 0);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return a / b + (a % b != 0 && a > 0);
}

} // namespace

void TCanvas::Attach(const TSurface &surface)
{
    m_surface = surface;
    m_attached = true;
    m_width = surface.Width;
    m_height = surface.Height;
    m_left = surface.Left;
    m_top = surface.Top;
    m_scale = surface.Scale;
    // The units whose pixels reach into the surface are left <= x < right, top <= y < bottom.
    // Where a bound falls outside an int, the test lets through fills that miss, which placing
    // them leaves out.
    const auto bound
        = [](std::int64_t value) { return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); };
    const std::int64_t left = FloorDiv(surface.Left, m_scale), top = FloorDiv(surface.Top, m_scale);
    const std::int64_t right = CeilDiv(std::int64_t(surface.Left) + surface.Width, m_scale);
    const std::int64_t bottom = CeilDiv(std::int64_t(surface.Top) + surface.Height, m_scale);
    m_reach = {bound(right - 1), bound(bottom - 1), bound(left + 1), bound(top + 1)};
    // Where every fill the test lets through covers a pixel of the surface, and its far edges fit
    // an int, fills are placed as they are noted.
    m_placeAsNoted = m_scale == 1 && m_width > 0 && m_height > 0 && right <= INT_MAX
        && bottom <= INT_MAX && m_reach.firstX2 == left + 1 && m_reach.firstY2 == top + 1;
    m_right = m_placeAsNoted ? int(right) : 0;
    m_bottom = m_placeAsNoted ? int(bottom) : 0;
    ClearFills();
}

void TCanvas::Detach()
{
    m_surface = {};
    m_attached = false;
    m_reach = {};
    m_placeAsNoted = false;
    m_backdrop = nullptr;
    ClearFills();
}

bool TCanvas::NeedSurface()
{
    if (OnNeedSurface)
        OnNeedSurface();
    return HasSurface();
}

void TCanvas::FillWithoutSurface(int X1, int Y1, int X2, int Y2)
{
    // Any drawing asks, even a fill that will miss; the fill is then tested against the surface.
    if (NeedSurface())
        FillRect(X1, Y1, X2, Y2);
}

void TCanvas::Full()
{
    if (OnFull)
        OnFull();
    else
        Flush();
}

void TCanvas::Place()
{
    if (m_placeAsNoted) {
        m_placed = m_fills.size();
        return;
    }
    // In 64 bits, where a scaled coordinate cannot overflow; relative to the surface's first
    // pixel and clipped to it. Read into locals once: the notes' stores could otherwise alias
    // the members.
    const std::int64_t scale = m_scale, left = m_left, top = m_top, width = m_width,
                       height = m_height;
    const auto place = [scale](int unit, std::int64_t origin, std::int64_t limit) {
        return std::clamp<std::int64_t>(unit * scale - origin, 0, limit);
    };
    TFill *const notes = m_fills.data();
    const std::size_t count = m_fills.size();
    std::size_t kept = m_placed;
    for (std::size_t i = m_placed; i < count; ++i) {
        const TFill note = notes[i];
        const auto x1 = place(note.X1, left, width), y1 = place(note.Y1, top, height);
        const auto x2 = place(note.X2, left, width), y2 = place(note.Y2, top, height);
        notes[kept] = {int(x1), int(y1), int(x2), int(y2), note.Pixel};
        kept += x1 < x2 && y1 < y2;
    }
    m_fills.resize(kept);
    m_placed = kept;
}

void TCanvas::Flush()
{
    Place();
    if (m_surface.Bits)
        Compose(m_surface.Bits, m_surface.Stride, 0, m_height);
    ClearFills();
    // The surface now shows the backdrop: later fills go over what it shows.
    m_backdrop = nullptr;
}

void TCanvas::FlushBand(const TSurface &band, int top)
{
    Place();
    // Bands from the top down go on where the last one stopped; any other starts afresh.
    const int first = std::max(top, 0), last = std::min(top + band.Height, m_height);
    if (first >= last || m_width <= 0)
        return;
    if (!m_bandsGoOn || first != m_composition.Row() || m_fills.size() != m_bandFills) {
        m_composition.Begin(m_fills, m_height);
        m_composition.SkipTo(m_fills, m_height, first);
        m_bandsGoOn = true;
        m_bandFills = m_fills.size();
    }
    WriteRows(band.Bits - top * band.Stride, band.Stride, last, [&](auto &&write) {
        m_composition.Continue(m_fills, m_width, m_height, last, write);
    });
}

void TCanvas::Compose(std::uint8_t *bits, std::ptrdiff_t stride, int first, int last)
{
    if (first >= last || m_width <= 0)
        return;
    m_bandsGoOn = false;
    m_composition.Begin(m_fills, m_height);
    m_composition.SkipTo(m_fills, m_height, first);
    WriteRows(bits, stride, last, [&](auto &&write) {
        m_composition.Continue(m_fills, m_width, m_height, last, write);
    });
}

template<class Run>
void TCanvas::WriteRows(std::uint8_t *bits, std::ptrdiff_t stride, int last, Run &&run)
{
    const TBackdrop *const backdrop = m_backdrop;
    const std::size_t rowBytes = std::size_t(m_width) * sizeof(std::uint32_t);
    run([&](int y1, int y2, const TComposition::Line &line) {
        y2 = std::min(y2, last);
        for (int y = y1; y < y2; ++y) {
            auto *const row = reinterpret_cast<std::uint32_t *>(bits + y * stride);
            // Where the fills cover the row, it is their line; each pixel is written once.
            if (line.Covered) {
                std::memcpy(row, line.Pixels, rowBytes);
                continue;
            }
            // A row that shows what the one above shows is one copy of it.
            if (y > y1 && backdrop && backdrop->SameAsAbove(y)) {
                std::memcpy(row, bits + (y - 1) * stride, rowBytes);
                continue;
            }
            int x = 0;
            for (const TComposition::Gap &gap : line.Gaps) {
                std::memcpy(row + x, line.Pixels + x, std::size_t(gap.X1 - x) * 4);
                if (backdrop)
                    backdrop->Draw(y, gap.X1, gap.X2, row + gap.X1);
                x = gap.X2;
            }
            std::memcpy(row + x, line.Pixels + x, std::size_t(m_width - x) * 4);
        }
    });
}
