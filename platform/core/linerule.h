#ifndef LINERULE_H
#define LINERULE_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// The text box's rule on lines, on text as the desktops hold it (UTF-16): no edit by the user
// leaves a line longer than MaxLineLength characters, unless the lines it touched already held
// one at least as long, and no edit leaves half a character. See docs/text-box.md.
//
// Each check takes the whole lines an edit touches, as they are before it, and positions in them.
namespace LineRule {

// Measured: a keystroke, shown, in a line this long without spaces costs 2.5 to 5 ms; at 20,000
// characters 19 ms, at a million half a second.
constexpr std::size_t MaxLineLength = 5000;

// Line feed, carriage return and the paragraph separator end a line; the line separator (U+2028)
// breaks only the display.
constexpr bool EndsLine(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2029';
}

constexpr bool IsHighSurrogate(char16_t c)
{
    return c >= 0xd800 && c <= 0xdbff;
}

constexpr bool IsLowSurrogate(char16_t c)
{
    return c >= 0xdc00 && c <= 0xdfff;
}

// What a lone half of a surrogate pair becomes.
constexpr char16_t ReplacementCharacter = u'\ufffd';

// A range of positions, [From, To).
struct TSpan
{
    std::size_t From = 0;
    std::size_t To = 0;

    bool IsEmpty() const { return From == To; }
    friend bool operator==(const TSpan &, const TSpan &) = default;
};

// One edit: the text in Range replaced by Text.
struct TEdit
{
    TSpan Range;
    std::u16string Text;

    friend bool operator==(const TEdit &, const TEdit &) = default;
};

// The whole lines of text that hold the positions from to to.
TSpan LinesAround(std::u16string_view text, std::size_t from, std::size_t to);

// The longest line of the text that these pieces make in turn.
std::size_t LongestLine(std::initializer_list<std::u16string_view> pieces);

// The length of the over-long line an edit would leave, or 0 where it may be made.
std::size_t Overlong(std::size_t longestBefore, std::size_t longestAfter);

// Replacing lines[from, to) by text.
std::size_t OverlongAfterReplace(std::u16string_view lines, std::size_t from, std::size_t to,
                                 std::u16string_view text);

// Moving lines[from, to), whose text is text, to position at of lines (a drop inside what moves
// puts it back where it was).
std::size_t OverlongAfterMove(std::u16string_view lines, std::size_t from, std::size_t to,
                              std::size_t at, std::u16string_view text);

// A change known only by its result, such as a step of undo: before and after are the text (or
// the same whole lines of it) before and after the change.
std::size_t OverlongAfterChange(std::u16string_view before, std::u16string_view after);

// Whether position stands between the two halves of a surrogate pair of lines.
bool SplitsPair(std::u16string_view lines, std::size_t position);

// A range of lines on whole characters: a range that starts or ends inside a surrogate pair takes
// the whole pair; an empty one (a caret) inside a pair stands after it, so that what goes in there
// goes beside the pair and never replaces it.
TSpan WholeRange(std::u16string_view lines, TSpan range);

// The edit as it is made: its range on whole characters (WholeRange), with each lone half in its
// text made the replacement character.
TEdit WholeCharacters(std::u16string_view lines, TEdit edit);

// What Backspace (backward) or Delete takes at position of lines: the character before or after
// it, a surrogate pair or a line break (CR LF) whole; empty at either end. A position inside a
// pair counts as the one after it.
TSpan CharacterAt(std::u16string_view lines, std::size_t position, bool backward);

// Characters typed one UTF-16 unit at a time, as Windows sends a character outside the basic
// plane: a pair's first half is held until the second arrives, and the two go in as one character.
class TTypedUnits
{
public:
    // The character that unit completes, or none while it waits for its second half. A half
    // without its partner becomes the replacement character.
    std::u16string Add(char16_t unit);

private:
    char16_t m_high = 0;
};

} // namespace LineRule

#endif // LINERULE_H
