#include "tform.h"
#include "tapplication.h"

#include <QCloseEvent>

TForm::TForm(QWidget *parent) : QWidget(parent) { }

void TForm::Show()
{
    if (m_building) {
        m_showWhenBuilt = true;
        return;
    }
    show();
    raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
