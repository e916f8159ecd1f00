// The text box's gate on Win32: every message that can change its text, from this thread and from
// another process, judged by the core before the edit and made on whole characters; and the watch
// beneath it.
#include <doctest/doctest.h>

#include "testprogram.h"
#include "tmemo.h"
#include "win32testsupport.h"
#include "win32widgetset.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const std::wstring Emoji = L"\U0001F600";
const std::wstring A3000(3000, L'a');
const std::wstring LinesOf3000 = A3000 + L"\r\n" + std::wstring(3000, L'b');

// What the watch tells while it lives; nothing where nobody listens.
struct WatchReports
{
    WatchReports()
    {
        TMemo::SetWatch([this](const std::string &what) { seen.push_back(what); });
    }
    ~WatchReports() { TMemo::SetWatch(nullptr); }
    std::vector<std::string> seen;
};

struct Door
{
    HWND edit;
    OtherProcess &other;
};

struct GateRow
{
    const char *name;
    std::wstring text;
    DWORD from;
    DWORD to;
    std::wstring clipboard;
    std::function<void(Door &)> enter;
    std::wstring after;
    // What the clipboard holds after it (where the row copies).
    std::wstring copied;
    bool notice;
};

std::vector<GateRow> GateRows()
{
    const std::wstring pair = L"a" + Emoji + L"b";
    const auto chars = [](std::wstring units) {
        return [units](Door &door) {
            for (wchar_t unit : units)
                SendMessageW(door.edit, WM_CHAR, unit, 1);
        };
    };
    const auto key = [](WPARAM key, std::initializer_list<int> modifiers) {
        const std::vector<int> held(modifiers);
        return [key, held](Door &door) {
            BYTE keys[256] = {};
            GetKeyboardState(keys);
            for (int modifier : held)
                keys[modifier] = 0x80;
            SetKeyboardState(keys);
            PressKey(door.edit, key, {});
            for (int modifier : held)
                keys[modifier] = 0;
            SetKeyboardState(keys);
        };
    };
    const auto message = [](UINT message) {
        return [message](Door &door) { SendMessageW(door.edit, message, 0, 0); };
    };
    const auto elsewhere = [](UINT message, WPARAM wParam, LPARAM lParam) {
        return [=](Door &door) { CHECK(door.other.Send(door.edit, message, wParam, lParam).Sent); };
    };
    const auto written = [](UINT message, std::wstring text, LRESULT result) {
        return [=](Door &door) {
            const OtherProcess::TResult sent = door.other.Send(door.edit, message, 0, text);
            CHECK(sent.Sent);
            CHECK(sent.Value == result);
        };
    };
    const std::wstring marker = L"on the clipboard before";
    return {
        // Keys and the messages they send, on whole characters.
        {"Shift+Delete just after an emoji deletes it whole", pair, 3, 3, marker,
         key(VK_DELETE, {VK_SHIFT}), L"ab", marker, false},
        {"Shift+Delete of half an emoji cuts it whole", pair, 1, 2, marker,
         key(VK_DELETE, {VK_SHIFT}), L"ab", Emoji, false},
        {"Ctrl+C of half an emoji copies it whole", pair, 2, 4, marker, chars(L"\x03"), pair,
         Emoji + L"b", false},
        {"WM_COPY of half an emoji copies it whole", pair, 0, 2, marker, message(WM_COPY), pair,
         L"a" + Emoji, false},
        {"Ctrl+Insert of half an emoji copies it whole", pair, 1, 2, marker,
         key(VK_INSERT, {VK_CONTROL}), pair, Emoji, false},
        {"Ctrl+X of half an emoji cuts it whole", pair, 2, 3, marker, chars(L"\x18"), L"ab", Emoji,
         false},
        {"Ctrl+Delete deletes to the line's end", L"abc\r\ndef", 1, 1, marker,
         key(VK_DELETE, {VK_CONTROL}), L"a\r\ndef", marker, false},
        {"Ctrl+Delete at a line's end, joining lines of 3,000, is refused", LinesOf3000, 3000, 3000,
         marker, key(VK_DELETE, {VK_CONTROL}), LinesOf3000, marker, false},
        {"Shift+Backspace inside an emoji deletes it whole", pair, 2, 2, marker,
         key(VK_BACK, {VK_SHIFT}), L"ab", marker, false},
        {"Ctrl+V to 5,001 is refused with the notice", A3000, 3000, 3000, std::wstring(2001, L'c'),
         chars(L"\x16"), A3000, std::wstring(2001, L'c'), true},
        {"Ctrl+Z undoes the last edit", L"ab", 1, 1, marker, chars(L"x\x1a"), L"ab", marker, false},
        {"Alt+Backspace undoes the last edit", L"ab", 1, 1, marker,
         [](Door &door) {
             SendMessageW(door.edit, WM_CHAR, L'x', 1);
             PressKey(door.edit, VK_BACK, {VK_MENU});
         },
         L"ab", marker, false},
        // Windows programs put text on the clipboard with CR LF; the control breaks lines only
        // there.
        {"pasted CR LF stays one line break each", L"", 0, 0, L"a\r\nb\r\n\r\nc", message(WM_PASTE),
         L"a\r\nb\r\n\r\nc", L"a\r\nb\r\n\r\nc", false},
        {"pasted LF, CR and U+2029 become CR LF", L"", 0, 0, L"a\nb\rc\u2029d", message(WM_PASTE),
         L"a\r\nb\r\nc\r\nd", L"a\nb\rc\u2029d", false},
        {"Shift+Insert of CR LF lines", L"x", 1, 1, L"a\r\nb", key(VK_INSERT, {VK_SHIFT}),
         L"xa\r\nb", L"a\r\nb", false},
        // Other programs' writes: an assistive tool's, told by the notice.
        {"another process's WM_SETTEXT of a 6,000-character line is refused with the notice",
         L"kept", 0, 0, marker, written(WM_SETTEXT, std::wstring(6000, L'x'), FALSE), L"kept",
         marker, true},
        {"another process's WM_SETTEXT within the rule, its line feeds made CR LF", L"kept", 0, 0,
         marker, written(WM_SETTEXT, L"a\nb", TRUE), L"a\r\nb", marker, false},
        {"another process's WM_SETTEXT with a lone half writes U+FFFD", L"kept", 0, 0, marker,
         written(WM_SETTEXT,
                 L"a\xd83d"
                 L"b",
                 TRUE),
         L"a\xfffd"
         L"b",
         marker, false},
        {"another process's EM_REPLACESEL making a line of 5,099 is refused with the notice",
         std::wstring(4999, L'a'), 4999, 4999, marker,
         written(EM_REPLACESEL, std::wstring(100, L'b'), 0), std::wstring(4999, L'a'), marker,
         true},
        {"another process's EM_REPLACESEL inside an emoji goes after it", pair, 2, 2, marker,
         written(EM_REPLACESEL, L"x", 0), L"a" + Emoji + L"xb", marker, false},
        {"another process's EM_REPLACESEL over half an emoji replaces it whole", pair, 0, 2, marker,
         written(EM_REPLACESEL, L"x", 0), L"xb", marker, false},
        {"another process's Delete joining lines of 3,000 is refused with the notice", LinesOf3000,
         3000, 3000, marker, elsewhere(WM_KEYDOWN, VK_DELETE, 1), LinesOf3000, marker, true},
        {"another process's typed character goes in", L"ab", 1, 1, marker,
         elsewhere(WM_CHAR, L'x', 1), L"axb", marker, false},
        {"another process's WM_PASTE to 5,001 is refused with the notice", A3000, 3000, 3000,
         std::wstring(2001, L'c'), elsewhere(WM_PASTE, 0, 0), A3000, std::wstring(2001, L'c'),
         true},
        {"another process's WM_COPY of half an emoji copies it whole", pair, 2, 3, marker,
         elsewhere(WM_COPY, 0, 0), pair, Emoji, false},
        {"another process's WM_CLEAR of the line break of lines of 3,000 is refused", LinesOf3000,
         3000, 3002, marker, elsewhere(WM_CLEAR, 0, 0), LinesOf3000, marker, true},
        {"another process's EM_SETHANDLE changes nothing", L"kept", 0, 0, marker,
         elsewhere(EM_SETHANDLE, 0x1234, 0), L"kept", marker, false},
        // The program's own writes may hold any line.
        {"the program's own WM_SETTEXT writes a 6,000-character line", L"", 0, 0, marker,
         [](Door &door) { SetWindowTextW(door.edit, std::wstring(6000, L'x').c_str()); },
         std::wstring(6000, L'x'), marker, false},
    };
}

} // namespace

