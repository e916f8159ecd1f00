#include "tform.h"
#include "exception.h"
#include "failurereport.h"
#include "reachable.h"
#include "twidgetset.h"

TForm::TForm() = default;

TForm::~TForm()
{
    m_controls.clear();
}

void TForm::Show()
{
    if (m_building) {
        m_showWhenBuilt = true;
        return;
    }
    m_handle->Show();
}

void TForm::Hide()
{
    m_showWhenBuilt = false;
    if (m_handle)
        m_handle->Hide();
}

bool TForm::Visible() const
{
    return m_handle && m_handle->Visible();
}

void TForm::Close()
{
    CloseRequested();
}

void TForm::CloseRequested()
{
    // A window whose closing is handled elsewhere (the main window, which ends the program) stays
    // shown and goes with the program: hiding it first would only make the desktop wait for it.
    if (OnClosed)
        OnClosed();
    else
        Hide();
}

void TForm::DesktopChanged()
{
    if (!m_handle)
        return;
    try {
        const TWSPlacement placement = m_handle->Placement();
        const TPoint position
            = ReachablePosition(placement.Frame, placement.TitleHeight, placement.WorkAreas);
        if (position.X != placement.Frame.Left || position.Y != placement.Frame.Top)
            m_handle->MoveFrame(position);
    } catch (...) {
        ReportFailure(ExceptionMessage(std::current_exception()));
    }
}

void TForm::Repaint()
{
    if (m_handle)
        m_handle->Repaint();
}

TControl *TForm::FindControl(std::string_view name) const
{
    for (const auto &control : m_controls) {
        if (control->Name == name)
            return control.get();
    }
    return nullptr;
}
