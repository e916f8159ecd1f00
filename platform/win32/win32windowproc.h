#ifndef WIN32WINDOWPROC_H
#define WIN32WINDOWPROC_H

#include "win32guard.h"

#include <windows.h>

// The window procedure of a class whose every window belongs to one object of T, the one given to
// CreateWindowExW: from WM_NCCREATE on, the object knows its window (T::m_window) and handles its
// messages (T::OnMessage). T declares this a friend.
template<class T>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self
            = static_cast<T *>(reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<T *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // A failure must not unwind through Windows' own frames.
    return GuardedResult([&] { return self->OnMessage(message, wParam, lParam); });
}

#endif // WIN32WINDOWPROC_H
