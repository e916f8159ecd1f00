#include "qtlabel.h"
#include "qtstrings.h"

#include <QApplication>

QtLabel::QtLabel(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
    // A role set on the label itself is no longer taken from the window: a later change of the
    // window's colour leaves the label's own.
    QPalette own = palette();
    own.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Window));
    setPalette(own);
}

void QtLabel::SetAccessibleText(const std::string &name, const std::string &description)
{
    setAccessibleName(ToQString(name));
    setAccessibleDescription(ToQString(description));
}

void QtLabel::SetCaption(const std::string &caption)
{
    setText(ToQString(caption));
}

std::string QtLabel::Caption() const
{
    return ToStdString(text());
}
