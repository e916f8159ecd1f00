#include "win32memo.h"
#include "tmemo.h"
#include "win32accessibletext.h"
#include "win32dc.h"
#include "win32selected.h"
#include "win32strings.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The edit control's text, read in place: copying several megabytes for every key would cost more
// than the check.
class EditText
{
public:
    explicit EditText(HWND edit)
    {
        const std::size_t length = std::size_t(GetWindowTextLengthW(edit));
        m_handle = reinterpret_cast<HLOCAL>(SendMessageW(edit, EM_GETHANDLE, 0, 0));
        if (m_handle) {
            if (const auto *text = static_cast<const wchar_t *>(LocalLock(m_handle))) {
                m_text = {text, length};
                return;
            }
            m_handle = nullptr;
        }
        m_copy = WindowText(edit);
        m_text = m_copy;
    }
    ~EditText()
    {
        if (m_handle)
            LocalUnlock(m_handle);
    }
    EditText(const EditText &) = delete;
    EditText &operator=(const EditText &) = delete;

    std::wstring_view View() const { return m_text; }

private:
    HLOCAL m_handle = nullptr;
    std::wstring m_copy;
    std::wstring_view m_text;
};

using LineRule::TSpan;

TSpan Selection(HWND edit)
{
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {std::min(from, to), std::max(from, to)};
}

// The edit control breaks lines only at CR LF: each line end of the core's (LineRule::EndsLine), as
// other programs and the core write them, is made one, so that the box and the line rule see the
// same lines.
std::wstring WithLineBreaks(std::wstring_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LineRule::EndsLine(char16_t(text[i]))) {
            result += L"\r\n";
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::wstring WithoutCarriageReturns(std::wstring_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n'))
            result += text[i];
    }
    return result;
}

