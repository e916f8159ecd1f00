#ifndef TIMAGE_H
#define TIMAGE_H

#include "tcanvas.h"
#include "tnotifyevent.h"

#include <QImage>
#include <QWidget>

// An image control: keeps a picture, draws it unscaled at its top-left corner on every repaint and
// then raises OnPaint, during which Canvas() draws on the control itself.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);

    // Outside OnPaint: the canvas of the picture, which is created at the control's size on first
    // use so that drawing persists. Inside OnPaint: the control's paint surface.
    TCanvas *Canvas()
    {
        if (m_painting)
            return &m_paintCanvas;
        // A repaint is already due: the picture exists and nothing else needs doing.
        if (m_updatePending)
            return &m_pictureCanvas;
        return PictureCanvas();
    }

    // Null until something was drawn outside OnPaint.
    const QImage &Picture() const { return m_picture; }

    TNotifyEvent OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TCanvas *PictureCanvas();
    bool PictureCovers() const;
    void PreparePaintSurface();

    QImage m_picture;
    QImage m_paintSurface;
    TCanvas m_pictureCanvas; // attached once the picture exists
    TCanvas m_paintCanvas; // attached at each repaint
    bool m_painting = false;
    bool m_updatePending = false;
    QString m_reportedFailure;
};

#endif // TIMAGE_H
