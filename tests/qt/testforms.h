#ifndef TESTFORMS_H
#define TESTFORMS_H

// The window the layer's tests build, from layouts that each test writes.

#include "tform.h"
#include "timage.h"

#include <functional>

class TProbe_Form : public TForm
{
public:
    TImage *Image1 = nullptr;
    int CreateCount = 0;
    bool ReachedThroughGlobal = false;
    TObject *CreateSender = nullptr;
    std::function<void()> PaintAction;

    // Draws a red picture through the global, as a window's own drawing at creation would.
    void FormCreate(TObject *Sender);
    void FailingCreate(TObject *Sender);
    void Image1Paint(TObject *Sender);

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TProbe_Form");
        binder.Control("Image1", Image1);
        binder.Handler("FormCreate", this, &TProbe_Form::FormCreate);
        binder.Handler("FailingCreate", this, &TProbe_Form::FailingCreate);
        binder.Handler("Image1Paint", this, &TProbe_Form::Image1Paint);
    }
};

extern TProbe_Form *Probe_Form;
extern TProbe_Form *Second_Form;

#endif // TESTFORMS_H
