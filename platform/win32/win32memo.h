#ifndef WIN32MEMO_H
#define WIN32MEMO_H

#include "tmemo.h"
#include "twidgetset.h"
#include "win32control.h"
#include "win32memowatch.h"

#include <windows.h>

#include <optional>
#include <string_view>

// A multi-line text box on Win32: an edit control, subclassed so that every message that can change
// its text is a door that asks the core's TMemo before the edit, and the box then makes the edit as
// the core gives it back (win32memodoors.cpp). A message sent from another thread or process is an
// assistive tool's write; the box's own writes are told apart from it. Copies put whole characters
// on the clipboard. docs/text-box.md
class Win32Memo : public TWSMemo, public Win32Control
{
public:
    Win32Memo(TMemo &memo, HWND parent, const TControlLayout &layout, HFONT font);
    ~Win32Memo() override;

    Win32Memo(const Win32Memo &) = delete;
    Win32Memo &operator=(const Win32Memo &) = delete;

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;
    void Notified(WORD code) override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The message the box handles came from another thread or process, not from its own writes.
    bool FromElsewhere() const;
    // The door of a message: an assistive tool's where it came from elsewhere.
    TMemoDoor DoorOf(TMemoDoor own) const;

    // The doors; true where the message was handled here.
    bool TypeUnit(wchar_t unit);
    bool TypeCodePoint(WPARAM codePoint);
    bool DeleteKey(WPARAM key);
    bool InputMethod(LPARAM flags);
    void Paste();
    void Copy();
    // Cut (onto the clipboard) or clear the selection, on whole characters.
    void Remove(bool cut);
    void Undo(UINT message, WPARAM wParam, LPARAM lParam);
    // Another program's WM_SETTEXT (whole) or EM_REPLACESEL (selection false: all).
    LRESULT WriteFromElsewhere(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ContextMenu(UINT message, WPARAM wParam, LPARAM lParam);

    // The core's answer to a door's request: the edit to make, or none (the core has refused it).
    std::optional<TMemo::TDecision> Ask(TMemoDoor door, LineRule::TSpan range,
                                        std::u16string_view text = {},
                                        TMemoErase erase = TMemoErase::Selection);
    // Makes the edit the core answered.
    void Make(const TMemo::TDecision &decision);
    // Asks, and makes the edit answered; false where there was none.
    bool AskAndMake(TMemoDoor door, LineRule::TSpan range, std::u16string_view text = {},
                    TMemoErase erase = TMemoErase::Selection);
    // Puts a caret or selection that splits a surrogate pair on whole characters, as the core says.
    void MakeSelectionWhole();
    // Sends the control one of the box's own writes.
    LRESULT Write(UINT message, WPARAM wParam, const wchar_t *text);

    void MeasureLines(HFONT font);
    bool ShowsEnd() const;

    TMemo &m_memo;
    Win32MemoWatch m_watch;
    // Set while the box writes into the control itself.
    bool m_writing = false;
    bool m_tabChangesFocus;
    int m_lineHeight = 1;
};

#endif // WIN32MEMO_H
