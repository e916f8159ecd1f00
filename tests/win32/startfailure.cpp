// Starts the application object while Windows makes no window for the program's posted actions,
// as a desktop out of resources would. Were that ignored, it would say on its output that it went
// on and end with status 0: the tests expect the failure said and status 1.
#include "tapplication.h"
#include "win32testsupport.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const WindowRefusal refusal(L"VorlixPostWindow");
    TApplication application(argc, argv);
    std::puts("went on");
    return 0;
}
