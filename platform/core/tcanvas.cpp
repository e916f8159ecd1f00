#include "tcanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// a / b rounded down, and up, for b > 0.
int FloorDiv(int a, int b)
{
    return a / b - (a % b != 0 && a < 0);
}

int CeilDiv(int a, int b)
{
    return a / b + (a % b != 0 && a > 0);
}

// Four pixels at a time: a fixed-size copy compiles to one vector store. A board's runs are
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

void TCanvas::Attach(const TSurface &surface)
{
    m_surface = surface;
    m_attached = true;
    m_width = surface.Width;
    m_height = surface.Height;
    m_left = surface.Left;
    m_top = surface.Top;
    m_scale = surface.Scale;
    m_reach = {FloorDiv(surface.Left, m_scale), FloorDiv(surface.Top, m_scale),
               CeilDiv(surface.Left + surface.Width, m_scale),
               CeilDiv(surface.Top + surface.Height, m_scale)};
    m_fills.clear();
    m_bandsGoOn = false;
}

void TCanvas::Detach()
{
    m_surface = {};
    m_attached = false;
    m_backdrop = nullptr;
    m_fills.clear();
    m_bandsGoOn = false;
}

bool TCanvas::NeedSurface()
{
    if (OnNeedSurface)
        OnNeedSurface();
    return HasSurface();
}

void TCanvas::Full()
{
    if (OnFull)
        OnFull();
    else
        Flush();
}

void TCanvas::Flush()
{
    if (m_surface.Bits)
        Compose(m_surface.Bits, m_surface.Stride, 0, m_height);
    m_fills.clear();
    // The surface now shows the backdrop: later fills go over what it shows.
    m_backdrop = nullptr;
}

void TCanvas::FlushBand(const TSurface &band, int top)
{
    // Bands from the top down go on where the last one stopped; any other starts afresh.
    const int first = std::max(top, 0), last = std::min(top + band.Height, m_height);
    if (first >= last)
        return;
    if (!m_bandsGoOn || first != m_composition.Row() || m_fills.size() != m_bandFills) {
        m_composition.Begin(m_fills, m_height);
        m_composition.Continue(m_fills, m_width, m_height, first, [](int, int, const auto &) {});
        m_bandsGoOn = true;
        m_bandFills = m_fills.size();
    }
    WriteRows(band.Bits - top * band.Stride, band.Stride, last, [&](auto &&write) {
        m_composition.Continue(m_fills, m_width, m_height, last, write);
    });
}

void TCanvas::Compose(std::uint8_t *bits, std::ptrdiff_t stride, int first, int last)
{
    if (first >= last)
        return;
    m_bandsGoOn = false;
    m_composition.Begin(m_fills, m_height);
    m_composition.Continue(m_fills, m_width, m_height, first, [](int, int, const auto &) {});
    WriteRows(bits, stride, last, [&](auto &&write) {
        m_composition.Continue(m_fills, m_width, m_height, last, write);
    });
}

template<class Run>
void TCanvas::WriteRows(std::uint8_t *bits, std::ptrdiff_t stride, int last, Run &&run)
{
    const TBackdrop *const backdrop = m_backdrop;
    const std::size_t rowBytes = std::size_t(m_width) * sizeof(std::uint32_t);
    // The last rows written wholly from fills, with their segments: a board's bands of squares
    // alternate, so a band often shows what one two bands up shows, and is a copy of its row.
    for (Written &written : m_written)
        written.Row = -1;
    std::size_t nextWritten = 0;
    run([&](int y1, int y2, const std::vector<TComposition::Segment> &segments) {
        y2 = std::min(y2, last);
        bool uncovered = false;
        for (const auto &segment : segments)
            uncovered |= segment.Fill < 0;
        int same = -1;
        if (!uncovered) {
            for (const Written &written : m_written) {
                if (written.Row >= 0
                    && std::equal(segments.begin(), segments.end(), written.Segments.begin(),
                                  written.Segments.end(), [](const auto &a, const auto &b) {
                                      return a.X1 == b.X1 && a.X2 == b.X2 && a.Pixel == b.Pixel;
                                  })) {
                    same = written.Row;
                    break;
                }
            }
            if (same < 0) {
                Written &written = m_written[nextWritten];
                nextWritten = (nextWritten + 1) % m_written.size();
                written.Row = y1;
                written.Segments.assign(segments.begin(), segments.end());
            }
        }
        for (int y = y1; y < y2; ++y) {
            auto *const row = reinterpret_cast<std::uint32_t *>(bits + y * stride);
            // A row that shows what the one above shows is one copy of it, from the cache.
            if (y > y1 && (!uncovered || (backdrop && backdrop->SameAsAbove(y)))) {
                std::memcpy(row, bits + (y - 1) * stride, rowBytes);
                continue;
            }
            if (same >= 0) {
                std::memcpy(row, bits + same * stride, rowBytes);
                continue;
            }
            for (const auto &segment : segments) {
                if (segment.Fill >= 0)
                    FillPixels(row + segment.X1, segment.X2 - segment.X1, segment.Pixel);
                else if (backdrop)
                    backdrop->Draw(y, segment.X1, segment.X2, row + segment.X1);
            }
        }
    });
}
