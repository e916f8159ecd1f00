#ifndef TCANVAS_H
#define TCANVAS_H

#include <QImage>
#include <QRgb>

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
    explicit TCanvas(QImage *surface) : m_surface(surface) { }

    TBrush Brush;

    // Fills the pixels X1 <= x < X2, Y1 <= y < Y2 with the brush colour, clipped to the surface.
    void FillRect(int X1, int Y1, int X2, int Y2);

private:
    QImage *m_surface;
};

#endif // TCANVAS_H
