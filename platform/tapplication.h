#ifndef TAPPLICATION_H
#define TAPPLICATION_H

#include "exception.h"
#include "failurereport.h"
#include "tform.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class QApplication;

// The application object: one per process. It owns the windows created through it and keeps the
// main window, the first one created.
class TApplication
{
public:
    // Starts the widget set (or uses the QApplication that already runs, as in tests). Arguments
    // after the program's name are ignored. With no display to open, a platform that Qt does not
    // have, or a scale factor that it cannot use, it says so in one line and ends the process with
    // status 1.
    TApplication(int &argc, char **argv);
    ~TApplication();

    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Takes the program's icon from the resource ":/MAINICON" and sets the windows' font.
    void Initialize();

    // Allocates the window, stores it in Reference before building it, builds it from its
    // layout, runs its OnCreate handler and makes it the main window if there is none yet. A
    // failure in OnCreate is reported and the window completed; any other failure empties
    // Reference, is reported, and is passed on.
    template<class T> void CreateForm(T *&Reference);

    // Shows the main window in front and dispatches events until Terminate().
    void Run();
    void Terminate();

    TForm *MainForm() const { return m_mainForm; }

private:
    struct FreeMemory
    {
        void operator()(void *memory) const { ::operator delete(memory); }
    };

    void BuildForm(TForm &form);
    void Adopt(std::unique_ptr<TForm> form);

    // What Qt is given of the command line: the program's name alone.
    int m_argc = 0;
    char *m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_ownedApplication;
    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
};

extern TApplication *Application;

template<class T> void TApplication::CreateForm(T *&Reference)
{
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes windows");
    try {
        // The reference holds the window before its construction starts, so that the creation
        // handler may already reach the window through it.
        std::unique_ptr<void, FreeMemory> memory(::operator new(sizeof(T)));
        Reference = static_cast<T *>(memory.get());
        std::unique_ptr<TForm> form(new (memory.get()) T());
        memory.release(); // the window owns it now
        BuildForm(*form);
        Adopt(std::move(form));
    } catch (...) {
        Reference = nullptr;
        ReportFailure(ExceptionMessage(std::current_exception()));
        throw;
    }
}

#endif // TAPPLICATION_H
