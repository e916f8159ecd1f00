#include "tform.h"
#include "tapplication.h"

#include <QCloseEvent>

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    // Quitting is decided by TApplication's main-window rule alone.
    setAttribute(Qt::WA_QuitOnClose, false);
}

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
