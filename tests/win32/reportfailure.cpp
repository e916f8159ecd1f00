// Reports one failure through the failure message, then says on its output that it went on and
// ends with status 0: the tests choose "End program" and expect status 1 and no such line.
#include "failurereport.h"
#include "tapplication.h"

#include <cstdio>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    application.Initialize();
    ReportFailure("A failure the user is asked about");
    std::puts("went on");
    return 0;
}
