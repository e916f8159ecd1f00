// How long a program takes to end once its server window is asked to close, the windows shown:
// from WM_CLOSE posted to the server window until that window is gone, and until the process has
// ended. Programs are started in
// turns, each the given number of times; the median and range of each are printed.
// Arguments: the number of runs, then the programs (Windows paths; "Z:/..." under Wine).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Found
{
    DWORD process;
    const wchar_t *title;
    HWND window = nullptr;
};

// The shown top-level window of the process with that title.
HWND ShownWindow(DWORD process, const wchar_t *title)
{
    Found found {process, title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto &found = *reinterpret_cast<Found *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[64] = {};
            GetWindowTextW(window, text, 64);
            if (owner == found.process && IsWindowVisible(window)
                && std::wstring(text) == found.title) {
                found.window = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// One run: the program started, both windows shown, then closed; gone tells when its server
// window was gone. Negative when it failed.
double CloseTime(const std::wstring &program, double &gone)
{
    gone = -1;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return -1;
    HWND server = nullptr;
    double result = -1;
    for (int waited = 0; waited < 30000; waited += 20) {
        server = ShownWindow(started.dwProcessId, L"Vorlix_Server_Form");
        if (server && ShownWindow(started.dwProcessId, L"Trace"))
            break;
        server = nullptr;
        Sleep(20);
    }
    if (server) {
        // Both windows painted and the program idle before it is asked.
        WaitForInputIdle(started.hProcess, 5000);
        Sleep(300);
        LARGE_INTEGER from, now;
        QueryPerformanceCounter(&from);
        PostMessageW(server, WM_CLOSE, 0, 0);
        for (;;) {
            const DWORD waited = WaitForSingleObject(started.hProcess, 1);
            QueryPerformanceCounter(&now);
            if (gone < 0 && !IsWindow(server))
                gone = Milliseconds(from, now);
            if (waited == WAIT_OBJECT_0) {
                result = Milliseconds(from, now);
                break;
            }
            if (Milliseconds(from, now) > 30000)
                break;
        }
    }
    if (result < 0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return result;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_close_win32 <runs> <program>...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    std::vector<std::vector<double>> times(argc - 2), windowGone(argc - 2);
    for (int run = 0; run < runs; ++run)
        for (int i = 2; i < argc; ++i) {
            double gone;
            times[i - 2].push_back(CloseTime(argv[i], gone));
            windowGone[i - 2].push_back(gone);
        }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<double> &t = times[i - 2];
        std::vector<double> &g = windowGone[i - 2];
        std::sort(t.begin(), t.end());
        std::sort(g.begin(), g.end());
        if (t.front() < 0) {
            std::fwprintf(stderr, L"%ls: a run failed\n", argv[i]);
            status = 1;
            continue;
        }
        std::wprintf(L"%ls, %d runs: server window gone after %.0f ms (%.0f to %.0f), the "
                     L"program ended after %.0f ms (%.0f to %.0f), medians (ranges)\n",
                     argv[i], int(t.size()), g[g.size() / 2], g.front(), g.back(), t[t.size() / 2],
                     t.front(), t.back());
    }
    return status;
}
