#ifndef TCANVAS_H
#define TCANVAS_H

#include "tcomposition.h"

#include <algorithm>
#include <climits>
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

// Draws on a raster surface (a picture or a paint buffer). A fill is only noted; Flush writes
// each pixel once, from the last fill that covers it or else from the backdrop. Thousands of small
// fills per repaint cost a note each, and the surface is written in whole rows rather than square
// by square.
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
    // A handler calls it thousands of times per repaint, so it only notes the fill: placed on the
    // surface at once where that is a subtraction, else as given and placed when the notes are
    // read.
    void FillRect(int X1, int Y1, int X2, int Y2)
    {
        // A large drawing on a small surface is mostly fills that miss it: turned away here, with
        // four comparisons and no call, against the surface's reach in drawing units. Without a
        // surface every fill gets through, to ask for one.
        if (X1 > m_reach.lastX1 || Y1 > m_reach.lastY1 || X2 < m_reach.firstX2
            || Y2 < m_reach.firstY2)
            return;
        if (!m_attached) {
            FillWithoutSurface(X1, Y1, X2, Y2);
            return;
        }
        if (X1 >= X2 || Y1 >= Y2)
            return;
        if (m_placeAsNoted) {
            // One device pixel per unit, and a fill that got through the test reaches the
            // surface: placing it is a comparison and a subtraction per side, cheaper here,
            // between the handler's own steps, than in a pass of its own.
            m_fills.push_back({std::max(X1, m_left) - m_left, std::max(Y1, m_top) - m_top,
                               std::min(X2, m_right) - m_left, std::min(Y2, m_bottom) - m_top,
                               Brush.Color | 0xff000000u});
        } else {
            m_fills.push_back({X1, Y1, X2, Y2, Brush.Color | 0xff000000u});
        }
        if (m_fills.size() >= FillBound)
            Full();
    }

    // The fills noted since the last flush, in order, placed on the surface: in its pixels,
    // clipped to it, those that miss it left out.
    const std::vector<TFill> &Fills()
    {
        Place();
        return m_fills;
    }
    void ClearFills()
    {
        m_fills.clear();
        m_placed = 0;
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
    // Asks for a surface, and then fills on it.
    void FillWithoutSurface(int X1, int Y1, int X2, int Y2);
    void Full();
    // Places the notes taken since the last placing.
    void Place();
    // Rows first <= y < last of the surface, at bits with rows stride bytes apart.
    void Compose(std::uint8_t *bits, std::ptrdiff_t stride, int first, int last);
    // Writes the rows that run hands its band function, up to last.
    template<class Run>
    void WriteRows(std::uint8_t *bits, std::ptrdiff_t stride, int last, Run &&run);

    TSurface m_surface;
    bool m_attached = false;
    int m_width = 0, m_height = 0, m_left = 0, m_top = 0, m_scale = 1;
    // m_left + m_width and m_top + m_height, where m_placeAsNoted.
    int m_right = 0, m_bottom = 0;
    // A fill reaches into the surface only if it starts at or before lastX1 and lastY1 and ends
    // at or after firstX2 and firstY2, in drawing units; without a surface every fill does.
    struct
    {
        int lastX1 = INT_MAX, lastY1 = INT_MAX, firstX2 = INT_MIN, firstY2 = INT_MIN;
    } m_reach;
    // The notes: up to m_placed placed on the surface, after it as drawn; all placed as they are
    // noted where m_placeAsNoted.
    std::vector<TFill> m_fills;
    std::size_t m_placed = 0;
    bool m_placeAsNoted = false;
    const TBackdrop *m_backdrop = nullptr;
    TComposition m_composition;
    // Whether m_composition stands where the last band ended, over m_bandFills fills.
    bool m_bandsGoOn = false;
    std::size_t m_bandFills = 0;
};

#endif // TCANVAS_H
