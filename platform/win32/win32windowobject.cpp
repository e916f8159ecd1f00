#include "win32windowobject.h"
#include "exception.h"
#include "failurereport.h"
#include "win32accessibletext.h"
#include "win32dpi.h"

#include <commctrl.h>

#include <exception>

namespace {

constexpr wchar_t Property[] = L"Vorlix.Object";

} // namespace

Win32WindowObject *Win32WindowObject::Attached(HWND window)
{
    return static_cast<Win32WindowObject *>(GetPropW(window, Property));
}

void Win32WindowObject::Attach(HWND window)
{
    m_window = window;
    // The property goes with the window when it is destroyed.
    SetPropW(window, Property, this);
}

void Win32WindowObject::Subclass(HWND window)
{
    Attach(window);
    m_subclassed = SetWindowSubclass(window, SubclassProc, 0, 0);
}

// m_window keeps its value, so a destructor can still hand it to DestroyWindow afterwards.
void Win32WindowObject::Detach()
{
    if (!m_window)
        return;
    if (m_subclassed)
        RemoveWindowSubclass(m_window, SubclassProc, 0);
    m_subclassed = false;
    RemovePropW(m_window, Property);
}

LRESULT Win32WindowObject::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control's own procedure must come next; DefWindowProcW would skip the control's
    // behaviour.
    return m_subclassed ? DefSubclassProc(m_window, message, wParam, lParam)
                        : DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK Win32WindowObject::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        if (auto *self = static_cast<Win32WindowObject *>(
                reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams))
            self->Attach(window);
    }
    Win32WindowObject *self = Attached(window);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_GETOBJECT)
        Win32AccessibleText::Asked();
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        // Handled, nothing done.
        ReportFailure(ExceptionMessage(std::current_exception()));
        return 0;
    }
}

LRESULT CALLBACK Win32WindowObject::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Without an object WindowProc would call DefWindowProcW and bypass the control, so such
    // messages go on from here.
    if (message == WM_NCDESTROY || !Attached(window)) {
        RemoveWindowSubclass(window, SubclassProc, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return WindowProc(window, message, wParam, lParam);
}

UINT Win32WindowObject::DpiOf(HWND window)
{
    const Win32WindowObject *object = Attached(window);
    return object ? object->Dpi() : Win32Dpi::OfWindow(window);
}

UINT Win32WindowObject::Dpi() const
{
    return Win32Dpi::OfWindow(m_window);
}
