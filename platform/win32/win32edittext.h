#ifndef WIN32EDITTEXT_H
#define WIN32EDITTEXT_H

#include "linerule.h"

#include <windows.h>

#include <string>
#include <string_view>

// An edit control's text as the line rule reads it, and Windows' line breaks: the control breaks
// lines only at CR LF, where the core and other programs also write LF, CR or U+2029.

// The control's text, read in place while it lives: copying several megabytes for every key
// would cost more than the check.
class Win32EditText
{
public:
    explicit Win32EditText(HWND edit);
    ~Win32EditText();

    Win32EditText(const Win32EditText &) = delete;
    Win32EditText &operator=(const Win32EditText &) = delete;

    std::wstring_view View() const { return m_text; }
    std::u16string_view Units() const;

private:
    HLOCAL m_handle = nullptr;
    std::wstring m_copy;
    std::wstring_view m_text;
};

// The control's selection, [From, To).
LineRule::TSpan EditSelection(HWND edit);

// Text with each of the core's line ends (LineRule::EndsLine, CR LF counted once) made CR LF.
std::wstring WithLineBreaks(std::wstring_view text);
// The control's text with each CR LF a line feed.
std::wstring WithoutCarriageReturns(std::wstring_view text);

#endif // WIN32EDITTEXT_H
