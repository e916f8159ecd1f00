#ifndef WIN32WINDOWCLASS_H
#define WIN32WINDOWCLASS_H

#include <windows.h>

// One of the program's own window classes. Windows holds one class of a name for the whole
// process: the first registration stands, and the widget sets made after it (tests make many)
// share it.
struct Win32WindowClass
{
    const wchar_t *Name = nullptr;
    WNDPROC Procedure = nullptr;
    // A window that shows: the arrow cursor over it and the dialogs' face colour behind it.
    bool Shown = false;
    HICON BigIcon = nullptr;
    HICON SmallIcon = nullptr;
};

// Registers windowClass unless a class of its name is registered already, and gives its atom.
// Throws Exception where Windows refuses it.
ATOM RegisterWindowClass(const Win32WindowClass &windowClass);

#endif // WIN32WINDOWCLASS_H
