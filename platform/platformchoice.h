#ifndef PLATFORMCHOICE_H
#define PLATFORMCHOICE_H

// Windows keep the positions their layouts give only where the desktop lets a program place them:
// X11 does, Wayland does not. In a Wayland session that offers XWayland, this asks Qt for its X11
// platform, unless the user chose a platform (QT_QPA_PLATFORM). Call before Qt starts.
void ChooseQtPlatform();

#endif // PLATFORMCHOICE_H
