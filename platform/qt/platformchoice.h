#ifndef PLATFORMCHOICE_H
#define PLATFORMCHOICE_H

#include <QString>
#include <QStringList>

// Windows keep the positions their layouts give only where the desktop lets a program place them:
// X11 does, Wayland does not. In a Wayland session that offers XWayland, this asks Qt for its X11
// platform, unless the user chose a platform (QT_QPA_PLATFORM). Call before Qt starts.
void ChooseQtPlatform();

// The line that tells the user why Qt could not start, from the messages of its failed start (the
// last one its fatal message), which name the platforms it tried and those it has. userPlatform is
// QT_QPA_PLATFORM as the user set it, before ChooseQtPlatform: what the program chose is not named
// as if the user had, since only the environment behind it (DISPLAY, ...) is the user's to change.
QString StartFailureLine(const QString &program, const QString &userPlatform,
                         const QStringList &qtMessages);

// The line that refuses a QT_SCALE_FACTOR the program's windows cannot be shown at, or an empty
// string. Qt takes any number as it is: at 0 or a tiny factor the windows vanish and the program
// runs on unseen; negative or huge factors make windows that X and Qt's backing store cannot hold.
// A setting Qt cannot read as a number (which it would ignore) is refused too: the user meant one.
QString ScaleFactorProblem(const QString &program);

#endif // PLATFORMCHOICE_H
