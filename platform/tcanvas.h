#ifndef TCANVAS_H
#define TCANVAS_H

#include <QImage>
#include <QRgb>

#include <functional>

using TColor = QRgb;

constexpr TColor RGBToColor(quint8 R, quint8 G, quint8 B)
{
    return qRgb(R, G, B);
}

struct TBrush
{
    TColor Color = qRgb(255, 255, 255);
};

// Draws on a raster surface owned by someone else (a picture or a paint buffer). Fills write the
// pixels directly: thousands of small fills per repaint must stay cheap.
class TCanvas
{
public:
    TCanvas() = default;
    explicit TCanvas(QImage *surface) { Attach(surface); }

    // Called when drawing starts while the canvas has no surface: it attaches one, or the drawing
    // is dropped.
    std::function<void()> OnNeedSurface;

    // Draws from now on onto this surface; call again whenever the surface is replaced. Each fill
    // asks the surface for its pixels, so that a picture someone else shares is copied first.
    void Attach(QImage *surface)
    {
        m_surface = surface;
        m_width = surface ? surface->width() : 0;
        m_height = surface ? surface->height() : 0;
        m_pixels = nullptr;
    }

    // The same for a surface that nobody else can share while this canvas draws on it: its pixels
    // are looked up once, here.
    void AttachPrivate(QImage *surface)
    {
        Attach(surface);
        m_pixels = surface ? surface->bits() : nullptr;
    }

    // Leaves the canvas without a surface: the next drawing calls OnNeedSurface again.
    void Detach() { Attach(nullptr); }

    TBrush Brush;

    // Fills the pixels X1 <= x < X2, Y1 <= y < Y2 with the brush colour, clipped to the surface.
    void FillRect(int X1, int Y1, int X2, int Y2)
    {
        if (!m_surface && !NeedSurface())
            return;
        // A large drawing on a small surface is mostly fills that miss it: turned away here,
        // without a call.
        if (X1 >= m_width || Y1 >= m_height || X2 <= 0 || Y2 <= 0 || X1 >= X2 || Y1 >= Y2)
            return;
        Fill(X1, Y1, X2, Y2);
    }

private:
    bool NeedSurface();
    void Fill(int X1, int Y1, int X2, int Y2);

    QImage *m_surface = nullptr;
    uchar *m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};

#endif // TCANVAS_H
