/*
 * Registers an accessibility interface that reports an image widget with Qt's Graphic role.
 */
#include "qtimageaccessible.h"
#include "qtaccessiblefactory.h"
#include "qtimage.h"

QtImageAccessible::QtImageAccessible(QtImage *image)
    : QAccessibleWidget(image, QAccessible::Graphic)
{
}

void QtImageAccessible::InstallFactory()
{
    InstallAccessibleFactory<QtImageAccessible, QtImage>();
}
