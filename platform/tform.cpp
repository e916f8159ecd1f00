/*
 * Defers showing a window until it is built, and signals its accepted close.
 */
#include "tform.h"
#include "tformaccessible.h"

#include <QCloseEvent>

bool RequireDerivedFormResource = false;

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    TFormAccessible::InstallFactory();
}

void TForm::Show()
{
    if (m_building) {
        m_showWhenBuilt = true;
        return;
    }
    show();
    // show() does nothing for a window already visible behind others.
    raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
