#include "win32postwindow.h"
#include "exception.h"
#include "win32texts.h"
#include "win32windowclass.h"

namespace {

constexpr wchar_t ClassName[] = L"VorlixPostWindow";
constexpr UINT RunAction = WM_APP + 1;

} // namespace

Win32PostWindow::Win32PostWindow()
{
    RegisterWindowClass({.Name = ClassName, .Procedure = Win32WindowObject::WindowProc});
    m_window = CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), static_cast<Win32WindowObject *>(this));
    // Without it nothing posted would ever run, failure messages from painting included.
    if (!m_window)
        throw Exception(Win32TextFilled(Win32Text::NoPostWindow, {std::to_string(GetLastError())}));
}

Win32PostWindow::~Win32PostWindow()
{
    if (m_window) {
        Detach();
        DestroyWindow(m_window);
    }
}

void Win32PostWindow::Post(std::function<void()> action)
{
    m_actions.push_back(std::move(action));
    PostMessageW(m_window, RunAction, 0, 0);
}

LRESULT Win32PostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != RunAction)
        return DefWindowProcW(m_window, message, wParam, lParam);
    // The oldest action, taken off the queue before it runs: it may post others. A message whose
    // action was dropped runs a later one, still in order and after its Post returned.
    if (!m_actions.empty()) {
        std::function<void()> action = std::move(m_actions.front());
        m_actions.pop_front();
        action();
    }
    return 0;
}
