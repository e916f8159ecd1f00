#ifndef TESTFORMS_H
#define TESTFORMS_H

// Small windows that exist only in the tests, one per way a window can be built or fail.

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
    void Image1Paint(QObject *Sender);
};

class TOther_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;
};

class TFailingCreate_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;

public slots:
    void FormCreate(QObject *Sender);
};

class TNoLayout_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;
};

class TUnreadable_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;
};

class TBadBinding_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;

public slots:
    void FormCreate(QObject *Sender);
};

class TBadEvent_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;

public slots:
    void FormCreate(QObject *Sender);
};

class TBadKind_Form : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;
};

class TMissingControl_Form : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TImage *Image1 MEMBER Image1)

public:
    using TForm::TForm;

    TImage *Image1 = nullptr;
};

extern TProbe_Form *Probe_Form;
extern TOther_Form *Other_Form;
extern TFailingCreate_Form *FailingCreate_Form;
extern TNoLayout_Form *NoLayout_Form;
extern TUnreadable_Form *Unreadable_Form;
extern TBadBinding_Form *BadBinding_Form;
extern TBadEvent_Form *BadEvent_Form;
extern TBadKind_Form *BadKind_Form;
extern TMissingControl_Form *MissingControl_Form;

#endif // TESTFORMS_H
