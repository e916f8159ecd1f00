#include "win32edittext.h"
#include "win32strings.h"

#include <algorithm>

Win32EditText::Win32EditText(HWND edit)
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

Win32EditText::~Win32EditText()
{
    if (m_handle)
        LocalUnlock(m_handle);
}

std::u16string_view Win32EditText::Units() const
{
    return ToU16(m_text);
}

LineRule::TSpan EditSelection(HWND edit)
{
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {std::min(from, to), std::max(from, to)};
}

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
