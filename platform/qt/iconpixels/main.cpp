// A build tool: writes the images of the program's icon file, as Qt's image reader decodes them,
// in the raw form qticon.cpp reads (each image a header of four 32-bit numbers, its width, height,
// QImage::Format and bytes per line, and then its pixel rows). The program then makes its icon
// without an image plugin: decoding the file at start-up loads every plugin Qt has (and their
// libraries) to find the one for the PNG inside it.

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QSize>

#include <cstdio>

namespace {

bool WriteNumber(QFile &file, quint32 number)
{
    return file.write(reinterpret_cast<const char *>(&number), sizeof number) == sizeof number;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON-FILE OUTPUT\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    QSet<QSize> sizes;
    // The images in turn as QIcon reads them: each read, then a jump to the next.
    for (bool more = true; more;) {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        more = reader.jumpToNextImage();
        // QIcon keeps one image a size (the deepest): an icon file of one image a size leaves no
        // choice to make here.
        if (sizes.contains(image.size())) {
            std::fprintf(stderr, "%s: two images of %dx%d\n", argv[1], image.width(),
                         image.height());
            return 1;
        }
        // The raw form keeps no colour table.
        if (image.colorCount() > 0) {
            std::fprintf(stderr, "%s: a %dx%d image with a colour table\n", argv[1], image.width(),
                         image.height());
            return 1;
        }
        sizes.insert(image.size());
        const qsizetype rowBytes = image.bytesPerLine();
        bool written = WriteNumber(output, quint32(image.width()))
            && WriteNumber(output, quint32(image.height()))
            && WriteNumber(output, quint32(image.format()))
            && WriteNumber(output, quint32(rowBytes));
        for (int y = 0; written && y < image.height(); ++y)
            written = output.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes)
                == rowBytes;
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(output.errorString()));
            return 1;
        }
    }
    if (sizes.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    return output.flush() ? 0 : 1;
}
