// The text box's doors on Win32: each asks the core once before its edit, and makes the edit the
// core answers, on whole characters. docs/text-box.md

#include "tmemo.h"
#include "win32clipboard.h"
#include "win32edittext.h"
#include "win32memo.h"
#include "win32strings.h"

#include <commctrl.h>
#include <imm.h>

#include <string_view>

using LineRule::TSpan;

namespace {

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

// What a deleting key takes, with a selection and with a caret.
enum class TRemoval {
    Nothing,
    Selection,
    CutSelection,
    PreviousCharacter,
    NextCharacter,
    ToLineEnd
};

struct TDeletingKey
{
    WPARAM Key;
    bool Shift;
    bool Control;
    TRemoval WithSelection;
    TRemoval WithCaret;
};

// Backspace arrives as its character, Delete as its key; the forms the edit control knows, each
// taken by the box: Shift+Delete cuts, or deletes backward; Ctrl+Delete deletes to the end of the
// line shown. With Ctrl, Backspace types its own character (0x7f).
constexpr TDeletingKey DeletingKeys[] = {
    {VK_BACK, false, false, TRemoval::Selection, TRemoval::PreviousCharacter},
    {VK_BACK, true, false, TRemoval::Selection, TRemoval::PreviousCharacter},
    {VK_BACK, false, true, TRemoval::Nothing, TRemoval::Nothing},
    {VK_BACK, true, true, TRemoval::Nothing, TRemoval::Nothing},
    {VK_DELETE, false, false, TRemoval::Selection, TRemoval::NextCharacter},
    {VK_DELETE, true, false, TRemoval::CutSelection, TRemoval::PreviousCharacter},
    {VK_DELETE, false, true, TRemoval::Selection, TRemoval::ToLineEnd},
    {VK_DELETE, true, true, TRemoval::Nothing, TRemoval::Nothing},
};

} // namespace

bool Win32Memo::FromElsewhere() const
{
    // The box's own writes, sent while it handles another thread's message, inherit its mark.
    return !m_writing && (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY | ISMEX_CALLBACK));
}

TMemoDoor Win32Memo::DoorOf(TMemoDoor own) const
{
    return FromElsewhere() ? TMemoDoor::AssistiveTool : own;
}

bool Win32Memo::TypeUnit(wchar_t unit)
{
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z as their characters, which the control would act on itself.
    switch (unit) {
    case 0x03:
        Copy();
        return true;
    case 0x16:
        Paste();
        return true;
    case 0x18:
        Remove(true);
        return true;
    case 0x1a:
        Undo(WM_UNDO, 0, 0);
        return true;
    case VK_BACK:
        return DeleteKey(VK_BACK);
    }
    const TMemoDoor key = DoorOf(TMemoDoor::Key);
    if (unit >= L' ' || unit == L'\t' || unit == L'\r' || unit == L'\n')
        MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    if (unit == 0x7f) {
        // Ctrl+Backspace: Windows' own control types the character; a control that deletes the
        // word before the caret instead takes the line break at a line's start. Either is checked.
        const TMemo::TRequest word {key, selection, {}, TMemoErase::Backward};
        if (!(m_memo.Judge(word).Allowed() ? Ask(key, selection, u"\x7f") : m_memo.Ask(word)))
            return true;
        m_watch.Allow(selection, 1, false);
        return false;
    }
    if (unit == L'\r' || unit == L'\n') {
        if (!Ask(key, selection, u"\r\n"))
            return true;
        m_watch.Allow(selection, 2);
        return false;
    }
    if (unit < L' ' && unit != L'\t') {
        // Control characters the control acts on without changing the text, or drops.
        return false;
    }
    // A character outside the basic plane arrives in two halves, judged and typed as one.
    const std::u16string typed = m_memo.Typed(char16_t(unit));
    if (typed.empty())
        return true;
    const std::optional<TMemo::TDecision> decision = Ask(key, selection, typed);
    if (!decision)
        return true;
    // What the control can type itself it types, as ever, its typing one step of undo; a pair
    // goes in here.
    if (typed == std::u16string(1, char16_t(unit)) && decision->Edit.Range == selection) {
        m_watch.Allow(selection, 1);
        return false;
    }
    Make(*decision);
    return true;
}

