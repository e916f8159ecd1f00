#include "win32testsupport.h"
#include "win32dc.h"
#include "win32dib.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

DialogAnswerer *CurrentAnswerer = nullptr;
const wchar_t *RefusedClass = nullptr;

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

struct DialogSearch
{
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<DialogSearch *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // #32770 is the system's window class for dialogs, message boxes included.
    if (process == search->processId && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool PumpUntil(const std::function<bool()> &done, unsigned timeoutMs)
{
    // The condition is tested after the queue is drained and before the deadline, so a timeout of
    // 0 still gives it one test.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        // Waits are cut to 20 ms so that a condition changing without any message is still
        // noticed: with 300 ms left it waits up to 20, with 7 left up to 7.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(std::min<ULONGLONG>(end - now, 20)),
                                  QS_ALLINPUT);
    }
}

std::vector<HWND> Children(HWND parent, const wchar_t *windowClass)
{
    struct Search
    {
        const wchar_t *windowClass;
        std::vector<HWND> found;
    } search {windowClass, {}};
    // Enumeration reaches descendants at every depth, not just direct children. Class names
    // compare without case, as Windows treats them.
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            if (_wcsicmp(ClassOf(window).c_str(), search->windowClass) == 0)
                search->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindChild(HWND parent, const wchar_t *windowClass)
{
    const std::vector<HWND> found = Children(parent, windowClass);
    return found.empty() ? nullptr : found.front();
}

std::wstring Text(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    // The reported length may exceed the real one, so the string is cut to the count actually
    // copied, which also drops the terminator.
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

RECT PlaceInParent(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    // GetParent returns the owner for a popup, hence the style test: windows that aren't children
    // keep screen coordinates.
    if (HWND parent = GetParent(window); parent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&place), 2);
    return place;
}

SIZE ClientSize(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

std::vector<std::uint32_t> ClientPixels(HWND window, int width, int height)
{
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0);
    const Win32Dib copy(width, height);
    if (!copy.Valid())
        return pixels;
    BitBlt(copy.Dc(), 0, 0, width, height, Win32DC(window), 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the flush completes the blit before the bits are read directly.
    GdiFlush();
    // The top byte carries no colour, so it is cleared to make the values comparable with those
    // from Rgb.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = copy.Bits()[i] & 0xffffff;
    return pixels;
}

std::uint32_t ClientPixel(HWND window, int x, int y)
{
    const COLORREF colour = GetPixel(Win32DC(window), x, y);
    // The failure value has its top byte set, so it can't equal any real colour.
    return colour == CLR_INVALID ? 0xff000000 : Rgb(colour);
}

std::uint32_t Rgb(COLORREF colour)
{
    // COLORREF keeps red in the low byte: 0x563412 becomes 0x123456.
    return std::uint32_t(GetRValue(colour)) << 16 | std::uint32_t(GetGValue(colour)) << 8
        | GetBValue(colour);
}

bool SetClipboardText(const std::wstring &text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool stored = false;
    if (data) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(data)));
        GlobalUnlock(data);
        // On success the system owns the memory, so it is freed here only on failure.
        stored = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
        if (!stored)
            GlobalFree(data);
    }
    CloseClipboard();
    return stored;
}

DialogAnswerer::DialogAnswerer(std::wstring button, DWORD processId)
    : m_button(std::move(button)), m_processId(processId)
{
    // A process id of 0 means this process.
    if (!m_processId) {
        CurrentAnswerer = this;
        m_timer = SetTimer(nullptr, 0, 50, Tick);
    }
}

DialogAnswerer::~DialogAnswerer()
{
    if (m_timer)
        KillTimer(nullptr, m_timer);
    if (CurrentAnswerer == this)
        CurrentAnswerer = nullptr;
}

void CALLBACK DialogAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (CurrentAnswerer)
        CurrentAnswerer->AnswerOnce();
}

bool DialogAnswerer::AnswerOnce()
{
    DialogSearch search {m_processId ? m_processId : GetCurrentProcessId()};
    EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    HWND dialog = search.found;
    if (!dialog)
        return false;
    // Each dialog is recorded and pressed once; later calls only watch the clock.
    if (dialog == m_stuck) {
        // Pressed already and still open, or without the button: ended after a while.
        if (GetTickCount64() - m_stuckSince > 5000) {
            ++Forced;
            if (m_processId)
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            else
                EndDialog(dialog, IDCANCEL);
            // Restarting the clock leaves another five seconds before the next forced close.
            m_stuckSince = GetTickCount64();
        }
        return false;
    }
    // A dialog titled "Save" with children "Yes" and "No" is recorded as "Save | Yes | No".
    std::wstring said = Text(dialog);
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            if (const std::wstring text = Text(child); !text.empty())
                *reinterpret_cast<std::wstring *>(data) += L" | " + text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&said));
    // Set before the button search, so a dialog lacking the button also times out.
    m_stuck = dialog;
    m_stuckSince = GetTickCount64();
    Seen.push_back(said);
    for (HWND button : Children(dialog, L"Button")) {
        if (Text(button) == m_button) {
            // As a click does: the button's command to its dialog.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return true;
        }
    }
    return false;
}

WindowRefusal::WindowRefusal(const wchar_t *windowClass)
    : m_hook(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId()))
{
    // Only the pointer is kept, so the string must outlive this object.
    RefusedClass = windowClass;
}

WindowRefusal::~WindowRefusal()
{
    RefusedClass = nullptr;
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
}

