#ifndef WIN32GUARD_H
#define WIN32GUARD_H

#include "exception.h"
#include "failurereport.h"

#include <windows.h>

#include <exception>

// Runs the core's code from a window procedure. A failure must not unwind through Windows' own
// frames: it is reported to the user here.
template<class F> void Guarded(F &&f)
{
    try {
        f();
    } catch (...) {
        ReportFailure(ExceptionMessage(std::current_exception()));
    }
}

// The same for a whole message: what the handler answers, or 0 (handled, nothing done) after a
// failure.
template<class F> LRESULT GuardedResult(F &&f)
{
    try {
        return f();
    } catch (...) {
        ReportFailure(ExceptionMessage(std::current_exception()));
        return 0;
    }
}

#endif // WIN32GUARD_H
