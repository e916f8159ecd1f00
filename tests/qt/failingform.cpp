#include "failingform.h"
#include "exception.h"

TFailing_Form *Failing_Form = nullptr;

void TFailing_Form::FormCreate(TObject * /*Sender*/)
{
    Image1->Canvas()->Brush.Color = RGBToColor(0, 128, 0);
    Image1->Canvas()->FillRect(0, 0, 100, 100);
}

void TFailing_Form::Image1Paint(TObject * /*Sender*/)
{
    throw Exception("The picture could not be drawn");
}
