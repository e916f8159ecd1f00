/*
 * Starts the desktop application, creates the server's two windows and runs the event loop, then
 * returns success once that loop has ended.
 */
#include "Vorlix_Server_Project.h"
#include "ltrace_unit.h"
#include "tapplication.h"
#include "vorlix_server_unit.h"

#include <cstdlib>

int Vorlix_Server_Project(int &argc, char **argv)
{
    TApplication application(argc, argv);
    Application->DesktopFileName = DESKTOP_FILE_NAME;
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Vorlix_Server_Form);
    Application->CreateForm(Trace_Form);
    Application->Run();
    return EXIT_SUCCESS;
}
