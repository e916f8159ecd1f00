#ifndef TESTFORMS_H
#define TESTFORMS_H

// The window the layer's tests build, from layouts that each test writes.

#include "tform.h"
#include "timage.h"

#include <functional>

class TProbe_Form : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TImage *Image1 MEMBER Image1)

public:
    using TForm::TForm;

    TImage *Image1 = nullptr;
    int CreateCount = 0;
    bool ReachedThroughGlobal = false;
    QObject *CreateSender = nullptr;
    std::function<void()> PaintAction;

public slots:
    // Draws a red picture through the global, as a window's own drawing at creation would.
    void FormCreate(QObject *Sender);
    void FailingCreate(QObject *Sender);
    void Image1Paint(QObject *Sender);
};

extern TProbe_Form *Probe_Form;
extern TProbe_Form *Second_Form;

#endif // TESTFORMS_H
