#ifndef WIN32TESTSUPPORT_H
#define WIN32TESTSUPPORT_H

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// What the Win32 tests share: waiting on the event loop, finding windows, reading pixels back and
// answering the program's modal dialogs.

// Dispatches this thread's messages until done() holds; false if it still does not after
// timeoutMs.
bool PumpUntil(const std::function<bool()> &done, unsigned timeoutMs = 5000);

// The first child of parent (at any depth) of the window class given, e.g. L"Edit".
HWND FindChild(HWND parent, const wchar_t *windowClass);
// The children of parent of a window class, in the order Windows keeps them.
std::vector<HWND> Children(HWND parent, const wchar_t *windowClass);

std::wstring Text(HWND window);
// A window's place in its parent's client area (or on the screen, for a top-level window).
RECT PlaceInParent(HWND window);
SIZE ClientSize(HWND window);

// The client area of window as it shows, 0x00RRGGBB per pixel, rows one after another.
std::vector<std::uint32_t> ClientPixels(HWND window, int width, int height);
std::uint32_t ClientPixel(HWND window, int x, int y);
// COLORREF (0x00BBGGRR) as 0x00RRGGBB.
std::uint32_t Rgb(COLORREF colour);

// Puts text on the clipboard as CF_UNICODETEXT.
bool SetClipboardText(const std::wstring &text);
// The clipboard's CF_UNICODETEXT, empty where it holds none.
std::wstring ClipboardText();

// The shown dialog (#32770) that owner owns, or null.
HWND OwnedDialog(HWND owner);

// Answers the modal dialogs (#32770) that windows of one process open while it lives: from a
// timer of this thread (which the dialogs' own loops run), or by polling when the dialog belongs
// to another process. It presses the button whose caption is given and remembers what the
// dialogs said; one it cannot press is ended after a few seconds, so that no test waits forever.
class DialogAnswerer
{
public:
    // processId 0: this process, answered from a timer.
    explicit DialogAnswerer(std::wstring button, DWORD processId = 0);
    ~DialogAnswerer();

    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    // Looks once for a dialog and answers it; true when one was answered.
    bool AnswerOnce();

    // Every dialog answered, as its title and its texts joined by " | ".
    std::vector<std::wstring> Seen;
    // Dialogs whose button was missing and which had to be ended.
    int Forced = 0;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::wstring m_button;
    DWORD m_processId;
    UINT_PTR m_timer = 0;
    HWND m_stuck = nullptr;
    ULONGLONG m_stuckSince = 0;
};

// While it lives, Windows makes no window of one class on this thread, as when it runs out of
// resources: a CBT hook refuses each.
class WindowRefusal
{
public:
    explicit WindowRefusal(const wchar_t *windowClass);
    ~WindowRefusal();

    WindowRefusal(const WindowRefusal &) = delete;
    WindowRefusal &operator=(const WindowRefusal &) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook;
};

std::string Narrow(const std::wstring &text);

// Another process (memosender.exe, beside the test) that sends windows messages as other programs
// do, while this thread goes on handling its own messages: what Windows tells a window procedure
// of a message sent from elsewhere (InSendMessageEx), and how it carries a message's text there.
class OtherProcess
{
public:
    OtherProcess();
    ~OtherProcess();

    OtherProcess(const OtherProcess &) = delete;
    OtherProcess &operator=(const OtherProcess &) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }

    struct TResult
    {
        LRESULT Value = 0;
        // Whether Windows delivered it (and it was answered within a minute).
        bool Sent = false;
    };
    TResult Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // lParam a pointer to text, as WM_SETTEXT and EM_REPLACESEL take it.
    TResult Send(HWND window, UINT message, WPARAM wParam, const std::wstring &text);
    // The same, returning at once: the message is handled wherever this thread next takes its
    // messages (its event loop), and Answered() tells when it has been.
    void SendLater(HWND window, UINT message, WPARAM wParam, const std::wstring &text);
    bool Answered();

private:
    TResult Exchange(const std::string &line);
    static std::string Line(HWND window, UINT message, WPARAM wParam, const std::wstring &text);
    TResult ReadAnswer();

    PROCESS_INFORMATION m_process {};
    HANDLE m_input = nullptr;
    HANDLE m_output = nullptr;
    HANDLE m_done = nullptr;
};

// Presses key on window with the modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU in this thread's
// key state), as the event loop hands it over: WM_KEYDOWN (WM_SYSKEYDOWN with Alt), the
// character Backspace types, WM_KEYUP; sent from the other process where one is given.
void PressKey(HWND window, WPARAM key, std::initializer_list<int> modifiers,
              OtherProcess *from = nullptr);

#endif // WIN32TESTSUPPORT_H
