#ifndef TCANVAS_H
#define TCANVAS_H

#include "tcomposition.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A colour as 0x00RRGGBB.
using TColor = std::uint32_t;

constexpr TColor RGBToColor(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return (TColor(R) << 16) | (TColor(G) << 8) | TColor(B);
}

struct TBrush
{
    TColor Color = RGBToColor(255, 255, 255);
};

// Pixels someone else owns: 32 bits each, 0xAARRGGBB in native byte order, rows Stride bytes
// apart. Opaque fills write alpha 0xff, which suits both an opaque surface and a premultiplied one.
//
// A surface may be a window of a larger drawing, in device pixels: Scale device pixels per
// drawing unit, Bits the device pixel (Left, Top), Width x Height device pixels from there. A
// window's backing store painted in place is such a surface: only the damaged area, at the
// screen's scale. By default it is the drawing itself, from its (0, 0).
struct TSurface
{
    std::uint8_t *Bits = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;
    int Left = 0;
    int Top = 0;
    int Scale = 1;
};

// What shows under a surface's fills where none covers a pixel: asked for runs of one row, in
// the surface's pixels.
class TBackdrop
{
public:
    virtual ~TBackdrop() = default;
    // Writes pixels X1 <= x < X2 of the surface's row Y at Out (its pixel X1), or leaves them.
    virtual void Draw(int Y, int X1, int X2, std::uint32_t *Out) const = 0;
    // Whether row Y shows, pixel for pixel, what row Y - 1 shows, across the whole surface.
    virtual bool SameAsAbove(int Y) const = 0;
};

// Draws on a raster surface (a picture or a paint buffer). A fill is only noted, in device
// pixels clipped to the surface; Flush writes each pixel once, from the last fill that covers
// it or else from the backdrop. Thousands of small fills per repaint cost a note each, and the
// surface is written in whole rows rather than square by square.
class TCanvas
{
public:
    // Called when drawing starts while the canvas has no surface: it attaches one, or the drawing
    // is dropped.
    std::function<void()> OnNeedSurface;
    // Called when the noted fills reach their bound; without it, the canvas flushes them.
    std::function<void()> OnFull;

    // Draws from now on onto this surface; call again whenever the surface is replaced. A surface
    // without Bits takes notes only: its owner reads them (Fills) and clears them.
    void Attach(const TSurface &surface);
    // Leaves the canvas without a surface, and its notes: the next drawing calls OnNeedSurface.
    void Detach();
    bool HasSurface() const { return m_attached; }

    // What shows where no fill covers a pixel; none keeps what the surface shows there. It holds
    // until the next flush, after which the surface itself is what lies under later fills.
    void SetBackdrop(const TBackdrop *backdrop) { m_backdrop = backdrop; }

    TBrush Brush;

    // Fills the pixels X1 <= x < X2, Y1 <= y < Y2 with the brush colour, clipped to the surface.
    void FillRect(int X1, int Y1, int X2, int Y2)
    {
        if (!HasSurface() && !NeedSurface())
            return;
        // A large drawing on a small surface is mostly fills that miss it: turned away here,
        // without a call, against the surface's reach in drawing units.
        if (X1 >= m_reach.right || Y1 >= m_reach.bottom || X2 <= m_reach.left || Y2 <= m_reach.top
            || X1 >= X2 || Y1 >= Y2)
            return;
        // In 64 bits, where a scaled coordinate cannot overflow; relative to the surface's first
        // pixel and clipped to it.
        const std::int64_t scale = m_scale;
        const auto clip = [](std::int64_t value, std::int64_t limit) {
            return int(value < 0 ? 0 : value > limit ? limit : value);
        };
        m_fills.push_back({clip(X1 * scale - m_left, m_width), clip(Y1 * scale - m_top, m_height),
                           clip(X2 * scale - m_left, m_width), clip(Y2 * scale - m_top, m_height),
                           Brush.Color | 0xff000000u});
        if (m_fills.size() >= FillBound)
            Full();
    }

    // The fills noted since the last flush, in order.
    const std::vector<TFill> &Fills() const { return m_fills; }
    void ClearFills()
    {
        m_fills.clear();
        m_bandsGoOn = false;
    }

    // Writes the noted fills over the backdrop onto the surface, and forgets them.
    void Flush();
    // Writes rows top <= y < top + band.Height of the surface, as Flush would, into band (whose
    // row 0 stands for the surface's row top) instead, and keeps the notes: a surface composed
    // a band at a time needs no memory of its whole size. Bands taken from the top down, with
    // nothing drawn between, go on where the last one stopped.
    void FlushBand(const TSurface &band, int top);

    // So many fills are noted before they are written (20 bytes each): a handler that draws more
    // has the surface written more than once, but never holds more memory than this.
    static constexpr std::size_t FillBound = 16384;

private:
    bool NeedSurface();
    void Full();
    // Rows first <= y < last of the surface, at bits with rows stride bytes apart.
    void Compose(std::uint8_t *bits, std::ptrdiff_t stride, int first, int last);
    // Writes the rows that run hands its band function, up to last.
    template<class Run>
    void WriteRows(std::uint8_t *bits, std::ptrdiff_t stride, int last, Run &&run);

    TSurface m_surface;
    bool m_attached = false;
    int m_width = 0, m_height = 0, m_left = 0, m_top = 0, m_scale = 1;
    // The drawing units whose pixels reach into the surface.
    struct
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    } m_reach;
    std::vector<TFill> m_fills;
    const TBackdrop *m_backdrop = nullptr;
    TComposition m_composition;
    // Whether m_composition stands where the last band ended, over m_bandFills fills.
    bool m_bandsGoOn = false;
    std::size_t m_bandFills = 0;
    // Rows written from fills alone during one write, kept to be copied where they repeat.
    struct Written
    {
        int Row = -1;
        std::vector<TComposition::Segment> Segments;
    };
    std::array<Written, 2> m_written;
};

#endif // TCANVAS_H
