#include "qtformaccessible.h"
#include "qtform.h"

namespace {

// Qt asks its factories once for each class of an object, from the most derived one up (a
// window's own class first, then QtForm); the first interface given is the object's.
QAccessibleInterface *CreateForForm(const QString &className, QObject *object)
{
    if (className != QLatin1String("QtForm"))
        return nullptr;
    if (auto *form = qobject_cast<QtForm *>(object))
        return new QtFormAccessible(form);
    return nullptr;
}

} // namespace

QtFormAccessible::QtFormAccessible(QtForm *form) : QAccessibleWidget(form, QAccessible::Window) { }

void QtFormAccessible::InstallFactory()
{
    // Qt keeps every factory installed and asks each in turn: a second one would only be asked
    // in vain.
    static const bool installed = [] {
        QAccessible::installFactory(&CreateForForm);
        return true;
    }();
    Q_UNUSED(installed);
}
