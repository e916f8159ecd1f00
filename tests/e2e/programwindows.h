#ifndef PROGRAMWINDOWS_H
#define PROGRAMWINDOWS_H

#include "boardcheck.h"
#include "xsession.h"

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTest>

// What every end-to-end test looks at of the running program, whichever build runs it: its start,
// its board and the empty window around it, its windows placed again as monitors change, and an
// end that leaves an empty screen for the next case.

// The image area in the server window's client area, where its layout puts it.
inline const QRect ImageArea(21, 14, 476, 457);

// The environment the Linux program starts in: only display (none where empty) tells it where to
// show its windows, and how; runtime is its private runtime folder, as a desktop session's is.
inline QProcessEnvironment ProgramEnvironment(const QString &display, const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_SCALE_FACTOR"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

// Waits for the program just started to run and show its windows on x: the server window within
// firstTimeout ms (a first start may have more to make first), then the trace window within
// timeout. Where it does not, *error tells what is missing.
inline bool WaitForProgramWindows(QProcess &program, const XSession &x, int firstTimeout,
                                  int timeout, Window *server, Window *trace, QString *error)
{
    if (!program.waitForStarted(timeout)) {
        *error = program.errorString();
        return false;
    }
    // Until the window shows, or the program has ended without it.
    const auto shown = [&](const char *title, Window *window, int within) {
        QTest::qWaitFor(
            [&] {
                *window = x.FindWindow(QString::fromLatin1(title));
                return *window != 0 || program.state() == QProcess::NotRunning;
            },
            within);
        return *window != 0;
    };
    const auto ended = [&program] {
        return program.state() == QProcess::NotRunning
            ? QStringLiteral(" (the program ended, status %1)").arg(program.exitCode())
            : QString();
    };
    if (!shown("Vorlix_Server_Form", server, firstTimeout)) {
        *error = QStringLiteral("no server window") + ended();
        return false;
    }
    if (!shown("Trace", trace, timeout)) {
        *error = QStringLiteral("no trace window") + ended();
        return false;
    }
    return true;
}

// Whether the server window's image area shows the board; where it does not, *where tells the
// first wrong pixel. Once the area holds nothing but the board's two shades, the program has drawn
// there, and what it drew is final: a wrong board fails at once. A picture in other colours may
// still be on its way, and is waited out, up to timeout; given waitedOut, a later wait that meets
// the picture waited out before again, the one the program went on showing, does not wait for it
// again.
inline bool BoardShown(const XSession &x, Window server, int timeout, QString *where,
                       QImage *waitedOut = nullptr)
{
    QImage picture;
    const bool drawn = QTest::qWaitFor(
        [&] {
            picture = x.Capture(ImageArea.translated(x.ClientGeometry(server).topLeft()));
            return InBoardShades(picture)
                || (waitedOut && !picture.isNull() && picture == *waitedOut);
        },
        timeout);
    if (!drawn && waitedOut)
        *waitedOut = picture;
    return ShowsBoard(picture, where);
}

// Whether the server window, whatever its size, is empty around its image area: one background,
// no shade of the board, left of the image, right of it, below it and towards the far corner;
// where it is not, *where tells the pixel that differs.
inline bool EmptyAroundImage(const XSession &x, Window server, QString *where)
{
    const QImage window = x.Capture(x.ClientGeometry(server));
    if (window.isNull()) {
        *where = QStringLiteral("no picture of the window");
        return false;
    }
    const QRgb background = window.pixel(5, 5);
    if (background == qRgb(140, 140, 140) || background == qRgb(100, 100, 100)) {
        *where = QStringLiteral("the background is a shade of the board");
        return false;
    }
    const QPoint around[] = {
        {ImageArea.left() - 1, ImageArea.top()},
        {ImageArea.right() + 1, ImageArea.top()},
        {ImageArea.left(), ImageArea.bottom() + 1},
        {(ImageArea.right() + window.width()) / 2, (ImageArea.bottom() + window.height()) / 2},
    };
    for (const QPoint point : around) {
        if (window.pixel(point) != background) {
            *where = QStringLiteral("%1, %2 is #%3, the background #%4")
                         .arg(point.x())
                         .arg(point.y())
                         .arg(window.pixel(point) & 0xffffff, 6, 16, QLatin1Char('0'))
                         .arg(background & 0xffffff, 6, 16, QLatin1Char('0'));
            return false;
        }
    }
    return true;
}

// Two monitors, 640 and 960 wide, as a laptop with a second screen: the server window's title bar
// across the border, the trace window on the second.
inline const QList<QRect> TwoMonitors {{0, 0, 640, 1024}, {640, 0, 960, 1024}};

// The second of TwoMonitors changed as a user does, step by step, and where each window's frame
// stands after each step: serverNarrowed after the first, traceWidth the trace window's frame's
// width.
struct MonitorStep
{
    const char *step;
    QList<QRect> monitors;
    QPoint server;
    QPoint trace;
};
inline QList<MonitorStep> MonitorSteps(QPoint serverNarrowed, int traceWidth)
{
    return {
        // The trace window's right end is off the desktop: back against its right edge.
        {"the second monitor narrowed to 300",
         {{0, 0, 640, 1024}, {640, 0, 300, 1024}},
         serverNarrowed,
         {940 - traceWidth, 144}},
        // The trace window wholly off, the server window's right end too: wider than the
        // desktop, it keeps its left end on it.
        {"the second monitor unplugged", {{0, 0, 640, 1024}}, {0, 131}, {640 - traceWidth, 144}},
        {"the second monitor plugged in again: nothing moves",
         TwoMonitors,
         {0, 131},
         {640 - traceWidth, 144}},
    };
}

// Ends the program where it still runs; true once its windows are gone from the screen.
inline bool ProgramEnded(QProcess &program, const XSession &x, int timeout)
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(timeout);
    }
    return QTest::qWaitFor(
        [&] {
            return !x.FindWindow(QStringLiteral("Vorlix_Server_Form"))
                && !x.FindWindow(QStringLiteral("Trace"));
        },
        timeout);
}

#endif // PROGRAMWINDOWS_H
