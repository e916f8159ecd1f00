#ifndef WIN32POSTWINDOW_H
#define WIN32POSTWINDOW_H

#include "win32windowobject.h"

#include <windows.h>

#include <deque>
#include <functional>

// A hidden message-only window that runs actions from the next turns of the event loop: each
// action is queued and announced by one posted message, which runs the oldest. Used from the
// thread of the event loop, as the whole layer is.
class Win32PostWindow : public Win32WindowObject
{
public:
    // Throws Exception where Windows makes no window for it.
    Win32PostWindow();
    ~Win32PostWindow();

    Win32PostWindow(const Win32PostWindow &) = delete;
    Win32PostWindow &operator=(const Win32PostWindow &) = delete;

    void Post(std::function<void()> action);
    // Drops the actions not yet run (the loop was terminated); their messages then run nothing.
    void DropPending() { m_actions.clear(); }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::deque<std::function<void()>> m_actions;
};

#endif // WIN32POSTWINDOW_H