// The clipboard's text, read once: its owner may answer only once.
std::optional<std::wstring> ClipboardText(HWND owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return std::nullopt;
    // Unlocked and closed however the copy ends.
    struct Opened
    {
        HANDLE locked = nullptr;
        ~Opened()
        {
            if (locked)
                GlobalUnlock(locked);
            CloseClipboard();
        }
    } opened;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *units = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    if (!units)
        return std::nullopt;
    opened.locked = data;
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    return std::wstring(units, std::find(units, units + capacity, L'\0'));
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

Win32Memo::Win32Memo(TMemo &memo, HWND parent, const TControlLayout &layout, HFONT font)
    : m_memo(memo), m_tabChangesFocus(layout.TabChangesFocus)
{
    // Without ES_AUTOHSCROLL the edit control wraps at word boundaries, and breaks a word longer
    // than the box anywhere.
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (layout.VerticalScrollBar)
        style |= WS_VSCROLL;
    if (!layout.WordWrap)
        style |= ES_AUTOHSCROLL | (layout.HorizontalScrollBar ? WS_HSCROLL : 0);
    Subclass(CreateChild(L"EDIT", style, WS_EX_CLIENTEDGE, parent, layout, L""));
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // As long as memory allows: Wine's edit control otherwise stops at 30,000 characters.
    SendMessageW(m_window, EM_SETLIMITTEXT, 0x7ffffffe, 0);
}

void Win32Memo::MeasureLines(HFONT font)
{
    if (const Win32DC dc(m_window); dc) {
        const Win32Selected selected(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics;
        if (GetTextMetricsW(dc, &metrics))
            m_lineHeight = std::max<int>(1, metrics.tmHeight);
    }
}

Win32Memo::~Win32Memo()
{
    Detach();
    DestroyWithoutHiding(m_window);
}

void Win32Memo::SetAccessibleText(const std::string &name, const std::string &description)
{
    Win32AccessibleText::Set(m_window, name, description);
}

bool Win32Memo::ShowsEnd() const
{
    RECT area;
    SendMessageW(m_window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const LRESULT visible = std::max<LRESULT>(1, (area.bottom - area.top) / m_lineHeight);
    const LRESULT first = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);
    return first + visible >= SendMessageW(m_window, EM_GETLINECOUNT, 0, 0);
}

void Win32Memo::Append(const std::string &text)
{
    const std::wstring added = WithLineBreaks(ToWide(text));
    const TSpan selection = Selection(m_window);
    const bool showedEnd = ShowsEnd();
    const LRESULT firstLine = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);

    const int length = GetWindowTextLengthW(m_window);
    SendMessageW(m_window, EM_SETSEL, length, length);
    // Not a step the user can undo: the program wrote it.
    SendMessageW(m_window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    SendMessageW(m_window, EM_SETSEL, selection.From, selection.To);
    const LRESULT scroll = showedEnd
        ? SendMessageW(m_window, EM_GETLINECOUNT, 0, 0)
        : firstLine - SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(m_window, EM_LINESCROLL, 0, scroll);
}

std::string Win32Memo::Text() const
{
    return ToUtf8(WithoutCarriageReturns(WindowText(m_window)));
}

TMemoLines Win32Memo::Lines(std::size_t from, std::size_t to) const
{
    const EditText all(m_window);
    const std::u16string_view text = ToU16(all.View());
    const TSpan lines = LineRule::LinesAround(text, from, to);
    return {lines.From, std::u16string(text.substr(lines.From, lines.To - lines.From))};
}

bool Win32Memo::Obey(const TMemo::TDecision &decision)
{
    switch (decision.Verdict) {
    case TMemoVerdict::Make:
        return true;
    case TMemoVerdict::RefuseQuietly:
        MessageBeep(MB_OK);
        return false;
    case TMemoVerdict::RefuseWithMessage:
        RefuseLine(decision.Overlong);
        return false;
    }
    return false;
}

void Win32Memo::MakeSelectionWhole()
{
    DWORD anchor = 0;
    DWORD caret = 0;
    SendMessageW(m_window, EM_GETSEL, reinterpret_cast<WPARAM>(&anchor),
                 reinterpret_cast<LPARAM>(&caret));
    const TSpan whole = m_memo.WholeSelection(anchor, caret);
    if (whole != TSpan {std::min(anchor, caret), std::max(anchor, caret)})
        SendMessageW(m_window, EM_SETSEL, whole.From, whole.To);
}

void Win32Memo::Make(const TMemo::TDecision &decision)
{
    if (!Obey(decision))
        return;
    const LineRule::TEdit &edit = decision.Edit;
    if (edit.Range.IsEmpty() && edit.Text.empty())
        return;
    SendMessageW(m_window, EM_SETSEL, edit.Range.From, edit.Range.To);
    const std::wstring text(ToWideView(edit.Text));
    SendMessageW(m_window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Win32Memo::TypeUnit(wchar_t unit)
{
    constexpr TMemoDoor key = TMemoDoor::Key;
    if (unit >= L' ' || unit == L'\t' || unit == VK_BACK || unit == 0x7f || unit == L'\r'
        || unit == L'\n')
        MakeSelectionWhole();
    const TSpan selection = Selection(m_window);
    if (unit == VK_BACK) {
        // Taken here, so that a surrogate pair goes whole.
        Make(m_memo.Delete(key, selection.From, selection.To, true));
        return true;
    }
    if (unit == 0x7f) {
        // Ctrl+Backspace: Windows' own control types the character; a control that deletes the
        // word before the caret instead takes the line break at a line's start. Either is checked.
        const TMemo::TDecision word = m_memo.Delete(key, selection.From, selection.To, true);
        return !Obey(word.Allowed() ? m_memo.Replace(key, selection.From, selection.To, u"\x7f")
                                    : word);
    }
    if (unit == L'\r' || unit == L'\n')
        return !Obey(m_memo.Replace(key, selection.From, selection.To, u"\r\n"));
    if (unit < L' ' && unit != L'\t') {
        // Control characters the control acts on, or drops.
        return false;
    }
    // A character outside the basic plane arrives in two halves, judged and typed as one.
    const std::u16string typed = m_memo.Typed(char16_t(unit));
    if (typed.empty())
        return true;
    const TMemo::TDecision decision = m_memo.Replace(key, selection.From, selection.To, typed);
    // What the control can type itself it types, as ever; a pair goes in here.
    if (decision.Allowed() && typed == std::u16string(1, char16_t(unit)))
        return false;
    Make(decision);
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
    const TSpan selection = Selection(m_window);
    Make(m_memo.Replace(TMemoDoor::Key, selection.From, selection.To, typed));
    return true;
}

bool Win32Memo::DeleteKey(WPARAM key)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    if (key != VK_DELETE || (shift && control))
        return false;
    MakeSelectionWhole();
    const TSpan selection = Selection(m_window);
    if (!shift && !control) {
        // Taken here, so that a surrogate pair goes whole.
        Make(m_memo.Delete(TMemoDoor::Key, selection.From, selection.To, false));
        return true;
    }
    // Shift+Delete cuts the selection or deletes backward; Ctrl+Delete deletes to the end of the
    // line, or (Windows' own control) the next word, which may be the line break.
    return !Obey(m_memo.Delete(TMemoDoor::Key, selection.From, selection.To, shift));
}

bool Win32Memo::InputMethodResult(LPARAM flags)
{
    if (!(flags & GCS_RESULTSTR))
        return false;
    HIMC context = ImmGetContext(m_window);
    if (!context)
        return false;
    std::wstring result;
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes > 0) {
        result.resize(std::size_t(bytes) / sizeof(wchar_t));
        ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), DWORD(bytes));
    }
    // Judged as it goes in over the selection; text still being composed that the control shows
    // in place counts against it, which only errs on the side of the rule.
    MakeSelectionWhole();
    const TSpan selection = Selection(m_window);
    const TMemo::TDecision decision = m_memo.Replace(TMemoDoor::InputMethod, selection.From,
                                                     selection.To, ToU16(WithLineBreaks(result)));
    if (!decision.Allowed())
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ImmReleaseContext(m_window, context);
    return !Obey(decision);
}

