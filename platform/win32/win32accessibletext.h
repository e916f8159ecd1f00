#ifndef WIN32ACCESSIBLETEXT_H
#define WIN32ACCESSIBLETEXT_H

#include <windows.h>

#include <string>

// What a screen reader says of a control, given to Windows' standard accessible object of the
// control's window as its name and description (Dynamic Annotation), where Windows offers that.
namespace Win32AccessibleText {

// role, where not 0, replaces the role of the window's standard object (ROLE_SYSTEM_...).
void Set(HWND window, const std::string &name, const std::string &description, long role = 0);

} // namespace Win32AccessibleText

#endif // WIN32ACCESSIBLETEXT_H