bool Win32Memo::TypeCodePoint(WPARAM codePoint)
{
    // Another program's WM_UNICHAR: one whole character, typed as a key's.
    if (codePoint > 0x10ffff)
        return true;
    std::u16string typed;
    if (codePoint >= 0x10000) {
        typed = {char16_t(0xd800 + ((codePoint - 0x10000) >> 10)),
                 char16_t(0xdc00 + ((codePoint - 0x10000) & 0x3ff))};
    } else if (LineRule::EndsLine(char16_t(codePoint))) {
        typed = u"\r\n";
    } else if (codePoint < L' ' && codePoint != L'\t') {
        return true;
    } else {
        typed = std::u16string(1, char16_t(codePoint));
    }
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    AskAndMake(DoorOf(TMemoDoor::Key), selection, typed);
    return true;
}

bool Win32Memo::DeleteKey(WPARAM key)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const TDeletingKey *row = nullptr;
    for (const TDeletingKey &candidate : DeletingKeys)
        if (candidate.Key == key && candidate.Shift == shift && candidate.Control == control)
            row = &candidate;
    if (!row)
        return false;
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    const TMemoDoor door = DoorOf(TMemoDoor::Key);
    switch (selection.IsEmpty() ? row->WithCaret : row->WithSelection) {
    case TRemoval::Nothing:
        break;
    case TRemoval::CutSelection:
        Remove(true);
        break;
    case TRemoval::Selection:
        AskAndMake(door, selection);
        break;
    case TRemoval::NextCharacter:
        AskAndMake(door, selection, {}, TMemoErase::Forward);
        break;
    case TRemoval::PreviousCharacter:
        AskAndMake(door, selection, {}, TMemoErase::Backward);
        break;
    case TRemoval::ToLineEnd: {
        const LRESULT start = SendMessageW(
            m_window, EM_LINEINDEX, SendMessageW(m_window, EM_LINEFROMCHAR, selection.From, 0), 0);
        const std::size_t end
            = std::size_t(start + SendMessageW(m_window, EM_LINELENGTH, start, 0));
        // At the line's end, the line break goes, as the next word would.
        if (end > selection.From)
            AskAndMake(door, {selection.From, end});
        else
            AskAndMake(door, selection, {}, TMemoErase::Forward);
        break;
    }
    }
    return true;
}

bool Win32Memo::InputMethod(LPARAM flags)
{
    const DWORD kind = (flags & GCS_RESULTSTR) ? GCS_RESULTSTR
        : (flags & GCS_COMPSTR)                ? GCS_COMPSTR
                                               : 0;
    HIMC context = kind ? ImmGetContext(m_window) : nullptr;
    if (!context)
        return false;
    std::wstring text;
    const LONG bytes = ImmGetCompositionStringW(context, kind, nullptr, 0);
    if (bytes > 0) {
        text.resize(std::size_t(bytes) / sizeof(wchar_t));
        ImmGetCompositionStringW(context, kind, text.data(), DWORD(bytes));
    }
    // Judged as it goes in over the selection, the result and the text still being composed that
    // the control shows in place alike; where it replaces the composition shown, that only errs on
    // the side of the rule.
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    text = WithLineBreaks(text);
    const bool allowed = Ask(DoorOf(TMemoDoor::InputMethod), selection, ToU16(text)).has_value();
    if (!allowed)
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ImmReleaseContext(m_window, context);
    if (!allowed)
        return true;
    m_watch.Allow(selection, text.size(), false);
    return false;
}

void Win32Memo::Paste()
{
    const std::optional<std::wstring> clipboard = ClipboardText(m_window);
    if (!clipboard || clipboard->empty())
        return;
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    AskAndMake(DoorOf(TMemoDoor::Paste), selection, ToU16(WithLineBreaks(*clipboard)));
}

void Win32Memo::Copy()
{
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    if (selection.IsEmpty())
        return;
    const Win32EditText text(m_window);
    PutOnClipboard(m_window, text.View().substr(selection.From, selection.To - selection.From));
}

