#include "win32texts.h"
#include "ttext.h"
#include "win32strings.h"

std::string LoadText(unsigned id, std::string_view english)
{
    // With no buffer, LoadStringW gives the resource's own UTF-16 text, which is not ended by a
    // zero, and its length.
    const wchar_t *text = nullptr;
    const int length
        = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::string(english);
    return ToUtf8(std::wstring_view(text, std::size_t(length)));
}

std::string Win32TextFilled(Win32Text text, std::initializer_list<std::string_view> values)
{
    // The English tables' words, where the program carries none.
    std::string_view english;
    switch (text) {
    case Win32Text::NoPostWindow:
        english = "Windows made no window for the program's posted actions (error %1)";
        break;
    case Win32Text::WindowClassRefused:
        english = "Windows refused the window class %1 (error %2)";
        break;
    }
    return FillText(LoadText(unsigned(text), english), values);
}

bool TextsReadRightToLeft()
{
    // The table the resource loader takes is the user's language's (any of its territories),
    // where the program has one; else English.
    const LANGID language = MAKELANGID(PRIMARYLANGID(GetUserDefaultUILanguage()), SUBLANG_NEUTRAL);
    if (!FindResourceExW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(1),
                         language))
        return false;
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (!LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
        return false;
    DWORD layout = 0;
    GetLocaleInfoEx(name, LOCALE_IREADINGLAYOUT | LOCALE_RETURN_NUMBER,
                    reinterpret_cast<LPWSTR>(&layout), sizeof(layout) / sizeof(wchar_t));
    // 1: right to left, as Arabic and Hebrew.
    return layout == 1;
}
