#include "platformchoice.h"
#include "qttranslations.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

#include <cmath>

namespace {

// The scale factors at which the program's windows can be shown: below, they shrink to a few
// pixels or none; above, they outgrow any screen, and soon what X and Qt's backing store can hold.
constexpr double SmallestScaleFactor = 0.1;
constexpr double LargestScaleFactor = 10;

// What kept one of Qt's platforms from starting, in terms of the environment the user can change.
QString Obstacle(const QString &platform)
{
    if (platform == QLatin1String("xcb")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return ProgramText("StartFailure", "DISPLAY is not set");
        return ProgramText("StartFailure", "DISPLAY=%1 does not answer")
            .arg(qEnvironmentVariable("DISPLAY"));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        // The Wayland client library finds a compositor's socket by a path, or by a name in the
        // runtime folder (wayland-0 when none is given).
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!display.startsWith(QLatin1Char('/')) && !runtime.startsWith(QLatin1Char('/'))) {
            return runtime.isEmpty()
                ? ProgramText("StartFailure", "XDG_RUNTIME_DIR is not set")
                : ProgramText("StartFailure", "XDG_RUNTIME_DIR=%1 is not an absolute path")
                      .arg(runtime);
        }
        if (display.isEmpty())
            return ProgramText("StartFailure",
                               "WAYLAND_DISPLAY is not set and no compositor answers at wayland-0");
        return ProgramText("StartFailure", "WAYLAND_DISPLAY=%1 does not answer").arg(display);
    }
    return ProgramText("StartFailure", "the %1 platform could not start").arg(platform);
}

} // namespace

void ChooseQtPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
    const bool xwayland = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (wayland && xwayland)
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
}

QString StartFailureLine(const QString &program, const QString &userPlatform,
                         const QStringList &qtMessages)
{
    // Qt names each platform it looked for: missing, or found but unable to start.
    static const QRegularExpression missingPlatform(
        QStringLiteral(R"(Could not find the Qt platform plugin "([^"]*)\")"));
    static const QRegularExpression failedPlatform(
        QStringLiteral(R"(Could not load the Qt platform plugin "([^"]*)\")"));
    static const QRegularExpression platformsThere(
        QStringLiteral(R"(Available platform plugins are: ([^\n]*)\.)"));
    QStringList missing;
    QStringList failed;
    QStringList available;
    for (const QString &message : qtMessages) {
        if (const auto match = missingPlatform.match(message); match.hasMatch())
            missing << match.captured(1);
        if (const auto match = failedPlatform.match(message); match.hasMatch())
            failed << match.captured(1);
        if (const auto match = platformsThere.match(message); match.hasMatch())
            available = match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    available.sort();
    missing.removeDuplicates();
    failed.removeDuplicates();

    if (!missing.isEmpty() && failed.isEmpty()) {
        const QString there = available.isEmpty() ? ProgramText("StartFailure", "none")
                                                  : available.join(QStringLiteral(", "));
        if (userPlatform.isEmpty()) {
            return ProgramText("StartFailure", "%1: Qt's %2 platform is not installed; it has %3.")
                       .arg(program, missing.join(QStringLiteral(", ")), there)
                + QLatin1Char('\n');
        }
        return ProgramText("StartFailure",
                           "%1: QT_QPA_PLATFORM=%2 names no platform that Qt has; it has %3.")
                   .arg(program, userPlatform, there)
            + QLatin1Char('\n');
    }

    QStringList reasons;
    for (const QString &platform : std::as_const(missing))
        reasons << ProgramText("StartFailure", "Qt has no platform %1").arg(platform);
    // Unless Qt said otherwise, it tried its X11 platform.
    for (const QString &platform : failed.isEmpty() ? QStringList {QStringLiteral("xcb")} : failed)
        reasons << Obstacle(platform);
    const QString advice = userPlatform.isEmpty()
        ? ProgramText(
              "StartFailure",
              "Start it from a desktop session, over 'ssh -X', or under a virtual X server: "
              "xvfb-run -a %1")
              .arg(program)
        : ProgramText("StartFailure",
                      "Start it where that platform has a display, or without QT_QPA_PLATFORM");
    QString reason = reasons.join(QStringLiteral("; "));
    if (!userPlatform.isEmpty())
        reason = QStringLiteral("QT_QPA_PLATFORM=%1: %2").arg(userPlatform, reason);
    return ProgramText("StartFailure", "%1: no display could be opened (%2). %3")
               .arg(program, reason, advice)
        + QLatin1Char('\n');
}

QString ScaleFactorProblem(const QString &program)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return {};
    // Read as Qt reads it.
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR");
    bool isNumber = false;
    const double factor = setting.toDouble(&isNumber);
    if (isNumber && std::isfinite(factor) && factor >= SmallestScaleFactor
        && factor <= LargestScaleFactor)
        return {};
    // The bounds as the setting takes them (a decimal point in every locale).
    return ProgramText(
               "StartFailure",
               "%1: QT_SCALE_FACTOR=%2 cannot be used; give a scale factor from %3 to %4, or unset "
               "it.")
               .arg(program, QString::fromLocal8Bit(setting))
               .arg(SmallestScaleFactor)
               .arg(LargestScaleFactor)
        + QLatin1Char('\n');
}
