#include "tmemo.h"
#include "tform.h"
#include "ttext.h"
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

TMemoVerdict TMemo::Refusal(TMemoDoor door)
{
    // Decided once here; twidgetset.h says why.
    switch (door) {
    case TMemoDoor::Key:
    case TMemoDoor::InputMethod:
    case TMemoDoor::DragOut:
        return TMemoVerdict::RefuseQuietly;
    default:
        return TMemoVerdict::RefuseWithMessage;
    }
}

LineRule::TSpan TMemo::WholeSelection(std::size_t from, std::size_t to) const
{
    if (from > to)
        std::swap(from, to);
    // A pair around either end lies within a unit of it.
    const TMemoLines lines = m_handle->Lines(from, to);
    const LineRule::TSpan whole
        = LineRule::WholeRange(lines.Text, {from - lines.Start, to - lines.Start});
    return {whole.From + lines.Start, whole.To + lines.Start};
}

TMemo::TDecision TMemo::Replace(TMemoDoor door, std::size_t from, std::size_t to,
                                std::u16string_view text) const
{
    if (from > to)
        std::swap(from, to);
    return Decide(door, m_handle->Lines(from, to), from, to, text);
}

TMemo::TDecision TMemo::Delete(TMemoDoor door, std::size_t from, std::size_t to,
                               bool backward) const
{
    if (from != to)
        return Replace(door, from, to, {});
    // The lines on both sides of a line break (CR LF) that ends or starts at from, or after the
    // surrogate pair from stands in.
    const TMemoLines lines = m_handle->Lines(from >= 2 ? from - 2 : 0, from + 3);
    const LineRule::TSpan character
        = LineRule::CharacterAt(lines.Text, from - lines.Start, backward);
    return Decide(door, lines, character.From + lines.Start, character.To + lines.Start, {});
}

TMemo::TDecision TMemo::Decide(TMemoDoor door, const TMemoLines &lines, std::size_t from,
                               std::size_t to, std::u16string_view text)
{
    const std::size_t start = lines.Start;
    LineRule::TEdit edit
        = LineRule::WholeCharacters(lines.Text, {{from - start, to - start}, std::u16string(text)});
    const std::size_t overlong
        = LineRule::OverlongAfterReplace(lines.Text, edit.Range.From, edit.Range.To, edit.Text);
    edit.Range = {edit.Range.From + start, edit.Range.To + start};
    return {std::move(edit), overlong, overlong > 0 ? Refusal(door) : TMemoVerdict::Make};
}

TMemo::TDropDecision TMemo::Drop(std::size_t at, std::u16string_view text,
                                 const TCarried *carried) const
{
    if (!carried || carried->Range.IsEmpty() || !StillThere(*carried))
        return {Replace(TMemoDoor::Drop, at, at, text), {}};
    // The move: the carried text, whole as the drag took it, goes to the drop point; dropped
    // inside itself it stays where it is.
    const LineRule::TSpan from = carried->Range;
    at = WholeSelection(at, at).From;
    if (at > from.From && at < from.To)
        at = from.From;
    const TMemoLines lines = m_handle->Lines(std::min(from.From, at), std::max(from.To, at));
    const std::size_t start = lines.Start;
    const std::size_t overlong = LineRule::OverlongAfterMove(
        lines.Text, from.From - start, from.To - start, at - start, carried->Text);
    TDecision insert {{{at, at}, carried->Text},
                      overlong,
                      overlong > 0 ? Refusal(TMemoDoor::Move) : TMemoVerdict::Make};
    return {std::move(insert), from};
}

bool TMemo::StillThere(const TCarried &carried) const
{
    const LineRule::TSpan range = carried.Range;
    const TMemoLines lines = m_handle->Lines(range.From, range.To);
    const std::u16string_view view = lines.Text;
    if (range.From < lines.Start || range.To - lines.Start > view.size())
        return false;
    const LineRule::TSpan inLines {range.From - lines.Start, range.To - lines.Start};
    return view.substr(inLines.From, inLines.To - inLines.From) == carried.Text
        && LineRule::WholeRange(view, inLines) == inLines;
}

TMemo::TDecision TMemo::TakeCarried(const TCarried &carried) const
{
    const LineRule::TSpan range = carried.Range;
    if (!StillThere(carried))
        return {{{range.From, range.From}, {}}, 0, Refusal(TMemoDoor::DragOut)};
    return Decide(TMemoDoor::DragOut, m_handle->Lines(range.From, range.To), range.From, range.To,
                  {});
}

TMemo::TDecision TMemo::UndoStep(const TStep &step)
{
    const std::size_t overlong = OverlongAfterChange(step.Before, step.After);
    return {{}, overlong, overlong > 0 ? Refusal(TMemoDoor::Undo) : TMemoVerdict::Make};
}

std::size_t TMemo::OverlongAfterChange(std::u16string_view before, std::u16string_view after)
{
    return LineRule::OverlongAfterChange(before, after);
}

std::u16string TMemo::Typed(char16_t unit)
{
    return m_typedUnits.Add(unit);
}

TMemo::TMenuRefusals TMemo::RefusedMenuEntries(std::size_t from, std::size_t to, const TStep *undo,
                                               const TStep *redo) const
{
    TMenuRefusals refusals;
    if (from != to)
        refusals.Cut = refusals.Delete = !Replace(TMemoDoor::ContextMenu, from, to, {}).Allowed();
    refusals.TypeCharacter = !Replace(TMemoDoor::ContextMenu, from, to, u"\u200e").Allowed();
    refusals.Undo = undo && !UndoStep(*undo).Allowed();
    refusals.Redo = redo && !UndoStep(*redo).Allowed();
    return refusals;
}

std::string TMemo::RefusalMessage(std::size_t overlong) const
{
    return FillText(m_widgetSet.Text(TText::MemoRefusal),
                    {m_widgetSet.FormatCount(MaxLineLength), m_widgetSet.FormatCount(overlong)});
}

TWSControl &TMemo::Handle() const
{
    return *m_handle;
}
