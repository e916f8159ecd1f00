#ifndef WIN32MEMO_H
#define WIN32MEMO_H

#include "tmemo.h"
#include "twidgetset.h"
#include "win32control.h"

#include <windows.h>

#include <string_view>

// A multi-line text box on Win32: an edit control, subclassed so that each door through which the
// user's text enters or leaves it asks the core's TMemo before the edit, on exactly the text that
// goes in: typed characters (a surrogate pair judged whole, however it arrives), input methods'
// results, characters other programs send (WM_UNICHAR), Backspace and Delete (taking whole
// characters), cut, clear, paste (the clipboard's text read once), undo, and the context menu,
// whose refused entries are disabled. Each does as the core's verdict says (see TWSMemo); a caret
// or selection the control left inside a surrogate pair is first made whole, as the core says.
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

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers of the edits that may be refused; true when the message was handled here.
    bool TypeUnit(wchar_t unit);
    bool TypeCodePoint(WPARAM codePoint);
    bool DeleteKey(WPARAM key);
    bool InputMethodResult(LPARAM flags);
    // Does as the verdict says: true where the edit is to be made, else beeps and, where the core
    // says so, shows why.
    bool Obey(const TMemo::TDecision &decision);
    // Makes the edit as the core gives it back, or refuses it as the core says.
    void Make(const TMemo::TDecision &decision);
    // Puts a caret or selection that splits a surrogate pair on whole characters, as the core says.
    void MakeSelectionWhole();
    void Paste();
    void Undo(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ContextMenu(UINT message, WPARAM wParam, LPARAM lParam);
    void RefuseLine(std::size_t length);

    void MeasureLines(HFONT font);
    bool ShowsEnd() const;

    TMemo &m_memo;
    // The refusal message while it shows.
    HWND m_refusal = nullptr;
    bool m_tabChangesFocus;
    int m_lineHeight = 1;
};

#endif // WIN32MEMO_H
