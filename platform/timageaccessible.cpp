#include "timageaccessible.h"
#include "timage.h"

namespace {

// Qt asks its factories once for each class of an object, from the most derived one up; the
// first interface given is the object's.
QAccessibleInterface *CreateForImage(const QString &className, QObject *object)
{
    if (className != QLatin1String("TImage"))
        return nullptr;
    if (auto *image = qobject_cast<TImage *>(object))
        return new TImageAccessible(image);
    return nullptr;
}

} // namespace

TImageAccessible::TImageAccessible(TImage *image) : QAccessibleWidget(image, QAccessible::Graphic)
{
}

void TImageAccessible::InstallFactory()
{
    // Qt keeps every factory installed and asks each in turn: a second one would only be asked
    // in vain.
    static const bool installed = [] {
        QAccessible::installFactory(&CreateForImage);
        return true;
    }();
    Q_UNUSED(installed);
}
