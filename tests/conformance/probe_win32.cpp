// The Win32 widget set's runner: what the rows look at, read from the native windows.

#include "desktopprobe.h"
#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"
#include "win32control.h"
#include "win32form.h"
#include "win32strings.h"

#include <algorithm>

namespace {

HWND Window(const TForm &form)
{
    return dynamic_cast<const Win32Form &>(form.Handle()).Window();
}

HWND Window(const TWSControl &control)
{
    return dynamic_cast<const Win32Control &>(control).Window();
}

} // namespace

TRect DesktopProbe::Placement(const TForm &form)
{
    RECT frame, client;
    GetWindowRect(Window(form), &frame);
    GetClientRect(Window(form), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return {frame.left, frame.top, client.right, client.bottom};
}

bool DesktopProbe::IsActive(const TForm &form)
{
    return GetForegroundWindow() == Window(form);
}

TWSControl *DesktopProbe::TabFrom(TWSControl &control)
{
    HWND window = Window(control);
    SetFocus(window);
    // Tab, as the event loop hands it to the window's dialog navigation.
    MSG tab {window, WM_KEYDOWN, VK_TAB, 0x000f0001, DWORD(GetMessageTime()), {}};
    // Dialog navigation works on the top-level window, hence the root ancestor. It moves the focus
    // before it returns, so GetFocus below sees the new control.
    IsDialogMessageW(GetAncestor(window, GA_ROOT), &tab);
    return dynamic_cast<TWSControl *>(Win32WindowObject::From<Win32Control>(GetFocus()));
}

std::string DesktopProbe::LabelText(const TLabel &label)
{
    return ToUtf8(WindowText(Window(label.Handle())));
}

namespace {

// A position of the text with line feeds, in the control's text with CR LF.
DWORD Native(const TMemo &memo, std::size_t at)
{
    const std::wstring text = WindowText(Window(memo.Handle()));
    DWORD native = 0;
    // Counts every unit but the carriage returns. In ab CR LF cd, position 2 gives 2, before the
    // CR, and position 3 gives 4, past the LF. A position beyond the end stops at the text's
    // length.
    for (std::size_t seen = 0; native < text.size() && seen < at; ++native)
        if (text[native] != L'\r')
            ++seen;
    return native;
}

void SetClipboard(const std::u16string &text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    // One unit more than the text for the closing zero: abc takes 4 units, 8 bytes with Windows'
    // 2-byte wchar_t.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto *units = static_cast<wchar_t *>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), units);
    units[text.size()] = 0;
    GlobalUnlock(memory);
    // Once this succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// A key pressed with a modifier held (0 for none), as the event loop hands it to the control.
void Press(HWND edit, WPARAM key, int modifier = 0)
{
    // The edit control looks modifiers up in the thread's key state, as the key message does not
    // carry them. The state must therefore show the modifier down before the key is sent, and up
    // again afterwards.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    if (modifier)
        keys[modifier] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(edit, WM_KEYDOWN, key, 1);
    // Backspace acts on the character message. The key message goes straight to the control
    // without passing TranslateMessage, so the character has to be sent by hand.
    if (key == VK_BACK)
        SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    SendMessageW(edit, WM_KEYUP, key, 0xc0000001);
    if (modifier)
        keys[modifier] = 0;
    SetKeyboardState(keys);
}

// Another thread's EM_REPLACESEL, as an assistive tool or another program writes: this thread
// handles it while it waits.
struct Replacement
{
    HWND edit;
    std::wstring text;
};

DWORD WINAPI ReplaceFromElsewhere(void *data)
{
    const auto *replacement = static_cast<const Replacement *>(data);
    SendMessageW(replacement->edit, EM_REPLACESEL, TRUE,
                 reinterpret_cast<LPARAM>(replacement->text.c_str()));
    return 0;
}

void InsertFromElsewhere(HWND edit, const std::u16string &input)
{
    Replacement replacement {edit, std::wstring(input.begin(), input.end())};
    HANDLE thread = CreateThread(nullptr, 0, ReplaceFromElsewhere, &replacement, 0, nullptr);
    if (!thread)
        return;
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_SENDMESSAGE)
           == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(thread);
}

// The refusal message: a dialog owned by the box's window.
HWND Refusal(const TMemo &memo)
{
    HWND owner = GetAncestor(Window(memo.Handle()), GA_ROOT);
    // Walks the top-level windows of the dialog class, each search starting behind the last find.
    // Other programs' dialogs share that class, so the owner decides.
    for (HWND dialog = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); dialog;
         dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr))
        if (GetWindow(dialog, GW_OWNER) == owner && IsWindowVisible(dialog))
            return dialog;
    return nullptr;
}

} // namespace

