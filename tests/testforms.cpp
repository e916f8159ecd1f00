#include "testforms.h"
#include "exception.h"

TProbe_Form *Probe_Form = nullptr;
TOther_Form *Other_Form = nullptr;
TFailingCreate_Form *FailingCreate_Form = nullptr;
TNoLayout_Form *NoLayout_Form = nullptr;
TUnreadable_Form *Unreadable_Form = nullptr;
TBadBinding_Form *BadBinding_Form = nullptr;
TBadEvent_Form *BadEvent_Form = nullptr;
TBadKind_Form *BadKind_Form = nullptr;
TMissingControl_Form *MissingControl_Form = nullptr;

void TProbe_Form::FormCreate(QObject *Sender)
{
    ++CreateCount;
    ReachedThroughGlobal = Probe_Form == this;
    CreateSender = Sender;
    Probe_Form->Image1->Canvas()->Brush.Color = RGBToColor(255, 0, 0);
    Probe_Form->Image1->Canvas()->FillRect(0, 0, 1000, 1000);
}

void TProbe_Form::Image1Paint(QObject * /*Sender*/)
{
    if (PaintAction)
        PaintAction();
}

void TFailingCreate_Form::FormCreate(QObject * /*Sender*/)
{
    throw Exception(QStringLiteral("creation failed"));
}

void TBadBinding_Form::FormCreate(QObject * /*Sender*/) { }

void TBadEvent_Form::FormCreate(QObject * /*Sender*/) { }
