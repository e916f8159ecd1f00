#include "ltrace_unit.h"
#include "exception.h"

#include <QLocale>

#include <initializer_list>

TTrace_Form *Trace_Form = nullptr;
TMessenger *M = nullptr;

void TTrace_Form::FormCreate(QObject * /*Sender*/)
{
    M = new TMessenger;
    Show();
}

namespace {

QString ValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

QString Line(std::initializer_list<const QVariant *> values)
{
    QStringList texts;
    for (const QVariant *value : values) {
        if (value->isValid())
            texts << ValueText(*value);
    }
    return texts.join(QLatin1Char(' '));
}

TTrace_Form *Window()
{
    if (!Trace_Form)
        throw Exception(QStringLiteral("There is no trace window to write to"));
    return Trace_Form;
}

void AppendLine(const QString &line)
{
    Window()->Trace_Memo->Append(line + QLatin1Char('\n'));
}

} // namespace

void TMessenger::Refresh()
{
    if (Trace_Form)
        Trace_Form->repaint();
}

void TMessenger::Mess(const QVariant &A1, const QVariant &A2, const QVariant &A3,
                      const QVariant &A4, const QVariant &A5, const QVariant &A6,
                      const QVariant &A7, const QVariant &A8, const QVariant &A9)
{
    AppendLine(Line({&A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &A9}));
}

void TMessenger::MessNoCR(const QString &S)
{
    Window()->Trace_Memo->Append(S);
}

void TMessenger::Warning(const QVariant &A1, const QVariant &A2, const QVariant &A3,
                         const QVariant &A4, const QVariant &A5, const QVariant &A6,
                         const QVariant &A7, const QVariant &A8, const QVariant &A9)
{
    AppendLine(QStringLiteral("Warning: ") + Line({&A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &A9}));
}

void TMessenger::Error(const QVariant &A1, const QVariant &A2, const QVariant &A3,
                       const QVariant &A4, const QVariant &A5, const QVariant &A6,
                       const QVariant &A7, const QVariant &A8, const QVariant &A9)
{
    AppendLine(QStringLiteral("Error: ") + Line({&A1, &A2, &A3, &A4, &A5, &A6, &A7, &A8, &A9}));
}

void TMessenger::Show(const QVariant &A1, const QVariant &A2, const QVariant &A3,
                      const QVariant &A4, const QVariant &A5, const QVariant &A6,
                      const QVariant &A7, const QVariant &A8, const QVariant &A9)
{
    Mess(A1, A2, A3, A4, A5, A6, A7, A8, A9);
    Window()->Show();
}

void TMessenger::Suivi(std::int32_t N, const QVariant &A, const QVariant &B)
{
    if (N < 1 || N > 4)
        throw Exception(QStringLiteral("Suivi: there is no label %1, only 1 to 4").arg(N));
    TTrace_Form *window = Window();
    TLabel *const labels[] = {window->Label1, window->Label2, window->Label3, window->Label4};
    labels[N - 1]->setText(Line({&A, &B}));
}
