#ifndef QTIMAGE_H
#define QTIMAGE_H

#include "twidgetset.h"

#include <QImage>
#include <QWidget>

class QPainter;
class TImage;

// An image control on Qt. A repaint hands the core's image the pixels it paints (the picture, then
// OnPaint): the same pixels as drawing on the widget, at a fraction of QPainter's cost per fill.
// Where Qt paints into a raster image (the window's backing store on xcb, offscreen and Wayland's
// shared memory, or an image the widget is rendered into) those are that image's own pixels, the
// damaged area alone; elsewhere a buffer of the control's size, which then goes to the painter in
// one copy.
class QtImage : public QWidget, public TWSImage
{
    Q_OBJECT

public:
    // How a repaint reached the window's pixels.
    enum class Road { None, InPlace, Buffer };
    Q_ENUM(Road)

    QtImage(TImage &image, QWidget *parent);

    // The road of the last repaint; None when the image had no picture to show.
    Road LastRoad() const { return m_lastRoad; }

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Invalidate() override;

    TImage &Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the picture covers the control, nothing of the window shows through: Qt can skip
    // painting the window's background under it.
    void UpdateOpaque();
    // Paints straight into the painter's raster image where it can; false where it cannot.
    bool PaintInPlace(QPainter &painter, const QRegion &damaged);
    void PaintThroughBuffer(QPainter &painter, const QRect &damaged);

    TImage &m_image;
    // Only while repaints take the buffer's road.
    QImage m_paintBuffer;
    Road m_lastRoad = Road::None;
};

#endif // QTIMAGE_H
