// The Qt widget set's runner: what the rows look at, read from Qt's widgets.

#include "desktopprobe.h"
#include "qtnative.h"
#include "tform.h"
#include "tlabel.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

QWidget *Window(const TForm &form)
{
    return Native(&form);
}

} // namespace

TRect DesktopProbe::Placement(const TForm &form)
{
    const QWidget *window = Window(form);
    return {window->frameGeometry().x(), window->frameGeometry().y(), window->width(),
            window->height()};
}

bool DesktopProbe::IsActive(const TForm &form)
{
    // The desktop's active window. (QApplication's own can stay empty after a window hides and
    // shows again on the offscreen platform, whose window then still has the focus.)
    const QWidget *window = Window(form);
    return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
}

TWSControl *DesktopProbe::TabFrom(TWSControl &control)
{
    QWidget *widget = Native(control);
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, Qt::Key_Tab);
    return dynamic_cast<TWSControl *>(widget->window()->focusWidget());
}

std::string DesktopProbe::LabelText(const TLabel &label)
{
    return Native(&label)->text().toStdString();
}
