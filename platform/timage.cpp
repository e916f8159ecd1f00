#include "timage.h"
#include "exception.h"
#include "failurereport.h"
#include "timageaccessible.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <cstring>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    m_pictureCanvas.OnNeedSurface = [this] { PictureAboutToChange(); };
    TImageAccessible::InstallFactory();
}

void TImage::PictureAboutToChange()
{
    if (m_picture.isNull()) {
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent, PictureCovers());
    }
    // The canvas keeps the picture until the repaint: one repaint covers any number of changes.
    m_pictureCanvas.Attach(&m_picture);
    update();
}

bool TImage::PictureCovers() const
{
    return !m_picture.isNull() && m_picture.width() >= width() && m_picture.height() >= height();
}

void TImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Where the picture covers the control, nothing of the window shows through: Qt can skip
    // painting the window's background under it.
    setAttribute(Qt::WA_OpaquePaintEvent, PictureCovers());
}

void TImage::PreparePaintBuffer()
{
    // The handler draws into a raster buffer of the control's size, which reaches the screen in
    // one copy: the same pixels as drawing on the widget, at a fraction of QPainter's cost per
    // fill. Where the picture does not cover the control, the buffer keeps it transparent.
    const bool covered = PictureCovers();
    const QImage::Format format
        = covered ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    if (m_paintBuffer.size() != size() || m_paintBuffer.format() != format)
        m_paintBuffer = QImage(size(), format);
    m_paintCanvas.AttachPrivate(&m_paintBuffer);
    if (covered) {
        // Same format, nothing to blend: the picture's rows are copied as they are.
        const qsizetype rowBytes = qsizetype(width()) * qsizetype(sizeof(QRgb));
        for (int y = 0; y < height(); ++y)
            std::memcpy(m_paintBuffer.scanLine(y), m_picture.constScanLine(y), rowBytes);
        return;
    }
    m_paintBuffer.fill(Qt::transparent);
    QPainter painter(&m_paintBuffer);
    painter.drawImage(0, 0, m_picture);
}

void TImage::paintEvent(QPaintEvent *event)
{
    // What is drawn on the picture from now on needs a repaint of its own.
    m_pictureCanvas.Detach();
    if (m_picture.isNull())
        return;

    PreparePaintBuffer();
    const QScopedValueRollback painting(m_activeCanvas, &m_paintCanvas);
    try {
        OnPaint(this);
    } catch (...) {
        // A handler that fails on every repaint would otherwise raise a dialog after each one.
        const QString message = ExceptionMessage(std::current_exception());
        if (message != m_reportedFailure) {
            m_reportedFailure = message;
            PostFailure(message);
        }
    }

    QPainter painter(this);
    painter.drawImage(event->rect(), m_paintBuffer, event->rect());
}
