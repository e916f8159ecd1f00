/*
 * Formats lists of values into lines and appends them to the trace form's text box. The form's
 * create handler makes the global messenger and shows the window. Each write looks up the global
 * form again and throws when there is none.
 */
#include "ltrace_unit.h"
#include "exception.h"

TTrace_Form *Trace_Form = nullptr;
TMessenger *M = nullptr;

void TTrace_Form::FormCreate(TObject * /*Sender*/)
{
    M = new TMessenger;
    Show();
}

namespace {

TTrace_Form *Window()
{
    if (!Trace_Form)
        throw Exception("There is no trace window to write to");
    return Trace_Form;
}

void AppendLine(const std::string &line)
{
    Window()->Trace_Memo->Append(line + '\n');
}

} // namespace

std::string TMessenger::Values::Line() const
{
    std::string line;
    for (const TValue &value : All) {
        // Gaps leave no double space: "a", an empty value and "b" give "a b".
        if (value.IsEmpty())
            continue;
        if (!line.empty())
            line += ' ';
        line += value.ToString();
    }
    return line;
}

void TMessenger::Refresh()
{
    // Without a window this does nothing, whereas writing throws.
    if (Trace_Form)
        Trace_Form->Repaint();
}

void TMessenger::MessLine(const Values &values)
{
    AppendLine(values.Line());
}

void TMessenger::MessNoCR(const std::string &S)
{
    Window()->Trace_Memo->Append(S);
}

void TMessenger::WarningLine(const Values &values)
{
    AppendLine("Warning: " + values.Line());
}

void TMessenger::ErrorLine(const Values &values)
{
    AppendLine("Error: " + values.Line());
}

void TMessenger::ShowLine(const Values &values)
{
    MessLine(values);
    Window()->Show();
}

void TMessenger::Suivi(std::int32_t N, const TValue &A, const TValue &B)
{
    // N counts from 1 and the array below from 0, so this check also keeps the index within 0 to
    // 3.
    if (N < 1 || N > 4)
        throw Exception("Suivi: there is no label " + std::to_string(N) + ", only 1 to 4");
    TTrace_Form *window = Window();
    TLabel *const labels[] = {window->Label1, window->Label2, window->Label3, window->Label4};
    labels[N - 1]->SetCaption(Values(A, B).Line());
}
