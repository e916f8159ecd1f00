#include "linerule.h"

#include <doctest/doctest.h>

#include <string>

using namespace LineRule;

namespace {

std::u16string Line(std::size_t length, char16_t c = u'a')
{
    return std::u16string(length, c);
}

} // namespace

TEST_CASE("the longest line counts every kind of line end, across pieces")
{
    CHECK(LongestLine({}) == 0);
    CHECK(LongestLine({u"abc"}) == 3);
    CHECK(LongestLine({u"ab\ncdef\rg"}) == 4);
    CHECK(LongestLine({u"ab\u2029cde"}) == 3);
    // A line separator breaks only the display.
    CHECK(LongestLine({u"ab\u2028cd"}) == 5);
    // A line runs on from one piece into the next.
    CHECK(LongestLine({u"x\nab", u"cd", u"ef\ny"}) == 6);
}

TEST_CASE("replacing text")
{
    const std::size_t limit = MaxLineLength;
    struct Case
    {
        const char *name;
        std::u16string lines;
        std::size_t from, to;
        std::u16string text;
        std::size_t overlong;
    };
    const std::u16string twoLines = Line(3000) + u"\n" + Line(3000, u'b');
    const Case cases[] = {
        {"typing up to the limit", Line(limit - 1), limit - 1, limit - 1, u"x", 0},
        {"typing past the limit", Line(limit), limit, limit, u"x", limit + 1},
        {"a character outside the basic plane", Line(limit - 1), 0, 0, u"\U0001F600", limit + 1},
        {"a line break splits", Line(limit), 10, 10, u"\n", 0},
        {"joining two lines", twoLines, 3000, 3001, u"", 6000},
        {"pasted lines, the first joining the line before", Line(3000), 3000, 3000,
         Line(2001) + u"\nnew", limit + 1},
        {"pasted lines, the last joining the line after", Line(3000), 0, 0, u"new\n" + Line(2001),
         limit + 1},
        {"pasted lines, each short", Line(3000), 3000, 3000, u"\nx\ny\n", 0},
        {"shortening a longer line a program wrote", Line(limit + 1000), 0, 1, u"", 0},
        {"keeping a longer line a program wrote as long", Line(limit + 1000), 0, 1, u"x", 0},
        {"lengthening a longer line a program wrote", Line(limit + 1000), 0, 0, u"x", limit + 1001},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK(OverlongAfterReplace(c.lines, c.from, c.to, c.text) == c.overlong);
    }
}

TEST_CASE("moving text checks the removal and the insertion together")
{
    // A line of 4,980 and one of 60 below it.
    const std::u16string lines = Line(4980) + u"\n" + Line(60, u'b');
    const std::size_t second = 4981;
    // Thirty characters of the second line into the first: a line of 5,010.
    CHECK(OverlongAfterMove(lines, second + 10, second + 40, 100, Line(30, u'b')) == 5010);
    // Twenty of them: a line of exactly 5,000.
    CHECK(OverlongAfterMove(lines, second + 10, second + 30, 100, Line(20, u'b')) == 0);
    // Within the second line.
    CHECK(OverlongAfterMove(lines, second + 10, second + 40, second + 50, Line(30, u'b')) == 0);
    // Dropped inside what moves: nothing changes.
    CHECK(OverlongAfterMove(lines, second + 10, second + 40, second + 20, Line(30, u'b')) == 0);

    // "X" and the line break after a line of 4,990 that ends with it, moved into the short line
    // below: the long line and the short one join.
    const std::u16string withBreak = Line(4989) + u"X\n" + Line(20, u'b') + u"\n" + Line(5, u'c');
    const std::size_t x = 4989;
    CHECK(OverlongAfterMove(withBreak, x, x + 2, x + 2 + 21 + 2, u"X\n") == 4989 + 20);
    // The same from a line short enough.
    const std::u16string shortLines = u"aaX\nbbbb\ncc";
    CHECK(OverlongAfterMove(shortLines, 2, 4, 10, u"X\n") == 0);
}

TEST_CASE("positions inside a surrogate pair are made whole")
{
    const std::u16string smile = u"\U0001F600";
    // "x😀y": the pair at 1 and 2.
    const std::u16string text = u"x" + smile + u"y";
    struct Case
    {
        const char *name;
        TSpan range;
        TSpan whole;
        // What Backspace and Delete take with the caret at range.From.
        TSpan backspace, del;
    };
    const Case cases[] = {
        {"before the pair", {1, 1}, {1, 1}, {0, 1}, {1, 3}},
        {"inside the pair: after it, never over it", {2, 2}, {3, 3}, {1, 3}, {3, 4}},
        {"after the pair", {3, 3}, {3, 3}, {1, 3}, {3, 4}},
        {"a range ending inside the pair", {0, 2}, {0, 3}, {0, 0}, {0, 1}},
        {"a range starting inside the pair", {2, 4}, {1, 4}, {1, 3}, {3, 4}},
        {"beyond the text", {9, 9}, {4, 4}, {3, 4}, {4, 4}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK(WholeRange(text, c.range) == c.whole);
        CHECK(WholeCharacters(text, {c.range, u"b"}).Range == c.whole);
        if (c.range.IsEmpty()) {
            CHECK(CharacterAt(text, c.range.From, true) == c.backspace);
            CHECK(CharacterAt(text, c.range.From, false) == c.del);
        }
    }
}
