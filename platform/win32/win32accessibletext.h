#ifndef WIN32ACCESSIBLETEXT_H
#define WIN32ACCESSIBLETEXT_H

#include <windows.h>

#include <string>

// What a screen reader says of a control, given to Windows' standard accessible object of the
// control's window as its name and description (Dynamic Annotation), where Windows offers that.
//
// The annotation service lives in oleacc, which brings OLE automation with it: 0.8 MiB and a
// part of the start-up that a program nobody reads gains nothing from. So the texts wait until
// an assistive tool first asks any of the program's windows for its accessible object
// (WM_GETOBJECT, which every window procedure of the program sees first), and are given to
// Windows then, before the window answers. COM, which nothing else in the program needs, starts
// then too.
namespace Win32AccessibleText {

// role, where not 0, replaces the role of the window's standard object (ROLE_SYSTEM_...).
void Set(HWND window, const std::string &name, const std::string &description, long role = 0);

// An assistive tool asks for an accessible object: what waits is given to Windows now.
void Asked();

} // namespace Win32AccessibleText

#endif // WIN32ACCESSIBLETEXT_H
