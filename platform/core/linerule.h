#ifndef LINERULE_H
#define LINERULE_H

#include <cstddef>
#include <initializer_list>
#include <string_view>

// The text box's rule on lines, on text as the desktops hold it (UTF-16). A desktop lays a line
// (the text between two line breaks) out whole, again after every change to it, at a cost that
// grows faster than the line's length: so no edit by the user may leave a line longer than
// MaxLineLength characters, unless the lines it touched already held one at least as long (a
// longer line a program wrote can still be shortened).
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

} // namespace LineRule

#endif // LINERULE_H
