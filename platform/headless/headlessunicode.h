#ifndef HEADLESSUNICODE_H
#define HEADLESSUNICODE_H

#include <string>
#include <string_view>

// Between the core's UTF-8 and a text box's UTF-16 units, with nothing but the standard library.

// UTF-8 to UTF-16; a sequence that is no character becomes U+FFFD.
std::u16string Utf16(const std::string &text);
// UTF-16 to UTF-8; a lone half of a surrogate pair becomes U+FFFD.
std::string Utf8(std::u16string_view units);
// One character, c, written in UTF-8 at the end of text.
void AppendUtf8(std::string &text, char32_t c);

#endif // HEADLESSUNICODE_H
