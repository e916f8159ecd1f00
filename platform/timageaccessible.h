#ifndef TIMAGEACCESSIBLE_H
#define TIMAGEACCESSIBLE_H

#include <QAccessibleWidget>

class TImage;

// What assistive technology is told about an image control: a picture (a screen reader's
// "image"), with the name and description the layout gives it. Qt's generic interface would
// present it as a nameless filler.
class TImageAccessible : public QAccessibleWidget
{
public:
    explicit TImageAccessible(TImage *image);

    // Makes Qt use this interface for every image control. Only the first call installs it.
    static void InstallFactory();
};

#endif // TIMAGEACCESSIBLE_H
