#ifndef FAILINGFORM_H
#define FAILINGFORM_H

#include "tform.h"
#include "timage.h"

// A window whose image cannot be drawn: its paint handler fails on every repaint, while the
// program runs.
class TFailing_Form : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TImage *Image1 MEMBER Image1)

public:
    using TForm::TForm;

    TImage *Image1 = nullptr;

public slots:
    // Draws a picture, so that the image has something to repaint.
    void FormCreate(QObject *Sender);
    void Image1Paint(QObject *Sender);
};

extern TFailing_Form *Failing_Form;

#endif // FAILINGFORM_H
