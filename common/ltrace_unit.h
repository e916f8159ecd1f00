#ifndef LTRACE_UNIT_H
#define LTRACE_UNIT_H

#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"

#include <QVariant>

#include <cstdint>

// A window for diagnostic output: a text box and four labels.
class TTrace_Form : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TLabel *Label1 MEMBER Label1)
    Q_PROPERTY(TLabel *Label2 MEMBER Label2)
    Q_PROPERTY(TLabel *Label3 MEMBER Label3)
    Q_PROPERTY(TLabel *Label4 MEMBER Label4)
    Q_PROPERTY(TMemo *Trace_Memo MEMBER Trace_Memo)

public:
    using TForm::TForm;

    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TMemo *Trace_Memo = nullptr;

public slots:
    void FormCreate(QObject *Sender);
};

// Writes to the trace window's text box. A value is a number or a text; values not given are
// left out, the others are written separated by single spaces. Each line ends with a line break,
// as on a console, so that text written without one can be continued.
class TMessenger
{
public:
    // Repaints the trace window at once, so that output shows during long work.
    void Refresh();
    // Appends one line.
    void Mess(const QVariant &A1 = {}, const QVariant &A2 = {}, const QVariant &A3 = {},
              const QVariant &A4 = {}, const QVariant &A5 = {}, const QVariant &A6 = {},
              const QVariant &A7 = {}, const QVariant &A8 = {}, const QVariant &A9 = {});
    // Appends text without ending the line: the next output continues it.
    void MessNoCR(const QString &S);
    void Warning(const QVariant &A1 = {}, const QVariant &A2 = {}, const QVariant &A3 = {},
                 const QVariant &A4 = {}, const QVariant &A5 = {}, const QVariant &A6 = {},
                 const QVariant &A7 = {}, const QVariant &A8 = {}, const QVariant &A9 = {});
    void Error(const QVariant &A1 = {}, const QVariant &A2 = {}, const QVariant &A3 = {},
               const QVariant &A4 = {}, const QVariant &A5 = {}, const QVariant &A6 = {},
               const QVariant &A7 = {}, const QVariant &A8 = {}, const QVariant &A9 = {});
    // Like Mess, and brings the trace window back if it was closed.
    void Show(const QVariant &A1 = {}, const QVariant &A2 = {}, const QVariant &A3 = {},
              const QVariant &A4 = {}, const QVariant &A5 = {}, const QVariant &A6 = {},
              const QVariant &A7 = {}, const QVariant &A8 = {}, const QVariant &A9 = {});
    // Shows A and B in label N (1 to 4) in place of its caption.
    void Suivi(std::int32_t N, const QVariant &A, const QVariant &B);
};

extern TTrace_Form *Trace_Form;
extern TMessenger *M;

#endif // LTRACE_UNIT_H
