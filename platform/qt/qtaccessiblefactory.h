#ifndef QTACCESSIBLEFACTORY_H
#define QTACCESSIBLEFACTORY_H

#include <QAccessible>

// Makes Qt use Interface for every widget of class Widget. Qt asks its factories once for each
// class of an object, from the most derived one up, and the first interface given is the
// object's; it keeps every factory installed and asks each in turn, so only the first call
// installs one.
template<class Interface, class Widget> void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className != QLatin1String(Widget::staticMetaObject.className()))
                    return nullptr;
                auto *widget = qobject_cast<Widget *>(object);
                return widget ? new Interface(widget) : nullptr;
            });
        return true;
    }();
    Q_UNUSED(installed);
}

#endif // QTACCESSIBLEFACTORY_H
