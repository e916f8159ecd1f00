#ifndef QTWIDGET_H
#define QTWIDGET_H

#include "twidgetset.h"

#include <QWidget>

// The one way from the core's native windows and controls to Qt's widgets: every one this widget
// set makes is a widget.

inline QWidget *Native(TWSForm &form)
{
    return dynamic_cast<QWidget *>(&form);
}

inline QWidget *Native(TWSControl &control)
{
    return dynamic_cast<QWidget *>(&control);
}

#endif // QTWIDGET_H