TEST_CASE("every message that can change the text box asks the core first, whoever sends it")
{
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE_MESSAGE(edit, "the trace window has no edit control");
    OtherProcess other;
    REQUIRE_MESSAGE(other.Started(), "memosender.exe did not start");
    const WatchReports watch;
    Door door {edit, other};
    for (const GateRow &row : GateRows()) {
        CAPTURE(std::string(row.name));
        SetWindowTextW(edit, row.text.c_str());
        SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageW(edit, EM_SETSEL, row.from, row.to);
        REQUIRE(SetClipboardText(row.clipboard));
        row.enter(door);
        const std::wstring after = Text(edit);
        CHECK_MESSAGE(after == row.after,
                      "the text after it: " << after.size() << " units, "
                                            << Narrow(after.substr(0, 40)));
        CHECK_MESSAGE(ClipboardText() == row.copied, "the clipboard: " << Narrow(ClipboardText()));
        HWND notice = OwnedDialog(program.trace);
        CHECK_MESSAGE(bool(notice) == row.notice, "the notice showed: " << bool(notice));
        if (notice)
            DestroyWindow(notice);
    }
    CHECK(watch.seen.empty());
    for (const std::string &what : watch.seen)
        MESSAGE(what);
}

TEST_CASE("the watch names a change that passed no door, and takes nothing back")
{
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE(edit);
    // Beneath the box: the edit control's own procedure, which no door guards.
    const auto control = reinterpret_cast<WNDPROC>(GetClassLongPtrW(edit, GCLP_WNDPROC));
    REQUIRE(bool(control));
    struct Row
    {
        const char *name;
        bool listening;
    };
    for (const Row &row :
         {Row {"in the tests, told", true}, Row {"in the program, silent", false}}) {
        CAPTURE(std::string(row.name));
        SetWindowTextW(edit, L"ab");
        SendMessageW(edit, EM_SETSEL, 1, 1);
        std::vector<std::string> seen;
        if (row.listening)
            TMemo::SetWatch([&](const std::string &what) { seen.push_back(what); });
        CallWindowProcW(control, edit, WM_CHAR, L'x', 1);
        TMemo::SetWatch(nullptr);
        CHECK(Text(edit) == L"axb");
        REQUIRE(seen.size() == (row.listening ? 1u : 0u));
        if (row.listening) {
            INFO(seen.front());
            CHECK(seen.front().find("did not judge") != std::string::npos);
        }
    }
}

