#ifndef FAILUREREPORT_H
#define FAILUREREPORT_H

#include <functional>
#include <string>

// How a failure caught by the layer reaches the user.

using FailureReporter = std::function<void(const std::string &message)>;

// A reporter that replaces the error message, as tests do to record failures.
FailureReporter &OnFailure();

// Where failures go when OnFailure() is empty: the error message, and a later turn of the event
// loop for failures that must not open one at once. The application object installs its widget
// set's (TWidgetSet::ShowError and Post) for as long as it lives; without one, failures are
// written to stderr, at once.
struct TFailureSink
{
    FailureReporter Show;
    std::function<void(std::function<void()> action)> Post;
};

// Installs sink and returns the one it replaces.
TFailureSink SetFailureSink(TFailureSink sink);

void ReportFailure(const std::string &message);

// The same, from the next turn of the event loop: for failures caught while painting, where a
// message must not open.
void PostFailure(const std::string &message);

#endif // FAILUREREPORT_H
