#include "tmemo.h"
#include "tform.h"
#include "ttext.h"
#include "twidgetset.h"

#include <algorithm>

namespace {

// Where the watch reports; none in the released program.
std::function<void(const std::string &)> &WatchReport()
{
    static std::function<void(const std::string &)> report;
    return report;
}

// A lone half of a surrogate pair within text[from, to), or at its edges.
bool HasLoneHalf(std::u16string_view text, std::size_t from, std::size_t to)
{
    from = from > 0 ? from - 1 : 0;
    to = std::min(text.size(), to + 1);
    for (std::size_t i = from; i < to; ++i) {
        if (LineRule::IsHighSurrogate(text[i])
            && (i + 1 >= text.size() || !LineRule::IsLowSurrogate(text[i + 1])))
            return true;
        if (LineRule::IsLowSurrogate(text[i])
            && (i == 0 || !LineRule::IsHighSurrogate(text[i - 1])))
            return true;
    }
    return false;
}

} // namespace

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

TMemo::TDecision TMemo::Judge(const TRequest &request) const
{
    const LineRule::TSpan selection = request.Selection;
    switch (request.Door) {
    case TMemoDoor::Drop:
    case TMemoDoor::Move: {
        const TDropDecision drop = Drop(selection.To, request.Text, request.Carried);
        TDecision decision = drop.Insert;
        decision.Remove = drop.Remove;
        // The insertion, in the text after the moved text is taken away.
        const std::size_t removed = drop.Remove.To - drop.Remove.From;
        if (!drop.Remove.IsEmpty() && decision.Edit.Range.From >= drop.Remove.To) {
            decision.Edit.Range.From -= removed;
            decision.Edit.Range.To -= removed;
        }
        return decision;
    }
    case TMemoDoor::DragOut:
        if (request.Carried)
            return TakeCarried(*request.Carried);
        break;
    default:
        break;
    }
    if (request.Erase != TMemoErase::Selection)
        return Delete(request.Door, selection.From, selection.To,
                      request.Erase == TMemoErase::Backward);
    return Replace(request.Door, selection.From, selection.To, request.Text);
}

std::optional<TMemo::TDecision> TMemo::Ask(const TRequest &request)
{
    TDecision decision = Judge(request);
    if (!decision.Allowed()) {
        Refuse(decision);
        return std::nullopt;
    }
    if (WatchReport()) {
        // What the edit may leave: a line as long as the longest it touches already holds.
        const LineRule::TSpan range = decision.Edit.Range;
        const TMemoLines lines = m_handle->Lines(range.From, range.To);
        m_allowedLine = std::max(MaxLineLength, LineRule::LongestLine({lines.Text}));
    }
    return decision;
}

bool TMemo::AskStep(const TStep &step)
{
    const TDecision decision = UndoStep(step);
    if (!decision.Allowed())
        Refuse(decision);
    return decision.Allowed();
}

void TMemo::Refuse(const TDecision &decision)
{
    m_widgetSet.Beep();
    if (decision.Verdict != TMemoVerdict::RefuseWithMessage)
        return;
    if (!m_notice)
        m_notice = m_widgetSet.CreateNotice(Owner().Handle());
    m_notice->Show(RefusalMessage(decision.Overlong));
}

void TMemo::SetWatch(std::function<void(const std::string &)> report)
{
    WatchReport() = std::move(report);
}

void TMemo::Changed(std::size_t from, std::size_t removed, std::size_t added, TMemoChange change)
{
    const auto &report = WatchReport();
    if (!report || change == TMemoChange::Program)
        return;
    const TMemoLines lines = m_handle->Lines(from, from + added);
    const std::size_t longest = LineRule::LongestLine({lines.Text});
    // A change that removes as many units as it adds, unjudged, is most often no change of the
    // text at all (an input method's composition shown, a format): it grows no line.
    const std::size_t allowed = change == TMemoChange::Judged ? m_allowedLine
        : removed == added                                    ? longest
                                                              : MaxLineLength;
    const bool lone = HasLoneHalf(lines.Text, from - lines.Start, from - lines.Start + added);
    std::string what;
    if (change == TMemoChange::Unjudged && removed != added)
        what = "a change the box did not judge";
    if (longest > allowed)
        what += (what.empty() ? "" : ", ") + std::string("a line of ") + std::to_string(longest)
            + " characters";
    if (lone)
        what += (what.empty() ? "" : ", ") + std::string("half a character");
    if (what.empty())
        return;
    report(Name + ": " + what + " (" + std::to_string(removed) + " units removed and "
           + std::to_string(added) + " added at " + std::to_string(from) + ", "
           + (change == TMemoChange::Judged ? "judged" : "not judged") + ")");
}

TMemoVerdict TMemo::Refusal(TMemoDoor door)
{
    // Decided once here; twidgetset.h says why.
    switch (door) {
    case TMemoDoor::Key:
    case TMemoDoor::InputMethod:
    case TMemoDoor::DragOut:
        return TMemoVerdict::RefuseQuietly;
    // A door added later is refused with a message unless it is listed above.
    default:
        return TMemoVerdict::RefuseWithMessage;
    }
}

