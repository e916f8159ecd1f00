#include "qtimage.h"
#include "qtimageaccessible.h"
#include "qtstrings.h"
#include "timage.h"

#include <QPaintEvent>
#include <QPainter>

QtImage::QtImage(TImage &image, QWidget *parent) : QWidget(parent), m_image(image)
{
    QtImageAccessible::InstallFactory();
}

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
    // Where the picture does not cover the control, the buffer keeps the rest transparent.
    const QImage::Format format = m_image.PictureCovers(width(), height())
        ? QImage::Format_RGB32
        : QImage::Format_ARGB32_Premultiplied;
    if (m_paintBuffer.size() != size() || m_paintBuffer.format() != format)
        m_paintBuffer = QImage(size(), format);
    m_image.Paint({m_paintBuffer.bits(), m_paintBuffer.width(), m_paintBuffer.height(),
                   m_paintBuffer.bytesPerLine()});
    if (m_image.Picture().Empty())
        return;
    QPainter painter(this);
    painter.drawImage(event->rect(), m_paintBuffer, event->rect());
}
