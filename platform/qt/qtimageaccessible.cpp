#include "qtimageaccessible.h"
#include "qtimage.h"

namespace {

// Qt asks its factories once for each class of an object, from the most derived one up; the
// first interface given is the object's.
QAccessibleInterface *CreateForImage(const QString &className, QObject *object)
{
    if (className != QLatin1String("QtImage"))
        return nullptr;
    if (auto *image = qobject_cast<QtImage *>(object))
        return new QtImageAccessible(image);
    return nullptr;
}

} // namespace

QtImageAccessible::QtImageAccessible(QtImage *image)
    : QAccessibleWidget(image, QAccessible::Graphic)
{
}

void QtImageAccessible::InstallFactory()
{
    // Qt keeps every factory installed and asks each in turn: a second one would only be asked
    // in vain.
    static const bool installed = [] {
        QAccessible::installFactory(&CreateForImage);
        return true;
    }();
    Q_UNUSED(installed);
}
