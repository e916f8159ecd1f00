#ifndef BOARDCHECK_H
#define BOARDCHECK_H

#include <QImage>
#include <QString>

// Whether an image shows the map's board from its top-left corner: 12-pixel squares, RGB 140 where
// column + row is even and RGB 100 elsewhere. Where it does not, *where tells the first pixel.
inline bool ShowsBoard(const QImage &image, QString *where = nullptr)
{
    if (image.isNull()) {
        if (where)
            *where = QStringLiteral("no image");
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int shade = (x / 12 + y / 12) % 2 == 0 ? 140 : 100;
            if (image.pixel(x, y) != qRgb(shade, shade, shade)) {
                if (where)
                    *where = QStringLiteral("board wrong at %1, %2: %3")
                                 .arg(x)
                                 .arg(y)
                                 .arg(image.pixel(x, y), 0, 16);
                return false;
            }
        }
    }
    return true;
}

// Whether every pixel of an image is one of the board's two shades: the board was drawn there,
// rightly or not. A picture still on its way to the screen shows other colours too.
inline bool InBoardShades(const QImage &image)
{
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != qRgb(140, 140, 140) && pixel != qRgb(100, 100, 100))
                return false;
        }
    }
    return true;
}

#endif // BOARDCHECK_H
