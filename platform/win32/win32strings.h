#ifndef WIN32STRINGS_H
#define WIN32STRINGS_H

#include "unicode.h"

#include <windows.h>

#include <string>
#include <string_view>

// The core's texts are UTF-8; Windows' are UTF-16, which the line rule reads as they are. A
// wchar_t is a UTF-16 unit here, so these only name the core's conversions in Windows' types.

inline std::u16string_view ToU16(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

inline std::wstring_view ToWideView(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t *>(text.data()), text.size()};
}

inline std::wstring ToWide(std::string_view text)
{
    return std::wstring(ToWideView(Utf16(text)));
}

inline std::string ToUtf8(std::wstring_view text)
{
    return Utf8(ToU16(text));
}

// A window's text.
inline std::wstring WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    // Cuts the terminator off again: for "abc" the buffer has 4 units, and 3 stay.
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

#endif // WIN32STRINGS_H
