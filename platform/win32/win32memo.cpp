#include "win32memo.h"
#include "tmemo.h"
#include "win32accessibletext.h"
#include "win32dc.h"
#include "win32edittext.h"
#include "win32selected.h"
#include "win32strings.h"

#include <commctrl.h>

#include <algorithm>

using LineRule::TSpan;

namespace {

bool KeyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

Win32Memo::Win32Memo(TMemo &memo, HWND parent, const TControlLayout &layout, HFONT font)
    : m_memo(memo), m_watch(memo), m_tabChangesFocus(layout.TabChangesFocus)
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
    const TSpan selection = EditSelection(m_window);
    const bool showedEnd = ShowsEnd();
    const LRESULT firstLine = SendMessageW(m_window, EM_GETFIRSTVISIBLELINE, 0, 0);

    const int length = GetWindowTextLengthW(m_window);
    SendMessageW(m_window, EM_SETSEL, length, length);
    // Not a step the user can undo: the program wrote it, as long as it likes.
    const Win32MemoWatch::Message write(m_watch, EM_REPLACESEL, FALSE, false);
    m_watch.AllowAny();
    Write(EM_REPLACESEL, FALSE, added.c_str());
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
    const Win32EditText all(m_window);
    const std::u16string_view text = all.Units();
    const TSpan lines = LineRule::LinesAround(text, from, to);
    return {lines.From, std::u16string(text.substr(lines.From, lines.To - lines.From))};
}

void Win32Memo::Notified(WORD code)
{
    if (code == EN_CHANGE)
        m_watch.Changed(m_window);
}

LRESULT Win32Memo::Write(UINT message, WPARAM wParam, const wchar_t *text)
{
    const bool writing = m_writing;
    m_writing = true;
    const LRESULT result = SendMessageW(m_window, message, wParam, reinterpret_cast<LPARAM>(text));
    m_writing = writing;
    return result;
}

std::optional<TMemo::TDecision> Win32Memo::Ask(TMemoDoor door, TSpan range,
                                               std::u16string_view text, TMemoErase erase)
{
    return m_memo.Ask({door, range, std::u16string(text), erase});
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
    const LineRule::TEdit &edit = decision.Edit;
    if (edit.Range.IsEmpty() && edit.Text.empty())
        return;
    SendMessageW(m_window, EM_SETSEL, edit.Range.From, edit.Range.To);
    const std::wstring text(ToWideView(edit.Text));
    m_watch.Allow(edit.Range, text.size());
    Write(EM_REPLACESEL, TRUE, text.c_str());
}

bool Win32Memo::AskAndMake(TMemoDoor door, TSpan range, std::u16string_view text, TMemoErase erase)
{
    const std::optional<TMemo::TDecision> decision = Ask(door, range, text, erase);
    if (decision)
        Make(*decision);
    return decision.has_value();
}

// The gate: each message that can change the text goes to its door (win32memodoors.cpp), whoever
// sends it; nothing that changes the text is left to the control unasked.
LRESULT Win32Memo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Win32MemoWatch::Message watched(m_watch, message, wParam, FromElsewhere());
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
        // The control pastes Shift+Insert and copies Ctrl+Insert itself, past WM_PASTE and WM_COPY.
        if (wParam == VK_INSERT && KeyDown(VK_SHIFT) != KeyDown(VK_CONTROL)) {
            KeyDown(VK_SHIFT) ? Paste() : Copy();
            return 0;
        }
        // Inside a dialog the control moves the focus on Tab and drops its character: a box
        // that keeps Tab types it here.
        if (wParam == VK_TAB && !m_tabChangesFocus && !KeyDown(VK_CONTROL)) {
            if (!TypeUnit(L'\t'))
                Write(EM_REPLACESEL, TRUE, L"\t");
            return 0;
        }
        if (wParam == VK_DELETE && DeleteKey(wParam))
            return 0;
        break;
    case WM_IME_COMPOSITION:
        if (InputMethod(lParam))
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
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        Remove(message == WM_CUT);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Undo(message, wParam, lParam);
        return TRUE;
    case WM_SETTEXT:
    case EM_REPLACESEL:
        if (FromElsewhere())
            return WriteFromElsewhere(message, wParam, lParam);
        // The program's own writes, and the box's, which carry what it allowed.
        if (!m_writing)
            m_watch.AllowAny();
        break;
    case EM_SETHANDLE:
        // Another process's memory handle means nothing here.
        if (FromElsewhere())
            return 0;
        m_watch.AllowAny();
        break;
    }
    const LRESULT result = DefSubclassProc(m_window, message, wParam, lParam);
    // These change a multi-line control's text without EN_CHANGE.
    if (message == WM_SETTEXT || message == EM_SETHANDLE)
        m_watch.Changed(m_window);
    return result;
}
