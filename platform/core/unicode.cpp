#include "unicode.h"

namespace {

constexpr char32_t Replacement = 0xfffd;

} // namespace

// UTF-8 to UTF-16; a byte that starts no character becomes U+FFFD and the next byte is read anew.
std::u16string Utf16(std::string_view text)
{
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1
            : lead >> 5 == 6           ? 2
            : lead >> 4 == 14          ? 3
            : lead >> 3 == 30          ? 4
                                       : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1f : lead & (0x7f >> length);
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = next >> 6 == 2;
            c = c << 6 | (next & 0x3f);
        }
        // Overlong forms, surrogates and values beyond Unicode are no characters either.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        whole = whole && c >= least[length] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
        i += whole ? length : 1;
        if (!whole)
            c = Replacement;
        if (c >= 0x10000) {
            units += char16_t(0xd800 + ((c - 0x10000) >> 10));
            units += char16_t(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            units += char16_t(c);
        }
    }
    return units;
}

void AppendUtf8(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xc0 | c >> 6);
        text += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += char(0xe0 | c >> 12);
        text += char(0x80 | (c >> 6 & 0x3f));
        text += char(0x80 | (c & 0x3f));
    } else {
        text += char(0xf0 | c >> 18);
        text += char(0x80 | (c >> 12 & 0x3f));
        text += char(0x80 | (c >> 6 & 0x3f));
        text += char(0x80 | (c & 0x3f));
    }
}

// UTF-16 to UTF-8; a lone half of a surrogate pair becomes U+FFFD.
std::string Utf8(std::u16string_view units)
{
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        const bool high = c >= 0xd800 && c < 0xdc00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xdc00 && units[i + 1] < 0xe000)
            c = 0x10000 + ((c - 0xd800) << 10) + (units[++i] - 0xdc00);
        else if (c >= 0xd800 && c < 0xe000)
            c = Replacement;
        AppendUtf8(text, c);
    }
    return text;
}
