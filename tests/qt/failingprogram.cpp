// A program like the server, with one window whose paint handler fails once the program runs.

#include "failingform.h"
#include "tapplication.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    try {
        TApplication application(argc, argv);
        RequireDerivedFormResource = true;
        Application->CreateForm(Failing_Form);
        Application->Run();
        return EXIT_SUCCESS;
    } catch (...) {
        return EXIT_FAILURE;
    }
}