// A nonzero result for HCBT_CREATEWND makes the window's creation fail; other events pass on.
LRESULT CALLBACK WindowRefusal::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    // The window exists already, unfinished: its class is known.
    if (code == HCBT_CREATEWND && RefusedClass
        && _wcsicmp(ClassOf(reinterpret_cast<HWND>(wParam)).c_str(), RefusedClass) == 0)
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string Narrow(const std::wstring &text)
{
    std::string narrow;
    // Works per UTF-16 unit, so a surrogate pair gives two question marks.
    for (wchar_t c : text)
        narrow += c < 0x80 ? char(c) : '?';
    return narrow;
}

OtherProcess::OtherProcess()
{
    SECURITY_ATTRIBUTES inherited {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    m_done = CreateEventW(&inherited, FALSE, FALSE, nullptr);
    HANDLE childInput = nullptr;
    HANDLE childOutput = nullptr;
    if (!m_done || !CreatePipe(&childInput, &m_input, &inherited, 1 << 20)
        || !CreatePipe(&m_output, &childOutput, &inherited, 1 << 16))
        return;
    // This side's ends stay here.
    SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring helper = path;
    helper = helper.substr(0, helper.find_last_of(L"\\/") + 1) + L"memosender.exe";
    wchar_t event[32];
    swprintf(event, 32, L"%llx",
             static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(m_done)));
    std::wstring commandLine = L"\"" + helper + L"\" " + event;
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (!CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &m_process))
        m_process = {};
    CloseHandle(childInput);
    CloseHandle(childOutput);
}

OtherProcess::~OtherProcess()
{
    if (m_input)
        CloseHandle(m_input);
    if (m_process.hProcess) {
        // Its input ended, it ends; one that hangs is ended.
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 99);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    if (m_output)
        CloseHandle(m_output);
    if (m_done)
        CloseHandle(m_done);
}

OtherProcess::TResult OtherProcess::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    char line[96];
    std::snprintf(line, sizeof(line), "%llx %x %llx %llx\n",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), message,
                  static_cast<unsigned long long>(wParam), static_cast<unsigned long long>(lParam));
    return Exchange(line);
}

std::string OtherProcess::Line(HWND window, UINT message, WPARAM wParam, const std::wstring &text)
{
    char head[64];
    std::snprintf(head, sizeof(head), "%llx %x %llx t",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), message,
                  static_cast<unsigned long long>(wParam));
    std::string line = head;
    line.reserve(line.size() + text.size() * 4 + 1);
    static const char digits[] = "0123456789abcdef";
    for (wchar_t unit : text)
        for (int shift = 12; shift >= 0; shift -= 4)
            line += digits[(unit >> shift) & 0xf];
    line += '\n';
    return line;
}

OtherProcess::TResult OtherProcess::Send(HWND window, UINT message, WPARAM wParam,
                                         const std::wstring &text)
{
    return Exchange(Line(window, message, wParam, text));
}

void OtherProcess::SendLater(HWND window, UINT message, WPARAM wParam, const std::wstring &text)
{
    const std::string line = Line(window, message, wParam, text);
    DWORD written = 0;
    if (Started())
        WriteFile(m_input, line.data(), DWORD(line.size()), &written, nullptr);
}

bool OtherProcess::Answered()
{
    if (!Started() || WaitForSingleObject(m_done, 0) != WAIT_OBJECT_0)
        return false;
    ReadAnswer();
    return true;
}

OtherProcess::TResult OtherProcess::Exchange(const std::string &line)
{
    if (!Started())
        return {};
    DWORD written = 0;
    if (!WriteFile(m_input, line.data(), DWORD(line.size()), &written, nullptr))
        return {};
    // This thread handles the message while the other process waits for it.
    const ULONGLONG end = GetTickCount64() + 90000;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return {};
        const DWORD waited
            = MsgWaitForMultipleObjects(1, &m_done, FALSE, DWORD(end - now), QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0)
            break;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return ReadAnswer();
}

OtherProcess::TResult OtherProcess::ReadAnswer()
{
    std::string answer;
    char c = 0;
    DWORD read = 0;
    while (ReadFile(m_output, &c, 1, &read, nullptr) && read == 1 && c != '\n')
        answer += c;
    TResult result;
    unsigned long long value = 0;
    int sent = 0;
    if (std::sscanf(answer.c_str(), "%llx %d", &value, &sent) == 2)
        result = {LRESULT(value), sent != 0};
    return result;
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            text.assign(units, std::find(units, units + capacity, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

HWND OwnedDialog(HWND owner)
{
    for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); dialog;
         dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr))
        if (GetWindow(dialog, GW_OWNER) == owner && IsWindowVisible(dialog))
            return dialog;
    return nullptr;
}

void PressKey(HWND window, WPARAM key, std::initializer_list<int> modifiers, OtherProcess *from)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    bool alt = false;
    for (int modifier : modifiers) {
        keys[modifier] = 0x80;
        alt = alt || modifier == VK_MENU;
    }
    SetKeyboardState(keys);
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (from)
            from->Send(window, message, wParam, lParam);
        else
            SendMessageW(window, message, wParam, lParam);
    };
    const LPARAM context = alt ? (1 << 29) : 0;
    send(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1 | context);
    if (key == VK_BACK && !alt)
        send(WM_CHAR, keys[VK_CONTROL] ? 0x7f : VK_BACK, 1);
    send(alt ? WM_SYSKEYUP : WM_KEYUP, key, 0xc0000001 | context);
    for (int modifier : modifiers)
        keys[modifier] = 0;
    SetKeyboardState(keys);
}
