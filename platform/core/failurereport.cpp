/*
 * Routes a failure message to the first receiver that is set: the reporter, then the sink's Show,
 * then stderr. A posted failure goes through the same choice when its action runs, so the receiver
 * set at that moment gets it.
 */
#include "failurereport.h"

#include <cstdio>
#include <utility>

namespace {

TFailureSink &Sink()
{
    static TFailureSink sink;
    return sink;
}

} // namespace

FailureReporter &OnFailure()
{
    static FailureReporter reporter;
    return reporter;
}

TFailureSink SetFailureSink(TFailureSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

void ReportFailure(const std::string &message)
{
    if (OnFailure())
        OnFailure()(message);
    else if (Sink().Show)
        Sink().Show(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

void PostFailure(const std::string &message)
{
    if (Sink().Post)
        Sink().Post([message] { ReportFailure(message); });
    else
        ReportFailure(message);
}
