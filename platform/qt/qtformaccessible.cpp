/*
 * Gives QtForm the Window role and leaves everything else to QAccessibleWidget.
 */
#include "qtformaccessible.h"
#include "qtaccessiblefactory.h"
#include "qtform.h"

QtFormAccessible::QtFormAccessible(QtForm *form) : QAccessibleWidget(form, QAccessible::Window) { }

void QtFormAccessible::InstallFactory()
{
    InstallAccessibleFactory<QtFormAccessible, QtForm>();
}