namespace {

// The event loop's fetch failing once, as Wine's does for a message too large to carry.
bool FetchFailed = false;

BOOL WINAPI FailingOnce(MSG *message, HWND window, UINT first, UINT last)
{
    if (FetchFailed)
        return GetMessageW(message, window, first, last);
    FetchFailed = true;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return -1;
}

} // namespace

TEST_CASE("a failure of the event loop's fetch is reported, and the loop goes on")
{
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE(edit);
    Trace_Form->Trace_Memo->Append("kept text");
    std::vector<std::string> reports;
    OnFailure() = [&](const std::string &message) { reports.push_back(message); };
    FetchFailed = false;
    Win32WidgetSet::FetchMessage() = FailingOnce;
    // Only the server window's close ends the loop; it comes after the failure.
    static bool closed = false;
    closed = false;
    static HWND server = nullptr;
    server = program.server;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        closed = true;
        PostMessageW(server, WM_CLOSE, 0, 0);
    });
    program.application->Run();
    KillTimer(nullptr, timer);
    Win32WidgetSet::FetchMessage() = GetMessageW;
    OnFailure() = nullptr;
    CHECK(FetchFailed);
    CHECK_MESSAGE(closed, "the loop ended on the failure");
    REQUIRE(reports.size() == 1);
    INFO(reports.front());
    CHECK(reports.front().find("error 8") != std::string::npos);
    CHECK(Text(edit) == L"kept text");
}
