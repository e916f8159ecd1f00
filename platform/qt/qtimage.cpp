#include "qtimage.h"
#include "qtstrings.h"
#include "timage.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

QtImage::QtImage(TImage &image, QWidget *parent) : QWidget(parent), m_image(image) { }

void QtImage::SetAccessibleText(const std::string &name, const std::string &description)
{
    setAccessibleName(ToQString(name));
    setAccessibleDescription(ToQString(description));
}

void QtImage::Invalidate()
{
    UpdateOpaque();
    update();
}

void QtImage::UpdateOpaque()
{
    setAttribute(Qt::WA_OpaquePaintEvent, m_image.PictureCovers(width(), height()));
}

void QtImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateOpaque();
}

void QtImage::paintEvent(QPaintEvent *event)
{
    if (m_image.Picture().Empty()) {
        // Nothing to show, and no paint event to raise.
        m_image.PaintOver({});
        m_lastRoad = Road::None;
        return;
    }
    QPainter painter(this);
    if (PaintInPlace(painter, event->region())) {
        m_lastRoad = Road::InPlace;
        m_paintBuffer = QImage();
        return;
    }
    PaintThroughBuffer(painter, event->rect());
    m_lastRoad = Road::Buffer;
}

bool QtImage::PaintInPlace(QPainter &painter, const QRegion &damaged)
{
    // The painter's own pixels, when they are a 32-bit raster image that nothing but this widget
    // shares, and nothing of the painter's state would change what a plain copy puts there.
    QPaintEngine *const engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto *const target = static_cast<QImage *>(engine->paintDevice());
    const QImage::Format format = target->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
         && format != QImage::Format_ARGB32_Premultiplied)
        || !target->isDetached() || painter.hasClipping() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;

    // The widget's place in the image and the device pixel ratio: a whole number of pixels per
    // unit, placed on whole pixels, keeps every square exact.
    const QTransform transform = painter.deviceTransform();
    const qreal scale = transform.m11();
    if (transform.type() > QTransform::TxScale || scale != transform.m22() || scale < 1
        || scale != std::floor(scale) || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return false;

    // Only the damaged pixels may change: around them the image holds other widgets' pixels, or
    // ones the screen has not been given yet. One rectangle is one surface.
    QRegion area = transform.map(damaged) & transform.mapRect(rect()) & target->rect();
    if (const QRegion clip = engine->systemClip(); !clip.isEmpty())
        area &= clip;
    if (area.rectCount() != 1)
        return false;
    const QRect pixels = area.boundingRect();

    const qsizetype stride = target->bytesPerLine();
    m_image.PaintOver({target->bits() + pixels.y() * stride + pixels.x() * 4, pixels.width(),
                       pixels.height(), stride, pixels.x() - int(transform.dx()),
                       pixels.y() - int(transform.dy()), int(scale)});
    return true;
}

void QtImage::PaintThroughBuffer(QPainter &painter, const QRect &damaged)
{
    // Where the picture does not cover the control, the buffer keeps the rest transparent.
    const QImage::Format format = m_image.PictureCovers(width(), height())
        ? QImage::Format_RGB32
        : QImage::Format_ARGB32_Premultiplied;
    if (m_paintBuffer.size() != size() || m_paintBuffer.format() != format)
        m_paintBuffer = QImage(size(), format);
    m_image.Paint({m_paintBuffer.bits(), m_paintBuffer.width(), m_paintBuffer.height(),
                   m_paintBuffer.bytesPerLine()});
    painter.drawImage(damaged, m_paintBuffer, damaged);
}
