/*
 * Converts text between UTF-8 and UTF-16 and reads a window's text. ToWide and ToUtf8 build new
 * strings; ToU16 and ToWideView only view the same characters under the other type, so the text
 * viewed must outlive the view.
 */
#ifndef WIN32STRINGS_H
#define WIN32STRINGS_H

#include <windows.h>

#include <string>
#include <string_view>

// The core's texts are UTF-8; Windows' are UTF-16, which the line rule reads as they are.

inline std::wstring ToWide(std::string_view text)
{
    if (text.empty())
        return {};
    // The first call only counts: for the two bytes of "é" it gives 1, the units the second call
    // then fills. With an explicit length no terminator is counted.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

inline std::string ToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

inline std::u16string_view ToU16(std::wstring_view text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return {reinterpret_cast<const char16_t *>(text.data()), text.size()};
}

inline std::wstring_view ToWideView(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t *>(text.data()), text.size()};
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
