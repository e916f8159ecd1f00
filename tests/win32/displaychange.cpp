// Tells every top-level window that the desktop changed, as Windows does when a monitor is added,
// removed or resized (WM_DISPLAYCHANGE) or a panel changes a work area (WM_SETTINGCHANGE with
// SPI_SETWORKAREA): Wine learns of the X server's outputs and work area itself, but tells no
// window. It first waits, up to 10 s, until Windows reports the desktop given, so that the
// windows find it when they look.
//
//     displaychange monitors COUNT        once there are COUNT monitors
//     displaychange workarea L T R B      once the primary monitor's work area is that
//
// Status 0 once sent; 1 where Windows never reported that desktop, 2 on wrong arguments.

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

int Monitors()
{
    int count = 0;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT, LPARAM found) -> BOOL {
            ++*reinterpret_cast<int *>(found);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

RECT PrimaryWorkArea()
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

template<class Reported> bool WaitFor(Reported reported)
{
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!reported()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(50);
    }
    return true;
}

void Broadcast(UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"monitors" && argc == 3) {
        const int count = _wtoi(argv[2]);
        if (!WaitFor([&] { return Monitors() == count; }))
            return 1;
        Broadcast(WM_DISPLAYCHANGE, 32,
                  MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
        return 0;
    }
    if (what == L"workarea" && argc == 6) {
        const RECT wanted {_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5])};
        if (!WaitFor([&] {
                const RECT area = PrimaryWorkArea();
                return EqualRect(&wanted, &area) != FALSE;
            }))
            return 1;
        Broadcast(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        return 0;
    }
    return 2;
}
