#ifndef WIN32NOTICE_H
#define WIN32NOTICE_H

#include <windows.h>

#include <string>

// A short notice owned by a window and modal to nothing: a dialog of its own, which screen readers
// read, with an OK button; Enter and Esc close it (the event loop hands it its keys). Its owner can
// still be moved, typed into and closed while it shows, and closing the owner closes it. It is
// destroyed without being hidden: under Wine without a window manager, each hide of a shown window
// waits 2 s for a confirmation that never comes.
class Win32Notice
{
public:
    Win32Notice() = default;
    ~Win32Notice();

    Win32Notice(const Win32Notice &) = delete;
    Win32Notice &operator=(const Win32Notice &) = delete;

    // Shows text, captioned as owner is; a notice still shown takes the new text.
    void Show(HWND owner, const std::wstring &text);
    // The notice's window while it shows, else null.
    HWND Window() const;

private:
    HWND m_dialog = nullptr;
};

#endif // WIN32NOTICE_H
