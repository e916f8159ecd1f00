#include "tapplication.h"
#include "tformbuilder.h"
#include "twidgetset.h"

TApplication *Application = nullptr;

TApplication::TApplication(std::unique_ptr<TWidgetSet> widgetSet)
    : m_widgetSet(std::move(widgetSet))
{
    TWidgetSet *set = m_widgetSet.get();
    // The sink holds a plain pointer to the widget set, so the destructor must put the previous
    // sink back before that member is destroyed.
    m_previousFailureSink
        = SetFailureSink({[set](const std::string &message) { set->ShowError(message); },
                          [set](std::function<void()> action) { set->Post(std::move(action)); }});
    Application = this;
}

TApplication::~TApplication()
{
    // The windows go in the reverse order of their making, before the widget set.
    while (!m_forms.empty())
        m_forms.pop_back();
    SetFailureSink(std::move(m_previousFailureSink));
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    m_widgetSet->Initialize(DesktopFileName);
}

void TApplication::BuildForm(TForm &form)
{
    TFormBuilder::Build(form, *m_widgetSet);

    if (form.OnCreate) {
        try {
            form.OnCreate(&form);
        } catch (...) {
            // Caught here, the failure does not reach CreateForm, which would empty the reference
            // and drop the window.
            ReportFailure(ExceptionMessage(std::current_exception()));
        }
    }
    // Cleared after OnCreate, so a Show called in the handler is only noted and takes effect here.
    form.m_building = false;
    if (form.m_showWhenBuilt)
        form.Show();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm) {
        m_mainForm = form.get();
        // Closing the main window ends the program; closing any other only hides it.
        m_mainForm->OnClosed = [this] { Terminate(); };
    }
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    m_widgetSet->Run();
}

void TApplication::Terminate()
{
    m_widgetSet->Terminate();
}
