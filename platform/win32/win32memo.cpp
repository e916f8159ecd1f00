#include "win32memo.h"
#include "linerule.h"
#include "win32strings.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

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

struct Span
{
    std::size_t From;
    std::size_t To;
};

Span Selection(HWND edit)
{
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {std::min(from, to), std::max(from, to)};
}

// The whole lines that hold the positions from to to.
Span LinesAround(std::wstring_view text, std::size_t from, std::size_t to)
{
    const std::u16string_view units = ToU16(text);
    while (from > 0 && !LineRule::EndsLine(units[from - 1]))
        --from;
    while (to < units.size() && !LineRule::EndsLine(units[to]))
        ++to;
    return {from, to};
}

std::size_t LongestLineAround(std::wstring_view text, std::size_t from, std::size_t to)
{
    const Span lines = LinesAround(text, from, to);
    return LineRule::LongestLine({ToU16(text.substr(lines.From, lines.To - lines.From))});
}

// The line break that ends at position (backward) or starts there, as the edit control deletes it
// whole; empty if there is none.
Span LineBreakAt(std::wstring_view text, std::size_t position, bool backward)
{
    if (backward) {
        if (position >= 2 && text.substr(position - 2, 2) == L"\r\n")
            return {position - 2, position};
        if (position >= 1 && LineRule::EndsLine(char16_t(text[position - 1])))
            return {position - 1, position};
    } else {
        if (text.substr(position, 2) == L"\r\n")
            return {position, position + 2};
        if (position < text.size() && LineRule::EndsLine(char16_t(text[position])))
            return {position, position + 1};
    }
    return {position, position};
}

// The box breaks lines only at CR LF: a lone line feed or carriage return, as other programs and
// the core write them, or a paragraph separator is made one, so that the box and the line rule
// see the same lines.
std::wstring WithLineBreaks(std::wstring_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n' || text[i] == L'\u2029') {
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
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *units = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            text.emplace(units, std::find(units, units + capacity, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A count with the user's thousands separator, as Qt's %L writes it.
std::wstring Count(std::size_t value)
{
    const std::wstring digits = std::to_wstring(value);
    wchar_t decimal[8] = L".";
    wchar_t thousand[8] = L",";
    wchar_t grouping[16] = L"3;0";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, thousand, 8);
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING, grouping, 16);
    // "3;0" is written 3, "3;2;0" 32 and "3" (the last group repeated no further) 30.
    std::wstring groups;
    for (const wchar_t *c = grouping; *c; ++c) {
        if (*c >= L'0' && *c <= L'9')
            groups += *c;
    }
    const std::wstring_view written = grouping;
    if (written.ends_with(L";0"))
        groups.pop_back();
    else
        groups += L'0';
    NUMBERFMTW format {};
    format.Grouping = UINT(std::stoul(groups.empty() ? L"3" : groups));
    format.lpDecimalSep = decimal;
    format.lpThousandSep = thousand;
    format.NegativeOrder = 1;
    wchar_t out[64];
    if (!GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format, out, 64))
        return digits;
    return out;
}

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

Win32Memo::Win32Memo(HWND parent, const TControlLayout &layout, HFONT font)
    : m_tabChangesFocus(layout.TabChangesFocus)
{
    // Without ES_AUTOHSCROLL the edit control wraps at word boundaries, and breaks a word longer
    // than the box anywhere.
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (layout.VerticalScrollBar)
        style |= WS_VSCROLL;
    if (!layout.WordWrap)
        style |= ES_AUTOHSCROLL | (layout.HorizontalScrollBar ? WS_HSCROLL : 0);
    m_window = CreateChild(L"EDIT", style, WS_EX_CLIENTEDGE, parent, layout, L"", nullptr);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // As long as memory allows: Wine's edit control otherwise stops at 30,000 characters.
    SendMessageW(m_window, EM_SETLIMITTEXT, 0x7ffffffe, 0);
    SetWindowSubclass(m_window, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));

    if (HDC dc = GetDC(m_window)) {
        const HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics;
        if (GetTextMetricsW(dc, &metrics))
            m_lineHeight = std::max<int>(1, metrics.tmHeight);
        SelectObject(dc, previous);
        ReleaseDC(m_window, dc);
    }
}

Win32Memo::~Win32Memo()
{
    RemoveWindowSubclass(m_window, SubclassProc, 0);
    DestroyWindow(m_window);
}

