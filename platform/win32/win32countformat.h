#ifndef WIN32COUNTFORMAT_H
#define WIN32COUNTFORMAT_H

#include <windows.h>

#include <string_view>

// How the user's settings write a count: a whole number, with the locale's digit grouping and
// thousands separator and no decimals. Windows' formatter, given the user's settings alone, also
// writes their decimals, which are no part of a count and cannot be cut off reliably (the decimal
// symbol may be empty, a digit, or as long as Windows allows).
class Win32CountFormat
{
public:
    // Read from the user's settings now.
    Win32CountFormat();

    Win32CountFormat(const Win32CountFormat &) = delete;
    Win32CountFormat &operator=(const Win32CountFormat &) = delete;

    // The settings' digit grouping ("3;0", "3;2;0", "3", "0", ...) as NUMBERFMT's Grouping:
    // the sizes' digits in turn, with a trailing 0 where the last size does not repeat.
    static UINT Grouping(std::wstring_view setting);

    // Points into this object.
    NUMBERFMTW Format {};

private:
    wchar_t m_decimal[16] = L".";
    wchar_t m_thousand[16] = L"";
};

#endif // WIN32COUNTFORMAT_H
