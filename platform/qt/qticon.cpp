#include "qticon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace {

struct Header
{
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
};

} // namespace

QIcon ApplicationIcon()
{
    const QByteArray bytes = QResource(QStringLiteral(":/MAINICON.pixels")).uncompressedData();
    QIcon icon;
    for (qsizetype at = 0; at < bytes.size();) {
        if (bytes.size() - at < qsizetype(sizeof(Header)))
            return QIcon();
        Header header;
        std::memcpy(&header, bytes.constData() + at, sizeof header);
        at += sizeof header;
        if (header.width == 0 || header.width > 1024 || header.height == 0 || header.height > 1024
            || header.format == QImage::Format_Invalid || header.format >= QImage::NImageFormats
            || header.bytesPerLine > (bytes.size() - at) / header.height)
            return QIcon();
        QImage image(int(header.width), int(header.height), QImage::Format(header.format));
        if (image.isNull() || image.bytesPerLine() != qsizetype(header.bytesPerLine))
            return QIcon();
        std::memcpy(image.bits(), bytes.constData() + at, std::size_t(image.sizeInBytes()));
        at += image.sizeInBytes();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
