#include "headlessmemo.h"
#include "headlessform.h"
#include "unicode.h"

#include <algorithm>

HeadlessMemo::HeadlessMemo(TMemo &memo, HeadlessForm &form, const TControlLayout &layout)
    : HeadlessNative(form, layout), m_memo(memo)
{
    Form().Add(*this);
}

HeadlessMemo::~HeadlessMemo()
{
    Form().Remove(*this);
}

void HeadlessMemo::Append(const std::string &text)
{
    Replace({m_units.size(), m_units.size()}, Utf16(text), TMemoChange::Program);
}

std::string HeadlessMemo::Text() const
{
    return Utf8(m_units);
}

TMemoLines HeadlessMemo::Lines(std::size_t from, std::size_t to) const
{
    const LineRule::TSpan lines = LineRule::LinesAround(m_units, from, to);
    return {lines.From, m_units.substr(lines.From, lines.To - lines.From)};
}

void HeadlessMemo::Paint(std::uint32_t *pixels, int width, int height)
{
    // A text box's white field; its text is read from the box, not from its pixels.
    Fill(pixels, width, height, 0xffffffffu);
}

void HeadlessMemo::SetUnits(std::u16string text)
{
    const std::size_t removed = m_units.size();
    m_units = std::move(text);
    m_selection = {};
    m_memo.Changed(0, removed, m_units.size(), TMemoChange::Program);
}

void HeadlessMemo::Select(std::size_t anchor, std::size_t caret)
{
    m_selection = {std::min(anchor, m_units.size()), std::min(caret, m_units.size())};
}

void HeadlessMemo::Type(std::u16string_view units)
{
    for (const char16_t unit : units) {
        const std::u16string typed = m_memo.Typed(unit);
        if (!typed.empty())
            Make(TMemoDoor::Key, m_selection, typed);
    }
}

void HeadlessMemo::Erase(TMemoErase erase)
{
    Make(TMemoDoor::Key, m_selection, {}, erase);
}

std::u16string HeadlessMemo::Cut()
{
    const LineRule::TSpan whole = m_memo.WholeSelection(m_selection.From, m_selection.To);
    const std::u16string cut = m_units.substr(whole.From, whole.To - whole.From);
    return Make(TMemoDoor::Key, whole, {}) ? cut : std::u16string();
}

void HeadlessMemo::Paste(std::u16string_view clipboard)
{
    Make(TMemoDoor::Paste, m_selection, clipboard);
}

void HeadlessMemo::Commit(std::u16string_view text)
{
    Make(TMemoDoor::InputMethod, m_selection, text);
}

void HeadlessMemo::Drop(std::size_t at, std::u16string_view text)
{
    at = std::min(at, m_units.size());
    Make(TMemoDoor::Drop, {at, at}, text);
}

void HeadlessMemo::Write(std::size_t from, std::size_t to, std::u16string_view text)
{
    Make(TMemoDoor::AssistiveTool, {std::min(from, m_units.size()), std::min(to, m_units.size())},
         text);
}

bool HeadlessMemo::Make(TMemoDoor door, LineRule::TSpan selection, std::u16string_view text,
                        TMemoErase erase)
{
    const std::optional<TMemo::TDecision> answer
        = m_memo.Ask({door, selection, std::u16string(text), erase});
    if (!answer)
        return false;
    if (!answer->Remove.IsEmpty())
        Replace(answer->Remove, {}, TMemoChange::Judged);
    Replace(answer->Edit.Range, answer->Edit.Text, TMemoChange::Judged);
    const std::size_t caret = answer->Edit.Range.From + answer->Edit.Text.size();
    m_selection = {caret, caret};
    return true;
}

void HeadlessMemo::Replace(LineRule::TSpan range, std::u16string_view text, TMemoChange change)
{
    m_units.replace(range.From, range.To - range.From, text);
    m_memo.Changed(range.From, range.To - range.From, text.size(), change);
}
