/*
 * Measures lines and adjusts ranges on UTF-16 text so that an edit can be judged before it is
 * made. The Overlong functions describe the text after an edit as a list of views, which
 * LongestLine reads as one text without building it, and Overlong compares the result with the
 * longest line before. The rest keeps surrogate pairs whole: SplitsPair finds a position inside a
 * pair, and WholeRange, WholeCharacters and CharacterAt move off it. TTypedUnits alone holds state
 * between calls.
 */
#include "linerule.h"

#include <algorithm>

namespace LineRule {

TSpan LinesAround(std::u16string_view text, std::size_t from, std::size_t to)
{
    from = std::min(from, text.size());
    // Clamped after from, so the bounds are in order; a to before from gives an empty range at
    // from.
    to = std::clamp(to, from, text.size());
    while (from > 0 && !EndsLine(text[from - 1]))
        --from;
    while (to < text.size() && !EndsLine(text[to]))
        ++to;
    return {from, to};
}

std::size_t LongestLine(std::initializer_list<std::u16string_view> pieces)
{
    std::size_t longest = 0;
    std::size_t current = 0;
    // The count runs on from piece to piece, so a line that crosses a seam is measured whole: "ab"
    // then "cd" gives 4.
    for (std::u16string_view piece : pieces) {
        for (char16_t c : piece) {
            if (EndsLine(c)) {
                longest = std::max(longest, current);
                current = 0;
            } else {
                ++current;
            }
        }
    }
    return std::max(longest, current);
}

std::size_t Overlong(std::size_t longestBefore, std::size_t longestAfter)
{
    // A line of 6000 may become 5999 or stay at 6000, which gives 0; growing to 6001 gives 6001.
    return longestAfter > MaxLineLength && longestAfter > longestBefore ? longestAfter : 0;
}

std::size_t OverlongAfterReplace(std::u16string_view lines, std::size_t from, std::size_t to,
                                 std::u16string_view text)
{
    return Overlong(LongestLine({lines}),
                    LongestLine({lines.substr(0, from), text, lines.substr(to)}));
}

std::size_t OverlongAfterMove(std::u16string_view lines, std::size_t from, std::size_t to,
                              std::size_t at, std::u16string_view text)
{
    // With at set to from, the first branch below puts the pieces back in their old order.
    if (at > from && at < to)
        at = from;
    // Position at counts in the text before the move. Moving [1, 3) of "abcdef" to 5 joins "a",
    // "de", "bc" and "f".
    const std::size_t after = at <= from
        ? LongestLine({lines.substr(0, at), text, lines.substr(at, from - at), lines.substr(to)})
        : LongestLine({lines.substr(0, from), lines.substr(to, at - to), text, lines.substr(at)});
    return Overlong(LongestLine({lines}), after);
}

std::size_t OverlongAfterChange(std::u16string_view before, std::u16string_view after)
{
    // What changed lies between the longest common start and the longest common end.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    std::size_t end = 0;
    // The limit keeps the common end from overlapping the common start: "aa" to "aaa" gives start
    // 2 and end 0, an insertion at 2.
    while (end < shorter - start
           && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    const TSpan linesBefore = LinesAround(before, start, before.size() - end);
    const TSpan linesAfter = LinesAround(after, start, after.size() - end);
    return Overlong(
        LongestLine({before.substr(linesBefore.From, linesBefore.To - linesBefore.From)}),
        LongestLine({after.substr(linesAfter.From, linesAfter.To - linesAfter.From)}));
}

bool SplitsPair(std::u16string_view lines, std::size_t position)
{
    return position > 0 && position < lines.size() && IsHighSurrogate(lines[position - 1])
        && IsLowSurrogate(lines[position]);
}

TSpan WholeRange(std::u16string_view lines, TSpan range)
{
    range.From = std::min(range.From, lines.size());
    range.To = std::clamp(range.To, range.From, lines.size());
    // A caret is settled first: widened at both ends like a range, it would take in the pair and
    // replace it.
    if (range.IsEmpty()) {
        if (SplitsPair(lines, range.From))
            range.From = range.To = range.From + 1;
        return range;
    }
    if (SplitsPair(lines, range.From))
        --range.From;
    if (SplitsPair(lines, range.To))
        ++range.To;
    return range;
}

TEdit WholeCharacters(std::u16string_view lines, TEdit edit)
{
    edit.Range = WholeRange(lines, edit.Range);

    std::u16string &text = edit.Text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
            text[i] = ReplacementCharacter;
    }
    return edit;
}

TSpan CharacterAt(std::u16string_view lines, std::size_t position, bool backward)
{
    position = std::min(position, lines.size());
    if (SplitsPair(lines, position))
        ++position;
    const auto pairAt = [&](std::size_t first) {
        return first + 1 < lines.size() && IsHighSurrogate(lines[first])
            && IsLowSurrogate(lines[first + 1]);
    };
    const auto lineBreakAt = [&](std::size_t first) { return lines.substr(first, 2) == u"\r\n"; };
    if (backward) {
        if (position == 0)
            return {0, 0};
        // A position between CR and LF is not moved, so Backspace there takes the CR alone.
        const bool two = position >= 2 && (pairAt(position - 2) || lineBreakAt(position - 2));
        return {position - (two ? 2 : 1), position};
    }
    if (position == lines.size())
        return {position, position};
    const bool two = pairAt(position) || lineBreakAt(position);
    return {position, position + (two ? 2 : 1)};
}

std::u16string TTypedUnits::Add(char16_t unit)
{
    std::u16string typed;
    // Zero means that nothing is held, as it is no high surrogate.
    if (m_high != 0) {
        if (IsLowSurrogate(unit)) {
            typed = {m_high, unit};
            m_high = 0;
            return typed;
        }
        // The held half is given up, and unit is still handled below: a high half followed by "a"
        // returns two units.
        typed += ReplacementCharacter;
        m_high = 0;
    }
    if (IsHighSurrogate(unit))
        m_high = unit;
    else
        typed += IsLowSurrogate(unit) ? ReplacementCharacter : unit;
    return typed;
}

} // namespace LineRule
