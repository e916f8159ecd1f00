#include "failingform.h"
#include "exception.h"

TFailing_Form *Failing_Form = nullptr;

void TFailing_Form::FormCreate(QObject * /*Sender*/)
{
    Image1->Canvas()->Brush.Color = RGBToColor(0, 128, 0);
    Image1->Canvas()->FillRect(0, 0, 100, 100);
}

void TFailing_Form::Image1Paint(QObject * /*Sender*/)
{
    throw Exception(QStringLiteral("The picture could not be drawn"));
}
