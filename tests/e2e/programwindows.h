#ifndef PROGRAMWINDOWS_H
#define PROGRAMWINDOWS_H

#include "boardcheck.h"
#include "xsession.h"

#include <QProcess>
#include <QTest>

// What every end-to-end test looks at of the running program, whichever build runs it: its board,
// and an end that leaves an empty screen for the next case.

// The image area in the server window's client area, where its layout puts it.
inline const QRect ImageArea(21, 14, 476, 457);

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