void Win32Memo::Paste()
{
    const std::optional<std::wstring> clipboard = ClipboardText(m_window);
    if (!clipboard || clipboard->empty())
        return;
    MakeSelectionWhole();
    const TSpan selection = Selection(m_window);
    Make(m_memo.Replace(TMemoDoor::Paste, selection.From, selection.To,
                        ToU16(WithLineBreaks(*clipboard))));
}

void Win32Memo::Undo(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!SendMessageW(m_window, EM_CANUNDO, 0, 0))
        return;
    // The edit control offers no look at its undo step: it is taken unseen, and taken back (its
    // undo undoes itself) where it would make an over-long line.
    const std::wstring before = WindowText(m_window);
    const TSpan selection = Selection(m_window);
    const LRESULT firstLine = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    DefSubclassProc(m_window, message, wParam, lParam);
    const std::wstring after = WindowText(m_window);
    const TMemo::TDecision step
        = TMemo::UndoStep({std::u16string(ToU16(before)), std::u16string(ToU16(after))});
    if (!step.Allowed()) {
        DefSubclassProc(m_window, message, wParam, lParam);
        SendMessageW(m_window, EM_SETSEL, selection.From, selection.To);
        SendMessageW(m_window, EM_LINESCROLL, 0,
                     firstLine - SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    Obey(step);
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
    // shows.
    MakeSelectionWhole();
    const TSpan selection = Selection(m_window);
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

namespace {

constexpr int RefusalText = 100;

// Words of a dialog template in memory: a caption, a text and an OK button, in dialog units.
void AddString(std::vector<WORD> &words, std::wstring_view text)
{
    words.insert(words.end(), text.begin(), text.end());
    words.push_back(0);
}

void AlignToDword(std::vector<WORD> &words)
{
    if (words.size() % 2)
        words.push_back(0);
}

void AddItem(std::vector<WORD> &words, DWORD style, short x, short y, short cx, short cy, WORD id,
             WORD windowClass, std::wstring_view text)
{
    AlignToDword(words);
    const DWORD exStyle = 0;
    words.push_back(LOWORD(style));
    words.push_back(HIWORD(style));
    words.push_back(LOWORD(exStyle));
    words.push_back(HIWORD(exStyle));
    for (short value : {x, y, cx, cy})
        words.push_back(WORD(value));
    words.push_back(id);
    words.push_back(0xffff);
    words.push_back(windowClass);
    AddString(words, text);
    words.push_back(0); // no creation data
}

std::vector<WORD> RefusalTemplate(std::wstring_view caption)
{
    std::vector<WORD> words;
    const DWORD style
        = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME | WS_VISIBLE;
    words.push_back(LOWORD(style));
    words.push_back(HIWORD(style));
    words.push_back(0); // extended style
    words.push_back(0);
    words.push_back(2); // items
    for (short value : {0, 0, 230, 62})
        words.push_back(WORD(value));
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    AddString(words, caption);
    words.push_back(8);
    AddString(words, L"MS Shell Dlg");
    AddItem(words, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 7, 7, 216, 30, RefusalText,
            0x0082, L"");
    AddItem(words, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 173, 41, 50, 14, IDOK,
            0x0080, L"OK");
    return words;
}

INT_PTR CALLBACK RefusalMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void Win32Memo::RefuseLine(std::size_t length)
{
    MessageBeep(MB_OK);
    const std::wstring message = ToWide(m_memo.RefusalMessage(length));
    if (IsWindow(m_refusal)) {
        SetDlgItemTextW(m_refusal, RefusalText, message.c_str());
        return;
    }
    // A dialog of its own, owned by the box's window and modal to nothing: the user can still
    // move, close and type into that window while it shows. A dialog's text, screen readers read.
    HWND window = GetAncestor(m_window, GA_ROOT);
    const std::vector<WORD> words = RefusalTemplate(WindowText(window));
    m_refusal = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<const DLGTEMPLATE *>(words.data()),
                                           window, RefusalMessage, 0);
    if (!m_refusal) {
        MessageBoxW(window, message.c_str(), WindowText(window).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetDlgItemTextW(m_refusal, RefusalText, message.c_str());
}

LRESULT Win32Memo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(m_window, message, wParam, lParam);
        // Asked for, the dialog manager selects the whole text when Tab brings the focus back,
        // and the next key would replace it all.
        code &= ~DLGC_HASSETSEL;
        const auto *key = reinterpret_cast<const MSG *>(lParam);
        if (m_tabChangesFocus && key && key->wParam == VK_TAB
            && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && !KeyDown(VK_CONTROL))
            code &= ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
        return code;
    }
    case WM_UNICHAR:
        // Asked whether the box takes WM_UNICHAR: it does.
        if (wParam == UNICODE_NOCHAR)
            return TRUE;
        TypeCodePoint(wParam);
        return FALSE;
    case WM_CHAR:
    case WM_IME_CHAR:
        // A line end of the core's other than the control's own starts a new line, as Enter does:
        // the edit control breaks lines only at CR LF.
        if (LineRule::EndsLine(char16_t(wParam)) && wParam != L'\n')
            wParam = L'\r';
        // A Tab the box keeps was typed on its key.
        if (wParam == L'\t' && !m_tabChangesFocus)
            return 0;
        if (TypeUnit(wchar_t(wParam)))
            return 0;
        break;
    case WM_KEYDOWN:
        // Inside a dialog the control would close the window on Escape.
        if (wParam == VK_ESCAPE)
            return 0;
        // The control pastes Shift+Insert itself, past WM_PASTE.
        if (wParam == VK_INSERT && KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL)) {
            Paste();
            return 0;
        }
        // Inside a dialog the control moves the focus on Tab and drops its character: a box
        // that keeps Tab types it here.
        if (wParam == VK_TAB && !m_tabChangesFocus && !KeyDown(VK_CONTROL)) {
            if (!TypeUnit(L'\t'))
                SendMessageW(m_window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
            return 0;
        }
        if (DeleteKey(wParam))
            return 0;
        break;
    case WM_IME_COMPOSITION:
        if (InputMethodResult(lParam))
            return 0;
        break;
    case WM_CONTEXTMENU:
        return ContextMenu(message, wParam, lParam);
    case WM_SETFONT: {
        // A new font, at a new scale too: lines of a new height.
        const LRESULT result = DefSubclassProc(m_window, message, wParam, lParam);
        MeasureLines(reinterpret_cast<HFONT>(wParam));
        return result;
    }
    case WM_SYSKEYDOWN:
        // Alt+Backspace undoes, past WM_UNDO.
        if (wParam == VK_BACK && (lParam & (1 << 29))) {
            Undo(WM_UNDO, 0, 0);
            return 0;
        }
        break;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        // Cut by key (Ctrl+X, Shift+Delete) or menu, on whole characters.
        MakeSelectionWhole();
        if (const TSpan selection = Selection(m_window); !selection.IsEmpty()
            && !Obey(m_memo.Replace(TMemoDoor::Key, selection.From, selection.To, {})))
            return 0;
        break;
    case WM_UNDO:
    case EM_UNDO:
        Undo(message, wParam, lParam);
        return TRUE;
    }
    return DefSubclassProc(m_window, message, wParam, lParam);
}