void Win32Memo::Remove(bool cut)
{
    // Cut by key (Ctrl+X, Shift+Delete) or menu, and clear, on whole characters.
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    if (selection.IsEmpty())
        return;
    const std::optional<TMemo::TDecision> decision = Ask(DoorOf(TMemoDoor::Key), selection);
    if (!decision)
        return;
    if (cut) {
        // Taken away only once it is on the clipboard.
        const Win32EditText text(m_window);
        const TSpan range = decision->Edit.Range;
        if (!PutOnClipboard(m_window, text.View().substr(range.From, range.To - range.From)))
            return;
    }
    Make(*decision);
}

void Win32Memo::Undo(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!SendMessageW(m_window, EM_CANUNDO, 0, 0))
        return;
    // The edit control offers no look at its undo step: it is taken unseen, and taken back (its
    // undo undoes itself) where it would make an over-long line.
    m_watch.AllowAny();
    const std::wstring before = WindowText(m_window);
    const TSpan selection = EditSelection(m_window);
    const LRESULT firstLine = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    DefSubclassProc(m_window, message, wParam, lParam);
    const std::wstring after = WindowText(m_window);
    if (!m_memo.AskStep({std::u16string(ToU16(before)), std::u16string(ToU16(after))})) {
        DefSubclassProc(m_window, message, wParam, lParam);
        SendMessageW(m_window, EM_SETSEL, selection.From, selection.To);
        SendMessageW(m_window, EM_LINESCROLL, 0,
                     firstLine - SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

LRESULT Win32Memo::WriteFromElsewhere(UINT message, WPARAM, LPARAM lParam)
{
    // Automation and assistive tools write so (the system's put_accValue arrives as WM_SETTEXT):
    // judged as an assistive tool's write, in the control's line breaks.
    const auto *text = reinterpret_cast<const wchar_t *>(lParam);
    const std::wstring written
        = WithLineBreaks(text ? std::wstring_view(text) : std::wstring_view());
    TSpan range {0, std::size_t(GetWindowTextLengthW(m_window))};
    if (message == EM_REPLACESEL) {
        MakeSelectionWhole();
        range = EditSelection(m_window);
    }
    const bool made = AskAndMake(TMemoDoor::AssistiveTool, range, ToU16(written));
    return message == WM_SETTEXT ? made : 0;
}

namespace {

// The refusals for the context menu the control is opening on this thread.
thread_local const TMemo::TMenuRefusals *MenuRefusals = nullptr;

// Disables the refused entries of the control's menu as its window shows.
LRESULT CALLBACK MenuWindowMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *sent = reinterpret_cast<const CWPSTRUCT *>(lParam);
    wchar_t windowClass[8] = L"";
    const bool shows = (sent->message == WM_SHOWWINDOW && sent->wParam)
        || (sent->message == WM_WINDOWPOSCHANGING
            && reinterpret_cast<const WINDOWPOS *>(sent->lParam)->flags & SWP_SHOWWINDOW);
    if (code == HC_ACTION && MenuRefusals && shows && GetClassNameW(sent->hwnd, windowClass, 8)
        && std::wstring_view(windowClass) == L"#32768") {
        // The control's own menu names its entries by the messages they send.
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(sent->hwnd, MN_GETHMENU, 0, 0));
        if (MenuRefusals->Cut)
            EnableMenuItem(menu, WM_CUT, MF_BYCOMMAND | MF_GRAYED);
        if (MenuRefusals->Delete)
            EnableMenuItem(menu, WM_CLEAR, MF_BYCOMMAND | MF_GRAYED);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

LRESULT Win32Memo::ContextMenu(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control fills in its menu and shows it without telling the box (it asks for no
    // WM_INITMENUPOPUP): the entries that would be refused are disabled as the menu's window
    // shows. Its entries come back as the messages they name, each a door of its own.
    MakeSelectionWhole();
    const TSpan selection = EditSelection(m_window);
    const TMemo::TMenuRefusals refusals = m_memo.RefusedMenuEntries(selection.From, selection.To);
    const HHOOK hook
        = SetWindowsHookExW(WH_CALLWNDPROC, MenuWindowMessage, nullptr, GetCurrentThreadId());
    MenuRefusals = &refusals;
    const LRESULT result = DefSubclassProc(m_window, message, wParam, lParam);
    MenuRefusals = nullptr;
    if (hook)
        UnhookWindowsHookEx(hook);
    return result;
}
