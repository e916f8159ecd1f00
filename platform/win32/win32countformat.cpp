#include "win32countformat.h"

Win32CountFormat::Win32CountFormat()
{
    wchar_t grouping[16] = L"";
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING, grouping, 16))
        grouping[0] = L'\0';
    // A setting Windows cannot hand over (longer than it allows) counts as none.
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, m_thousand, 16))
        m_thousand[0] = L'\0';
    // Never written with no decimals, but the formatter wants one.
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, m_decimal, 16) || !*m_decimal)
        m_decimal[0] = L'.', m_decimal[1] = L'\0';
    Format.NumDigits = 0;
    // Without it, Wine writes 0 as nothing at all.
    Format.LeadingZero = 1;
    Format.Grouping = Grouping(grouping);
    Format.lpDecimalSep = m_decimal;
    Format.lpThousandSep = m_thousand;
    Format.NegativeOrder = 1;
}

UINT Win32CountFormat::Grouping(std::wstring_view setting)
{
    // "3;2;0" is 32: groups of 3, then of 2 repeated; "3" is 30: one group of 3, the rest
    // ungrouped; "3;0" is 3: groups of 3 repeated. Sizes are single digits.
    UINT grouping = 0;
    bool repeats = false;
    for (std::size_t i = 0; i < setting.size(); ++i) {
        const wchar_t c = setting[i];
        if (c < L'0' || c > L'9')
            continue;
        if (c == L'0' && i + 1 == setting.size() && i > 0) {
            repeats = true;
            break;
        }
        if (grouping > 100'000'000)
            break;
        grouping = grouping * 10 + UINT(c - L'0');
    }
    if (grouping == 0)
        return 0;
    return repeats ? grouping : grouping * 10;
}
