#ifndef UNICODE_H
#define UNICODE_H

#include <string>
#include <string_view>

// Between the core's UTF-8 and a desktop's UTF-16 units, with nothing but the standard library,
// for every widget set alike. Neither direction fails: what is no character becomes U+FFFD.

// UTF-8 to UTF-16; each byte that starts no whole, shortest, valid sequence becomes U+FFFD.
std::u16string Utf16(std::string_view text);
// UTF-16 to UTF-8; a lone half of a surrogate pair becomes U+FFFD.
std::string Utf8(std::u16string_view units);
// One character, c, written in UTF-8 at the end of text.
void AppendUtf8(std::string &text, char32_t c);

#endif // UNICODE_H
