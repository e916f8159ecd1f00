#ifndef LTRACE_UNIT_H
#define LTRACE_UNIT_H

#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tvalue.h"

#include <cstdint>
#include <string>

// A window for diagnostic output: a text box and four labels.
class TTrace_Form : public TForm
{
public:
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TMemo *Trace_Memo = nullptr;

    void FormCreate(TObject *Sender);

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TTrace_Form");
        binder.Control("Label1", Label1);
        binder.Control("Label2", Label2);
        binder.Control("Label3", Label3);
        binder.Control("Label4", Label4);
        binder.Control("Trace_Memo", Trace_Memo);
        binder.Handler("FormCreate", this, &TTrace_Form::FormCreate);
    }
};

// Writes to the trace window's text box. A value is a number or a text; values not given are
// left out, the others are written separated by single spaces. Each line ends with a line break,
// as on a console, so that text written without one can be continued.
class TMessenger
{
public:
    // Nine values, any of them left out.
    struct Values
    {
        Values(TValue A1 = {}, TValue A2 = {}, TValue A3 = {}, TValue A4 = {}, TValue A5 = {},
               TValue A6 = {}, TValue A7 = {}, TValue A8 = {}, TValue A9 = {})
            : All {A1, A2, A3, A4, A5, A6, A7, A8, A9}
        {
        }
        std::string Line() const;
        TValue All[9];
    };

    // Repaints the trace window at once, so that output shows during long work.
    void Refresh();
    // Appends one line.
    template<class... A> void Mess(A &&...values) { MessLine({std::forward<A>(values)...}); }
    // Appends text without ending the line: the next output continues it.
    void MessNoCR(const std::string &S);
    template<class... A> void Warning(A &&...values) { WarningLine({std::forward<A>(values)...}); }
    template<class... A> void Error(A &&...values) { ErrorLine({std::forward<A>(values)...}); }
    // Like Mess, and brings the trace window back if it was closed.
    template<class... A> void Show(A &&...values) { ShowLine({std::forward<A>(values)...}); }
    // Shows A and B in label N (1 to 4) in place of its caption.
    void Suivi(std::int32_t N, const TValue &A, const TValue &B);

private:
    void MessLine(const Values &values);
    void WarningLine(const Values &values);
    void ErrorLine(const Values &values);
    void ShowLine(const Values &values);
};

extern TTrace_Form *Trace_Form;
extern TMessenger *M;

#endif // LTRACE_UNIT_H
