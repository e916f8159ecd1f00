#include "tform.h"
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
