#ifndef QTICON_H
#define QTICON_H

#include <QIcon>

// The program's icon, made from the raw images the build wrote of its icon file (the resource
// ":/MAINICON.pixels", from iconpixels/): the same images Qt's reader gives, with no image plugin
// loaded and nothing decoded before the windows show. A null icon where the resource is missing
// or damaged.
QIcon ApplicationIcon();

#endif // QTICON_H
