#include "failurereport.h"
#include "tapplication.h"
#include "twidgetset.h"

#include <cstdio>

FailureReporter &OnFailure()
{
    static FailureReporter reporter;
    return reporter;
}

void ReportFailure(const std::string &message)
{
    if (OnFailure())
        OnFailure()(message);
    else if (Application)
        Application->WidgetSet().ShowError(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

void PostFailure(const std::string &message)
{
    if (Application)
        Application->WidgetSet().Post([message] { ReportFailure(message); });
    else
        ReportFailure(message);
}
