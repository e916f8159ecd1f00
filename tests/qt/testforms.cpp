#include "testforms.h"
#include "exception.h"

TProbe_Form *Probe_Form = nullptr;
TProbe_Form *Second_Form = nullptr;

void TProbe_Form::FormCreate(TObject *Sender)
{
    ++CreateCount;
    ReachedThroughGlobal = Probe_Form == this;
    CreateSender = Sender;
    Probe_Form->Image1->Canvas()->Brush.Color = RGBToColor(255, 0, 0);
    Probe_Form->Image1->Canvas()->FillRect(0, 0, 1000, 1000);
}

void TProbe_Form::FailingCreate(TObject * /*Sender*/)
{
    throw Exception("creation failed");
}

void TProbe_Form::Image1Paint(TObject * /*Sender*/)
{
    if (PaintAction)
        PaintAction();
}
