/*
 * Writes the held value as text through std::to_chars, so numbers look the same in every locale;
 * an empty value gives an empty text.
 */
#include "tvalue.h"

#include <charconv>

std::string TValue::ToString() const
{
    if (const auto *text = std::get_if<std::string>(&m_value))
        return *text;
    // Large enough for the longest results: 20 characters for a 64-bit integer, 24 for a double.
    char digits[32];
    std::to_chars_result end {};
    if (const auto *whole = std::get_if<std::int64_t>(&m_value))
        end = std::to_chars(std::begin(digits), std::end(digits), *whole);
    else if (const auto *real = std::get_if<double>(&m_value))
        end = std::to_chars(std::begin(digits), std::end(digits), *real);
    else
        return {};
    return std::string(digits, end.ptr);
}
