#include "tlabel.h"

#include <QApplication>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    // A role set on the label itself is no longer taken from the window: a later change of the
    // window's colour leaves the label's own.
    QPalette own = palette();
    own.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Window));
    setPalette(own);
}
