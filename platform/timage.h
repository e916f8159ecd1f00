#ifndef TIMAGE_H
#define TIMAGE_H

#include "tcanvas.h"
#include "tnotifyevent.h"

#include <QImage>
#include <QWidget>

// An image control: keeps a picture, draws it unscaled at its top-left corner on every repaint and
// then raises OnPaint.
//
// The road of a repaint: Qt asks for one (a resize, update(), a change of the window) ->
// paintEvent copies the picture into a paint buffer of the control's size -> while OnPaint's
// handler runs, a scope makes the buffer's canvas the one Canvas() gives, so the handler draws on
// the buffer -> the buffer reaches the screen in one copy. Outside a repaint Canvas() gives the
// picture's canvas: the first drawing on it makes the picture and asks for a repaint to show it.
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TNotifyEvent OnPaint MEMBER OnPaint)

public:
    explicit TImage(QWidget *parent = nullptr);

    // Where drawing goes now: the paint buffer while OnPaint runs, the picture otherwise.
    TCanvas *Canvas() const { return m_activeCanvas; }

    // Null until something was drawn outside OnPaint.
    const QImage &Picture() const { return m_picture; }

    TNotifyEvent OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Something is about to be drawn on the picture: makes the picture at the control's size if
    // there is none yet, and asks for one repaint, which shows whatever is drawn until then.
    void PictureAboutToChange();
    bool PictureCovers() const;
    void PreparePaintBuffer();

    QImage m_picture;
    QImage m_paintBuffer;
    // Without a surface until the next drawing after a repaint.
    TCanvas m_pictureCanvas;
    TCanvas m_paintCanvas;
    TCanvas *m_activeCanvas = &m_pictureCanvas;
    QString m_reportedFailure;
};

#endif // TIMAGE_H