void DesktopProbe::SetMemoText(TMemo &memo, const std::u16string &text)
{
    std::wstring native;
    // An edit control breaks lines at CR LF, so each line feed becomes two units; Native shifts
    // positions to match.
    for (char16_t unit : text)
        native += unit == u'\n' ? std::wstring(L"\r\n") : std::wstring(1, wchar_t(unit));
    SetWindowTextW(Window(memo.Handle()), native.c_str());
    // Leaves nothing from before to undo, so the Undo door can take back only what it typed.
    SendMessageW(Window(memo.Handle()), EM_EMPTYUNDOBUFFER, 0, 0);
}

void DesktopProbe::SelectInMemo(TMemo &memo, std::size_t from, std::size_t to)
{
    SendMessageW(Window(memo.Handle()), EM_SETSEL, Native(memo, from), Native(memo, to));
}

bool DesktopProbe::HasMemoDoor(MemoDoor door, std::string &whyNot)
{
    switch (door) {
    case MemoDoor::Drop:
        whyNot = "the edit control is no drop target";
        return false;
    default:
        return true;
    }
}

void DesktopProbe::EnterMemo(TMemo &memo, MemoDoor door, const std::u16string &input)
{
    HWND edit = Window(memo.Handle());
    const auto type = [&](UINT message) {
        for (char16_t unit : input)
            SendMessageW(edit, message, unit == u'\n' ? L'\r' : unit, 1);
    };
    switch (door) {
    case MemoDoor::Type:
        type(WM_CHAR);
        break;
    case MemoDoor::Backspace:
        Press(edit, VK_BACK);
        break;
    case MemoDoor::Delete:
        Press(edit, VK_DELETE);
        break;
    case MemoDoor::CtrlDelete:
        Press(edit, VK_DELETE, VK_CONTROL);
        break;
    case MemoDoor::ShiftDelete:
        Press(edit, VK_DELETE, VK_SHIFT);
        break;
    case MemoDoor::Paste:
        SetClipboard(input);
        SendMessageW(edit, WM_PASTE, 0, 0);
        break;
    case MemoDoor::Cut:
        SendMessageW(edit, WM_CUT, 0, 0);
        break;
    case MemoDoor::Clear:
        SendMessageW(edit, WM_CLEAR, 0, 0);
        break;
    case MemoDoor::InputMethod: {
        // The control turns each WM_IME_CHAR it takes into a posted WM_CHAR.
        type(WM_IME_CHAR);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        break;
    }
    case MemoDoor::Undo:
        type(WM_CHAR);
        SendMessageW(edit, WM_UNDO, 0, 0);
        break;
    case MemoDoor::UniChar:
        // Whole characters, as another program sends them.
        for (std::size_t i = 0; i < input.size(); ++i) {
            char32_t c = input[i];
            if (c >= 0xd800 && c < 0xdc00 && i + 1 < input.size())
                c = 0x10000 + ((c - 0xd800) << 10) + (input[++i] - 0xdc00);
            SendMessageW(edit, WM_UNICHAR, c, 0);
        }
        break;
    case MemoDoor::AssistiveInsert:
        InsertFromElsewhere(edit, input);
        break;
    case MemoDoor::Drop:
        break;
    }
}

bool DesktopProbe::RefusalShown(const TMemo &memo)
{
    return Refusal(memo) != nullptr;
}

void DesktopProbe::DismissRefusal(const TMemo &memo)
{
    if (HWND dialog = Refusal(memo))
        DestroyWindow(dialog);
}
