#include "unicode.h"

#include <doctest/doctest.h>

#include <string>
#include <string_view>

using namespace std::string_view_literals;

TEST_CASE("UTF-8 and UTF-16 say the same characters both ways")
{
    struct Case
    {
        const char *name;
        std::string_view utf8;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"nothing", "", u""},
        {"ASCII", "Trace 42\n", u"Trace 42\n"},
        {"a NUL inside", "a\0b"sv, u"a\0b"sv},
        {"two bytes", "höchstens", u"höchstens"},
        {"the last of two bytes", "\u07ff", u"\u07ff"},
        {"three bytes", "€ 5", u"€ 5"},
        {"the last before the surrogates", "\ud7ff", u"\ud7ff"},
        {"the first after the surrogates", "\ue000", u"\ue000"},
        {"the last of the basic plane", "\uffff", u"\uffff"},
        {"an emoji, a surrogate pair", "x\U0001F600y", u"x\U0001F600y"},
        {"the first beyond the basic plane", "\U00010000", u"\U00010000"},
        {"the last character", "\U0010FFFF", u"\U0010FFFF"},
    };
    for (const Case &c : cases) {
        CAPTURE(std::string_view(c.name));
        CHECK(Utf16(c.utf8) == c.utf16);
        CHECK(Utf8(c.utf16) == c.utf8);
    }
}

TEST_CASE("UTF-8 that is no character reads as U+FFFD, one for each byte that starts none")
{
    struct Case
    {
        const char *name;
        std::string_view utf8;
        std::u16string_view utf16;
    };
    const Case cases[] = {
        {"a continuation byte alone", "a\x80z", u"a\ufffdz"},
        {"a lead byte at the end", "a\xc3", u"a\ufffd"},
        {"a sequence cut short, then ASCII", "\xe2\x82z", u"\ufffd\ufffdz"},
        {"a lead byte that no sequence has", "\xff", u"\ufffd"},
        {"an overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
        {"an overlong in three bytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
        {"a surrogate written in UTF-8", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"a good character after a bad byte", "\x80\xc3\xb6", u"\ufffd\u00f6"},
    };
    for (const Case &c : cases) {
        CAPTURE(std::string_view(c.name));
        CHECK(Utf16(c.utf8) == c.utf16);
    }
}

TEST_CASE("a lone half of a surrogate pair reads as U+FFFD in UTF-8")
{
    struct Case
    {
        const char *name;
        std::u16string utf16;
        std::string_view utf8;
    };
    const Case cases[] = {
        {"a high half at the end", std::u16string(u"a") + char16_t(0xd83d), "a\ufffd"},
        {"a high half before a character", std::u16string {0xd83d, u'b'}, "\ufffdb"},
        {"a low half alone", std::u16string {u'a', 0xde00, u'b'}, "a\ufffdb"},
        {"a low half before its high half", std::u16string {0xde00, 0xd83d}, "\ufffd\ufffd"},
        {"two high halves, then a low one", std::u16string {0xd83d, 0xd83d, 0xde00},
         "\ufffd\U0001F600"},
    };
    for (const Case &c : cases) {
        CAPTURE(std::string_view(c.name));
        CHECK(Utf8(c.utf16) == c.utf8);
    }
}

TEST_CASE("AppendUtf8 writes each length of sequence")
{
    struct Case
    {
        char32_t c;
        std::string_view utf8;
    };
    const Case cases[] = {
        {U'A', "A"}, {0x7f, "\x7f"}, {0x80, "\u0080"}, {0x800, "\u0800"}, {0x10000, "\U00010000"},
    };
    for (const Case &c : cases) {
        CAPTURE(unsigned(c.c));
        std::string text = "x";
        AppendUtf8(text, c.c);
        CHECK(text == "x" + std::string(c.utf8));
    }
}
