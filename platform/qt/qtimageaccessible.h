#ifndef QTIMAGEACCESSIBLE_H
#define QTIMAGEACCESSIBLE_H

#include <QAccessibleWidget>

class QtImage;

// What assistive technology is told about an image control: a picture (a screen reader's
// "image"), with the name and description the layout gives it. Qt's generic interface would
// present it as a nameless filler.
class QtImageAccessible : public QAccessibleWidget
{
public:
    explicit QtImageAccessible(QtImage *image);

    // Makes Qt use this interface for every image control. Only the first call installs it.
    static void InstallFactory();
};

#endif // QTIMAGEACCESSIBLE_H
