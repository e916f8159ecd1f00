#ifndef FAILUREREPORT_H
#define FAILUREREPORT_H

#include <functional>
#include <string>

// How a failure caught by the layer reaches the user.

using FailureReporter = std::function<void(const std::string &message)>;

// A reporter that replaces the error message, as tests do to record failures; empty: the error
// message of the application's widget set, which offers to ignore the failure or to end the
// program at once (status 1).
FailureReporter &OnFailure();

void ReportFailure(const std::string &message);

// The same, from the next turn of the event loop: for failures caught while painting, where a
// message must not open.
void PostFailure(const std::string &message);

#endif // FAILUREREPORT_H
