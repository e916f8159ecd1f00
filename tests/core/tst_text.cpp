#include "ttext.h"

#include <doctest/doctest.h>

#include <initializer_list>
#include <string_view>

TEST_CASE("FillText puts the values in where the text names them")
{
    struct Case
    {
        const char *name;
        std::string_view pattern;
        std::initializer_list<std::string_view> values;
        std::string_view filled;
    };
    const Case cases[] = {
        {"in order", "at most %1, one of %2.", {"5.000", "5.001"}, "at most 5.000, one of 5.001."},
        // A language may need its values the other way round.
        {"the other way round",
         "%2 is more than %1",
         {"5,000", "5,001"},
         "5,001 is more than 5,000"},
        {"one value twice", "%1 and %1", {"a"}, "a and a"},
        {"a value that looks like a placeholder stays as given", "%1 %2", {"%2", "b"}, "%2 b"},
        {"a percent sign", "100%% of %1", {"x"}, "100% of x"},
        {"a number with no value stays", "%1 %3", {"a", "b"}, "a %3"},
        {"a % before no number", "50 % and %", {}, "50 % and %"},
        {"%0 is no placeholder", "%0", {"a"}, "%0"},
        {"UTF-8 around", "höchstens %1 Zeichen", {"5.000"}, "höchstens 5.000 Zeichen"},
    };
    for (const Case &c : cases) {
        CAPTURE(std::string_view(c.name));
        CHECK(FillText(c.pattern, c.values) == c.filled);
    }
}

TEST_CASE("every text has its English words, which translators translate")
{
    for (const TText text : AllTexts) {
        CAPTURE(unsigned(text));
        CHECK(!EnglishText(text).empty());
    }
}
