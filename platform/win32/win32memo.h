#ifndef WIN32MEMO_H
#define WIN32MEMO_H

#include "twidgetset.h"
#include "win32accessibletext.h"
#include "win32control.h"

#include <windows.h>

#include <string_view>

// A multi-line text box on Win32, under the line rule of linerule.h: an edit control, subclassed so
// that every way the user's text enters or leaves it is checked before the edit, on exactly the
// text that goes in: typed characters, the keys that delete (Backspace and Delete joining lines),
// cut, clear, paste (the clipboard's text read once) and undo. A refused edit changes nothing: a
// key, a cut or a clear only beeps, a paste or an undo says why in a message.
class Win32Memo : public TWSMemo, public Win32Control
{
public:
    Win32Memo(HWND parent, const TControlLayout &layout, HFONT font);
    ~Win32Memo() override;

    Win32Memo(const Win32Memo &) = delete;
    Win32Memo &operator=(const Win32Memo &) = delete;

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;
    HWND Window() const override { return m_window; }

    // What a screen reader is told of the box.
    const Win32AccessibleText &AccessibleText() const { return m_accessibleText; }

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The length of the over-long line that replacing the text from, to by text would leave, or 0
    // where the edit may be made.
    std::size_t OverlongAfter(std::size_t from, std::size_t to, std::wstring_view text) const;
    // The same for replacing the selection.
    std::size_t OverlongAfterSelection(std::wstring_view text) const;
    // The same for a key that deletes one character (or line break) before or after the caret,
    // or the selection where there is one.
    std::size_t OverlongAfterDelete(bool backward) const;

    // Handlers of the edits that may be refused; true when the edit was refused.
    bool RefuseChar(wchar_t c);
    bool RefuseKey(WPARAM key);
    void Paste();
    void Undo(UINT message, WPARAM wParam, LPARAM lParam);
    void RefuseLine(std::size_t length);

    bool ShowsEnd() const;

    HWND m_window = nullptr;
    bool m_tabChangesFocus;
    int m_lineHeight = 1;
    Win32AccessibleText m_accessibleText;
};

#endif // WIN32MEMO_H
