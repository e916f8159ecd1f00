#ifndef WIN32WINDOWOBJECT_H
#define WIN32WINDOWOBJECT_H

#include "win32guard.h"

#include <windows.h>

// How a window of one of the program's own classes reaches its object of T, the one given to
// CreateWindowExW: kept in the window (GWLP_USERDATA) from WM_NCCREATE on, when the object learns
// its window (T::m_window); from then on it handles the window's messages (T::OnMessage), each
// inside the failure guard. T declares this a friend. Windows' own controls, whose class the
// program does not make, are found through Win32Control::FromWindow.
template<class T> class Win32WindowObject
{
public:
    // The window procedure of T's class.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto *self
                = static_cast<T *>(reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
            self->m_window = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        T *self = From(window);
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        // A failure must not unwind through Windows' own frames.
        return GuardedResult([&] { return self->OnMessage(message, wParam, lParam); });
    }

    // The object of a window of T's class; null before WM_NCCREATE and after Detach.
    static T *From(HWND window)
    {
        return reinterpret_cast<T *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }

    // The object lets go of its window as it goes, before destroying it: the messages of the
    // window's destruction get Windows' own handling.
    static void Detach(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }
};

#endif // WIN32WINDOWOBJECT_H
