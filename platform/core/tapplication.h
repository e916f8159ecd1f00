#ifndef TAPPLICATION_H
#define TAPPLICATION_H

#include "exception.h"
#include "failurereport.h"
#include "tform.h"
#include "tformbuilder.h"
#include "twidgetset.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The application object: one per process. It owns the windows created through it and keeps the
// main window, the first one created.
class TApplication
{
public:
    // Runs on the widget set of this build, started for the program by CreateWidgetSet (see
    // twidgetset.h): argv[0] names the program in messages, and the arguments after it are not
    // handed to the desktop. Where the desktop cannot start (no display), it says so in one line
    // and ends the process with status 1. Inline, so that the program calls the widget set it is
    // linked with, and the core needs nothing of it.
    TApplication(int &argc, char **argv) : TApplication(CreateWidgetSet(argc, argv)) { }
    // Runs on the widget set given. While the application lives, failures reach the user through
    // the widget set's error message (see failurereport.h).
    explicit TApplication(std::unique_ptr<TWidgetSet> widgetSet);
    ~TApplication();

    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Takes the program's icon from the resource MAINICON, sets the windows' font and gives the
    // desktop DesktopFileName.
    void Initialize();

    // Makes the window, stores it in Reference, builds it from its layout, runs its OnCreate
    // handler and makes it the main window if there is none yet. A failure in OnCreate is
    // reported and the window completed; any other failure empties Reference, is reported, and
    // is passed on.
    template<class T> void CreateForm(T *&Reference);

    // Shows the main window in front and dispatches events until Terminate().
    void Run();
    void Terminate();

    TForm *MainForm() const { return m_mainForm; }

    // The name of the program's desktop entry (without ".desktop"), by which desktops that place
    // windows themselves find its name and icon; set before Initialize().
    std::string DesktopFileName;
    TWidgetSet &WidgetSet() const { return *m_widgetSet; }

private:
    void BuildForm(TForm &form);
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<TWidgetSet> m_widgetSet;
    // Where failures went before this application, and go again after it.
    TFailureSink m_previousFailureSink;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
};

extern TApplication *Application;

template<class T> void TApplication::CreateForm(T *&Reference)
{
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes windows");
    try {
        auto form = std::make_unique<T>();
        // The reference holds the window before it is built, so that the creation handler may
        // already reach the window through it.
        Reference = form.get();
        BuildForm(*form);
        Adopt(std::move(form));
    } catch (...) {
        Reference = nullptr;
        ReportFailure(ExceptionMessage(std::current_exception()));
        throw;
    }
}

#endif // TAPPLICATION_H
