#ifndef TVALUE_H
#define TVALUE_H

#include <cstdint>
#include <string>
#include <variant>

// A value whose type is known only when the program runs: nothing, a whole number, a real number
// or a text (UTF-8).
class TValue
{
public:
    TValue() = default;
    TValue(int value) : m_value(std::int64_t(value)) { }
    TValue(long value) : m_value(std::int64_t(value)) { }
    TValue(long long value) : m_value(std::int64_t(value)) { }
    TValue(unsigned value) : m_value(std::int64_t(value)) { }
    TValue(double value) : m_value(value) { }
    TValue(const char *text) : m_value(std::string(text)) { }
    TValue(std::string text) : m_value(std::move(text)) { }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    // Numbers as written by a person: whole ones without a fraction, others in the shortest form
    // that reads back as the same number.
    std::string ToString() const;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> m_value;
};

#endif // TVALUE_H
