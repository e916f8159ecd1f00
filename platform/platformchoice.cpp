/*
 * Works from environment variables alone, treating an empty one as unset, and leaves its answer in
 * QT_QPA_PLATFORM, which Qt reads at startup.
 */
#include "platformchoice.h"

#include <QByteArray>
#include <QtGlobal>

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
