#include "linerule.h"

#include <algorithm>

namespace LineRule {

std::size_t LongestLine(std::initializer_list<std::u16string_view> pieces)
{
    std::size_t longest = 0;
    std::size_t current = 0;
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
    if (at > from && at < to)
        at = from;
    const std::size_t after = at <= from
        ? LongestLine({lines.substr(0, at), text, lines.substr(at, from - at), lines.substr(to)})
        : LongestLine({lines.substr(0, from), lines.substr(to, at - to), text, lines.substr(at)});
    return Overlong(LongestLine({lines}), after);
}

} // namespace LineRule
