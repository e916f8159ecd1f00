#include "tlabel.h"

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setAutoFillBackground(true);
}
