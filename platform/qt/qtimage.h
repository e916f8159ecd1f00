#ifndef QTIMAGE_H
#define QTIMAGE_H

#include "twidgetset.h"

#include <QImage>
#include <QWidget>

class TImage;

// An image control on Qt. A repaint hands the core's image a raster buffer of the control's size
// (TImage::Paint: the picture, then OnPaint), which reaches the screen in one copy: the same pixels
// as drawing on the widget, at a fraction of QPainter's cost per fill.
class QtImage : public QWidget, public TWSImage
{
    Q_OBJECT

public:
    QtImage(TImage &image, QWidget *parent);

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

    TImage &m_image;
    QImage m_paintBuffer;
};

#endif // QTIMAGE_H
