/*
 * Passes a failure's message to the one function that OnFailure holds, at once or, through
 * PostFailure, from a zero timer.
 */
#include "failurereport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace {

void ShowErrorMessage(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message);
    box.addButton(QStringLiteral("Ignore"), QMessageBox::AcceptRole);
    QPushButton *end = box.addButton(QStringLiteral("End program"), QMessageBox::DestructiveRole);
    box.exec();
    if (box.clickedButton() == end)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

FailureReporter &OnFailure()
{
    static FailureReporter reporter = ShowErrorMessage;
    return reporter;
}

void ReportFailure(const QString &message)
{
    // An empty std::function would throw when called, so with none set the message is dropped.
    if (OnFailure())
        OnFailure()(message);
}

void PostFailure(const QString &message)
{
    // The lambda keeps its own copy, since message may be gone when the timer fires.
    QTimer::singleShot(0, qApp, [message] { ReportFailure(message); });
}
