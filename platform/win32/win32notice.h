#ifndef WIN32NOTICE_H
#define WIN32NOTICE_H

#include "twidgetset.h"

#include <windows.h>

#include <string>

// A short notice owned by a window and modal to nothing: a dialog of its own, which screen readers
// read, with an OK button; Enter and Esc close it (the event loop hands it its keys). Its owner can
// still be moved, typed into and closed while it shows, and closing the owner closes it. It is
// destroyed without being hidden: under Wine without a window manager, each hide of a shown window
// waits 2 s for a confirmation that never comes.
class Win32Notice : public TWSNotice
{
public:
    explicit Win32Notice(HWND owner);
    ~Win32Notice() override;

    Win32Notice(const Win32Notice &) = delete;
    Win32Notice &operator=(const Win32Notice &) = delete;

    // Captioned as its owner is.
    void Show(const std::string &text) override;
    bool Visible() const override;
    // The notice's window while it exists, else null.
    HWND Window() const;

private:
    HWND m_owner;
    HWND m_dialog = nullptr;
};

#endif // WIN32NOTICE_H
