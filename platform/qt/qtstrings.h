#ifndef QTSTRINGS_H
#define QTSTRINGS_H

#include <QString>

#include <string>
#include <string_view>

// The core's texts are UTF-8; its line rule reads UTF-16 as Qt keeps it.

inline QString ToQString(const std::string &text)
{
    return QString::fromStdString(text);
}

inline std::string ToStdString(const QString &text)
{
    return text.toStdString();
}

inline std::u16string_view ToU16(QStringView text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

#endif // QTSTRINGS_H