void Win32Memo::SetAccessibleText(const std::string &name, const std::string &description)
{
    m_accessibleText.Set(m_window, name, description);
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
    const Span selection = Selection(m_window);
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

std::size_t Win32Memo::OverlongAfter(std::size_t from, std::size_t to, std::wstring_view text) const
{
    const EditText all(m_window);
    const Span lines = LinesAround(all.View(), from, to);
    return LineRule::OverlongAfterReplace(
        ToU16(all.View().substr(lines.From, lines.To - lines.From)), from - lines.From,
        to - lines.From, ToU16(text));
}

std::size_t Win32Memo::OverlongAfterSelection(std::wstring_view text) const
{
    const Span selection = Selection(m_window);
    return OverlongAfter(selection.From, selection.To, text);
}

std::size_t Win32Memo::OverlongAfterDelete(bool backward) const
{
    const Span selection = Selection(m_window);
    if (selection.From != selection.To)
        return OverlongAfter(selection.From, selection.To, {});
    // Deleting within a line never lengthens one; deleting a line break joins two.
    Span lineBreak;
    {
        const EditText all(m_window);
        lineBreak = LineBreakAt(all.View(), selection.From, backward);
    }
    return lineBreak.From == lineBreak.To ? 0 : OverlongAfter(lineBreak.From, lineBreak.To, {});
}

bool Win32Memo::RefuseChar(wchar_t c)
{
    std::size_t overlong = 0;
    if (c == VK_BACK) {
        overlong = OverlongAfterDelete(true);
    } else if (c == 0x7f) {
        // Ctrl+Backspace: Windows' own control types the character; a control that deletes the
        // word before the caret instead takes the line break at a line's start. Either is checked.
        overlong
            = std::max(OverlongAfterDelete(true), OverlongAfterSelection(std::wstring_view(&c, 1)));
    } else if (c == L'\r' || c == L'\n') {
        overlong = OverlongAfterSelection(L"\r\n");
    } else if (c >= L' ' || c == L'\t') {
        overlong = OverlongAfterSelection(std::wstring_view(&c, 1));
    }
    if (overlong > 0)
        MessageBeep(MB_OK);
    return overlong > 0;
}

bool Win32Memo::RefuseKey(WPARAM key)
{
    if (key != VK_DELETE || (KeyDown(VK_SHIFT) && KeyDown(VK_CONTROL)))
        return false;
    // Shift+Delete cuts the selection or deletes backward; Ctrl+Delete deletes to the end of the
    // line, or (Windows' own control) the next word, which may be the line break.
    const std::size_t overlong = OverlongAfterDelete(KeyDown(VK_SHIFT));
    if (overlong > 0)
        MessageBeep(MB_OK);
    return overlong > 0;
}

void Win32Memo::Paste()
{
    const std::optional<std::wstring> clipboard = ClipboardText(m_window);
    if (!clipboard || clipboard->empty())
        return;
    const std::wstring text = WithLineBreaks(*clipboard);
    if (const std::size_t overlong = OverlongAfterSelection(text)) {
        RefuseLine(overlong);
        return;
    }
    SendMessageW(m_window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void Win32Memo::Undo(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!SendMessageW(m_window, EM_CANUNDO, 0, 0))
        return;
    // The edit control offers no look at its undo step: it is taken unseen, and taken back (its
    // undo undoes itself) where it would make an over-long line.
    const std::wstring before = WindowText(m_window);
    const Span selection = Selection(m_window);
    const LRESULT firstLine = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
    DefSubclassProc(m_window, message, wParam, lParam);
    const std::wstring after = WindowText(m_window);

    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::size_t overlong
        = LineRule::Overlong(LongestLineAround(before, prefix, before.size() - suffix),
                             LongestLineAround(after, prefix, after.size() - suffix));
    if (overlong > 0) {
        DefSubclassProc(m_window, message, wParam, lParam);
        SendMessageW(m_window, EM_SETSEL, selection.From, selection.To);
        SendMessageW(m_window, EM_LINESCROLL, 0,
                     firstLine - SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0));
    }
    SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (overlong > 0)
        RefuseLine(overlong);
}

void Win32Memo::RefuseLine(std::size_t length)
{
    MessageBeep(MB_OK);
    const std::wstring message = L"Lines in this box hold at most " + Count(LineRule::MaxLineLength)
        + L" characters; this would make one of " + Count(length) + L". Nothing was changed.";
    HWND window = GetAncestor(m_window, GA_ROOT);
    MessageBoxW(window, message.c_str(), WindowText(window).c_str(), MB_OK | MB_ICONINFORMATION);
}

LRESULT Win32Memo::Handle(UINT message, WPARAM wParam, LPARAM lParam)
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
    case WM_CHAR:
    case WM_IME_CHAR:
        // A paragraph separator starts a new line, as Enter does: the box breaks lines only at
        // CR LF.
        if (wParam == L'\u2029')
            wParam = L'\r';
        // A Tab the box keeps was typed on its key.
        if (wParam == L'\t' && !m_tabChangesFocus)
            return 0;
        if (RefuseChar(wchar_t(wParam)))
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
            if (!RefuseChar(L'\t'))
                SendMessageW(m_window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\t"));
            return 0;
        }
        if (RefuseKey(wParam))
            return 0;
        break;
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
        if (const Span selection = Selection(m_window);
            selection.From != selection.To && OverlongAfter(selection.From, selection.To, {})) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    case WM_UNDO:
    case EM_UNDO:
        Undo(message, wParam, lParam);
        return TRUE;
    }
    return DefSubclassProc(m_window, message, wParam, lParam);
}

LRESULT CALLBACK Win32Memo::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, SubclassProc, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return reinterpret_cast<Win32Memo *>(self)->Handle(message, wParam, lParam);
}
