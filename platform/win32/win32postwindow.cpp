#include "win32postwindow.h"
#include "win32guard.h"
#include "win32windowclass.h"

namespace {

constexpr wchar_t ClassName[] = L"VorlixPostWindow";
constexpr UINT RunAction = WM_APP + 1;

} // namespace

Win32PostWindow::Win32PostWindow()
{
    RegisterWindowClass({.Name = ClassName, .Procedure = WindowProc});
    m_window = CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), this);
}

Win32PostWindow::~Win32PostWindow()
{
    if (m_window)
        DestroyWindow(m_window);
}

void Win32PostWindow::Post(std::function<void()> action)
{
    m_actions.push_back(std::move(action));
    PostMessageW(m_window, RunAction, 0, 0);
}

void Win32PostWindow::RunNext()
{
    if (m_actions.empty())
        return;
    std::function<void()> action = std::move(m_actions.front());
    m_actions.pop_front();
    Guarded(action);
}

LRESULT CALLBACK Win32PostWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    } else if (message == RunAction) {
        if (auto *self
            = reinterpret_cast<Win32PostWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            self->RunNext();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
