#include "qtform.h"
#include "qtformaccessible.h"
#include "qtstrings.h"
#include "tform.h"

#include <QCloseEvent>

QtForm::QtForm(TForm &form) : m_form(form)
{
    setObjectName(ToQString(form.Name));
    QtFormAccessible::InstallFactory();
}

void QtForm::SetBounds(const TRect &bounds)
{
    // resize() sizes the client area; move() places the frame where the desktop draws one (the
    // client area without).
    resize(bounds.Width, bounds.Height);
    move(bounds.Left, bounds.Top);
}

void QtForm::SetCaption(const std::string &caption)
{
    setWindowTitle(ToQString(caption));
}

void QtForm::Show()
{
    show();
    // On X11 a window whose native window was made early can end up under one shown before it.
    raise();
    activateWindow();
}

void QtForm::Hide()
{
    hide();
}

bool QtForm::Visible() const
{
    return isVisible();
}

void QtForm::Repaint()
{
    repaint();
}

void QtForm::SetTabOrder(const std::vector<TWSControl *> &controls)
{
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(dynamic_cast<QWidget *>(controls[i - 1]),
                             dynamic_cast<QWidget *>(controls[i]));
    }
}

void QtForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_form.CloseRequested();
}
