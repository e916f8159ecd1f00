#ifndef FAILUREREPORT_H
#define FAILUREREPORT_H

#include <QString>

#include <functional>

// How a failure caught by the layer reaches the user. Every part of the layer reports here, so
// that nothing below the application object needs the application object.

using FailureReporter = std::function<void(const QString &message)>;

// The reporter in use: by default an error message that offers to ignore the failure or to end
// the program at once (status 1). Tests replace it to record failures instead.
FailureReporter &OnFailure();

void ReportFailure(const QString &message);

// The same, from the next turn of the event loop: for failures caught while painting, where a
// dialog must not open.
void PostFailure(const QString &message);

#endif // FAILUREREPORT_H