LineRule::TSpan TMemo::WholeSelection(std::size_t from, std::size_t to) const
{
    // The ends may come in either order; positions are unsigned, so a reversed range would wrap
    // when subtracted.
    if (from > to)
        std::swap(from, to);
    // A pair around either end lies within a unit of it.
    const TMemoLines lines = m_handle->Lines(from, to);
    // With lines starting at 40 and a surrogate pair at 44 and 45, the selection 43 to 45 becomes
    // {3, 5}, is widened to {3, 6} and returns as 43 to 46.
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
    // With a selection the direction does not matter; below this point from equals to.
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
    // Whole characters come first, so that the length is measured on the edit that will really be
    // made.
    LineRule::TEdit edit
        = LineRule::WholeCharacters(lines.Text, {{from - start, to - start}, std::u16string(text)});
    const std::size_t overlong
        = LineRule::OverlongAfterReplace(lines.Text, edit.Range.From, edit.Range.To, edit.Text);
    // Only now back to positions in the full text: the measuring above needs offsets into the
    // lines.
    edit.Range = {edit.Range.From + start, edit.Range.To + start};
    return {std::move(edit), overlong, overlong > 0 ? Refusal(door) : TMemoVerdict::Make};
}

TMemo::TDropDecision TMemo::Drop(std::size_t at, std::u16string_view text,
                                 const TCarried *carried) const
{
    // With nothing to move, or carried text that has changed, the drop is an insertion of text
    // alone and Remove stays empty.
    if (!carried || carried->Range.IsEmpty() || !StillThere(*carried))
        return {Replace(TMemoDoor::Drop, at, at, text), {}};
    // The move: the carried text, whole as the drag took it, goes to the drop point; dropped
    // inside itself it stays where it is.
    const LineRule::TSpan from = carried->Range;
    at = WholeSelection(at, at).From;
    // With 10 to 20 carried, a drop at 15 becomes one at 10; drops at 10 or 20 need no change.
    if (at > from.From && at < from.To)
        at = from.From;
    // The lines must span both places, since the move changes lines where the text leaves and
    // where it lands.
    const TMemoLines lines = m_handle->Lines(std::min(from.From, at), std::max(from.To, at));
    const std::size_t start = lines.Start;
    const std::size_t overlong = LineRule::OverlongAfterMove(
        lines.Text, from.From - start, from.To - start, at - start, carried->Text);
    TDecision insert {{{at, at}, carried->Text},
                      overlong,
                      overlong > 0 ? Refusal(TMemoDoor::Move) : TMemoVerdict::Make};
    // The range to remove is filled in even when the move is refused, so the verdict has to be
    // checked before anything is taken away.
    return {std::move(insert), from};
}

bool TMemo::StillThere(const TCarried &carried) const
{
    const LineRule::TSpan range = carried.Range;
    const TMemoLines lines = m_handle->Lines(range.From, range.To);
    const std::u16string_view view = lines.Text;
    // The first test keeps the subtraction from wrapping, and the second keeps the range inside
    // the text: 10 to 20 fails if only 15 units are left in lines starting at 0.
    if (range.From < lines.Start || range.To - lines.Start > view.size())
        return false;
    const LineRule::TSpan inLines {range.From - lines.Start, range.To - lines.Start};
    // Equal text is not enough: the ends must also still fall between whole characters.
    return view.substr(inLines.From, inLines.To - inLines.From) == carried.Text
        && LineRule::WholeRange(view, inLines) == inLines;
}

TMemo::TDecision TMemo::TakeCarried(const TCarried &carried) const
{
    const LineRule::TSpan range = carried.Range;
    // Refused because the text changed, not for its length, hence the 0; this door is quiet, so no
    // message needs a length.
    if (!StillThere(carried))
        return {{{range.From, range.From}, {}}, 0, Refusal(TMemoDoor::DragOut)};
    // Taking text away can still be refused, as removing a line break joins two lines.
    return Decide(TMemoDoor::DragOut, m_handle->Lines(range.From, range.To), range.From, range.To,
                  {});
}

TMemo::TDecision TMemo::UndoStep(const TStep &step)
{
    const std::size_t overlong = OverlongAfterChange(step.Before, step.After);
    // The edit stays empty, as a step is judged only by the lines before and after it.
    return {{}, overlong, overlong > 0 ? Refusal(TMemoDoor::Undo) : TMemoVerdict::Make};
}

std::size_t TMemo::OverlongAfterChange(std::u16string_view before, std::u16string_view after)
{
    return LineRule::OverlongAfterChange(before, after);
}

std::u16string TMemo::Typed(char16_t unit)
{
    // Keeps state between calls, so each typed unit must be passed once and in order.
    return m_typedUnits.Add(unit);
}

TMemo::TMenuRefusals TMemo::RefusedMenuEntries(std::size_t from, std::size_t to,
                                               const TRequest *undo, const TRequest *redo) const
{
    TMenuRefusals refusals = RefusedMenuEntries(from, to, static_cast<const TStep *>(nullptr),
                                                static_cast<const TStep *>(nullptr));
    refusals.Undo = undo && !Judge(*undo).Allowed();
    refusals.Redo = redo && !Judge(*redo).Allowed();
    return refusals;
}

TMemo::TMenuRefusals TMemo::RefusedMenuEntries(std::size_t from, std::size_t to, const TStep *undo,
                                               const TStep *redo) const
{
    TMenuRefusals refusals;
    // Without a selection, Cut and Delete are not reported as refused.
    if (from != to)
        refusals.Cut = refusals.Delete = !Replace(TMemoDoor::ContextMenu, from, to, {}).Allowed();
    // One control character, a single UTF-16 unit, is tried as the sample for this entry.
    refusals.TypeCharacter = !Replace(TMemoDoor::ContextMenu, from, to, u"\u200e").Allowed();
    // A null step means there is none to take, which does not count as refused.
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
