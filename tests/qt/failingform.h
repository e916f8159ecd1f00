#ifndef FAILINGFORM_H
#define FAILINGFORM_H

#include "tform.h"
#include "timage.h"

// A window whose image cannot be drawn: its paint handler fails on every repaint, while the
// program runs.
class TFailing_Form : public TForm
{
public:
    TImage *Image1 = nullptr;

    // Draws a picture, so that the image has something to repaint.
    void FormCreate(TObject *Sender);
    void Image1Paint(TObject *Sender);

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TFailing_Form");
        binder.Control("Image1", Image1);
        binder.Handler("FormCreate", this, &TFailing_Form::FormCreate);
        binder.Handler("Image1Paint", this, &TFailing_Form::Image1Paint);
    }
};

extern TFailing_Form *Failing_Form;

#endif // FAILINGFORM_H
