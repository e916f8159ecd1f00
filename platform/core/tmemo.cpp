#include "tmemo.h"
#include "tform.h"
#include "twidgetset.h"

#include <algorithm>

TMemo::TMemo(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet)
    : TControl(owner, layout),
      m_widgetSet(widgetSet),
      m_handle(widgetSet.CreateMemo(*this, owner.Handle(), layout))
{
}

TMemo::~TMemo() = default;

void TMemo::Append(const std::string &text)
{
    m_handle->Append(text);
}

std::string TMemo::Text() const
{
    return m_handle->Text();
}

TMemo::TDecision TMemo::Replace(std::size_t from, std::size_t to, std::u16string_view text) const
{
    if (from > to)
        std::swap(from, to);
    return Decide(m_handle->Lines(from, to), from, to, text);
}

TMemo::TDecision TMemo::Delete(std::size_t from, std::size_t to, bool backward) const
{
    if (from != to)
        return Replace(from, to, {});
    // The lines on both sides of a line break (CR LF) that ends or starts at from.
    const TMemoLines lines = m_handle->Lines(from >= 2 ? from - 2 : 0, from + 2);
    const LineRule::TSpan character
        = LineRule::CharacterAt(lines.Text, from - lines.Start, backward);
    return Decide(lines, character.From + lines.Start, character.To + lines.Start, {});
}

TMemo::TDecision TMemo::Decide(const TMemoLines &lines, std::size_t from, std::size_t to,
                               std::u16string_view text)
{
    const std::size_t start = lines.Start;
    LineRule::TEdit edit
        = LineRule::WholeCharacters(lines.Text, {{from - start, to - start}, std::u16string(text)});
    const std::size_t overlong
        = LineRule::OverlongAfterReplace(lines.Text, edit.Range.From, edit.Range.To, edit.Text);
    edit.Range = {edit.Range.From + start, edit.Range.To + start};
    return {std::move(edit), overlong};
}

std::size_t TMemo::OverlongAfterMove(std::size_t from, std::size_t to, std::size_t at) const
{
    if (from > to)
        std::swap(from, to);
    const TMemoLines lines = m_handle->Lines(std::min(from, at), std::max(to, at));
    const std::size_t start = lines.Start;
    const std::u16string_view view = lines.Text;
    return LineRule::OverlongAfterMove(view, from - start, to - start, at - start,
                                       view.substr(from - start, to - from));
}

std::size_t TMemo::OverlongAfterChange(std::u16string_view before, std::u16string_view after)
{
    return LineRule::OverlongAfterChange(before, after);
}

std::u16string TMemo::Typed(char16_t unit)
{
    return m_typedUnits.Add(unit);
}

TMemo::TMenuRefusals TMemo::RefusedMenuEntries(std::size_t from, std::size_t to) const
{
    TMenuRefusals refusals;
    if (from != to)
        refusals.Cut = refusals.Delete = !Replace(from, to, {}).Allowed();
    refusals.TypeCharacter = !Replace(from, to, u"\u200e").Allowed();
    return refusals;
}

std::string TMemo::RefusalMessage(std::size_t overlong) const
{
    return "Lines in this box hold at most " + m_widgetSet.FormatCount(MaxLineLength)
        + " characters; this would make one of " + m_widgetSet.FormatCount(overlong)
        + ". Nothing was changed.";
}

TWSControl &TMemo::Handle() const
{
    return *m_handle;
}
