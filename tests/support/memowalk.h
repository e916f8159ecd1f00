#ifndef MEMOWALK_H
#define MEMOWALK_H

// What a seeded walk through a text box's doors checks after every step, on any widget set: the
// box's line rule and whole characters, and that undo takes back exactly the last edit. Plain
// C++, on the box's text as UTF-16.

#include "linerule.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace MemoWalk {

// The walk's seed and length: VORLIX_WALK_SEED replays a walk, VORLIX_WALK_STEPS lengthens it
// (say 100000).
inline unsigned Seed()
{
    if (const char *seed = std::getenv("VORLIX_WALK_SEED"))
        return unsigned(std::strtoul(seed, nullptr, 10));
    return std::random_device()();
}

inline int Steps(int usual)
{
    if (const char *steps = std::getenv("VORLIX_WALK_STEPS"))
        return std::atoi(steps);
    return usual;
}

inline std::size_t LongestLine(std::u16string_view text)
{
    return LineRule::LongestLine({text});
}

// Where text holds half a surrogate pair, or npos.
inline std::size_t LoneHalf(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LineRule::IsHighSurrogate(text[i])) {
            if (i + 1 >= text.size() || !LineRule::IsLowSurrogate(text[i + 1]))
                return i;
            ++i;
        } else if (LineRule::IsLowSurrogate(text[i])) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

inline bool HasLoneHalf(std::u16string_view text)
{
    return LoneHalf(text) != std::u16string_view::npos;
}

// What is wrong with a step that took the box from before to after; empty where nothing is.
inline std::string Wrong(std::u16string_view before, std::u16string_view after)
{
    const std::size_t longest = LongestLine(after);
    if (longest > LineRule::MaxLineLength && longest > LongestLine(before))
        return "a line of " + std::to_string(longest) + " characters that was not there before";
    if (HasLoneHalf(after))
        return "half a character in the box";
    return {};
}

// Whether to holds a line over the rule that from does not hold as it is: an edit that makes it
// may be refused (the rule looks at the lines an edit touches, the walk at all of them).
inline bool HasNewLongLine(std::u16string_view from, std::u16string_view to)
{
    const auto longLines = [](std::u16string_view text) {
        std::vector<std::u16string_view> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || LineRule::EndsLine(text[i])) {
                if (i - start > LineRule::MaxLineLength)
                    lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        return lines;
    };
    const std::vector<std::u16string_view> before = longLines(from);
    for (const std::u16string_view line : longLines(to)) {
        if (std::find(before.begin(), before.end(), line) == before.end())
            return true;
    }
    return false;
}

// Undo as the walk expects it: the texts one undo may bring back after the edits since the last
// undo or redo. A run of typing may be one step (typed characters join the step before them), so
// its every start counts.
class UndoModel
{
public:
    // An edit took the box from before; typing where it only typed characters.
    void Edited(const std::u16string &before, bool typing)
    {
        if (!typing || !m_typing)
            m_targets.clear();
        m_targets.push_back(before);
        m_typing = typing;
        m_known = true;
    }
    // Undo or redo was taken: what the next one brings back is not followed further.
    void Stepped()
    {
        m_known = false;
        m_targets.clear();
        m_typing = false;
    }
    // A program wrote, or the history was emptied.
    void Forget() { Stepped(); }

    // What is wrong with an undo that took the box from before to after; empty where nothing is.
    // The undo may be refused where it would bring back a line over the rule.
    std::string WrongUndo(const std::u16string &before, const std::u16string &after) const
    {
        if (!m_known)
            return {};
        for (const std::u16string &target : m_targets) {
            if (after == target)
                return {};
        }
        if (after == before) {
            for (const std::u16string &target : m_targets) {
                if (HasNewLongLine(before, target))
                    return {};
            }
            return "undo changed nothing, though the last edit fits the history";
        }
        return "undo did not bring back the text before the last edit ("
            + std::to_string(after.size()) + " units, the edit's text before it "
            + std::to_string(m_targets.back().size()) + ")";
    }

private:
    std::vector<std::u16string> m_targets;
    bool m_typing = false;
    bool m_known = false;
};

} // namespace MemoWalk

#endif // MEMOWALK_H
