#ifndef TCANVAS_H
#define TCANVAS_H

#include <cstddef>
#include <cstdint>
#include <functional>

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

// Draws on a raster surface (a picture or a paint buffer). Fills write the pixels directly:
// thousands of small fills per repaint must stay cheap.
class TCanvas
{
public:
    // Called when drawing starts while the canvas has no surface: it attaches one, or the drawing
    // is dropped.
    std::function<void()> OnNeedSurface;

    // Draws from now on onto this surface; call again whenever the surface is replaced.
    void Attach(const TSurface &surface);
    // Leaves the canvas without a surface: the next drawing calls OnNeedSurface again.
    void Detach() { m_surface = {}; }
    bool HasSurface() const { return m_surface.Bits != nullptr; }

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
        // In 64 bits, where a scaled coordinate cannot overflow.
        const std::int64_t scale = m_surface.Scale;
        Fill(X1 * scale, Y1 * scale, X2 * scale, Y2 * scale);
    }

private:
    bool NeedSurface();
    // In device pixels.
    void Fill(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2);

    TSurface m_surface;
    // The drawing units whose pixels reach into the surface.
    struct
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    } m_reach;
};

#endif // TCANVAS_H
