// The headless widget set's runner: what the rows look at, read from its windows in memory.

#include "desktopprobe.h"
#include "headlesscontrol.h"
#include "headlessform.h"
#include "headlessmemo.h"
#include "headlesswidgetset.h"
#include "tapplication.h"
#include "tlabel.h"
#include "tmemo.h"

namespace {

HeadlessForm &Window(const TForm &form)
{
    return static_cast<HeadlessForm &>(form.Handle());
}

} // namespace

TRect DesktopProbe::Placement(const TForm &form)
{
    return Window(form).Bounds();
}

bool DesktopProbe::IsActive(const TForm &form)
{
    // Compares addresses: the form is active when the widget set's active form is the very object
    // behind it.
    return static_cast<HeadlessWidgetSet &>(Application->WidgetSet()).ActiveForm() == &Window(form);
}

// The dynamic_casts cross between the core's interface and the headless class. The reference cast
// throws std::bad_cast for a control that is not headless, while the pointer cast turns an empty
// focus into nullptr, as the contract asks.
TWSControl *DesktopProbe::TabFrom(TWSControl &control)
{
    auto &native = dynamic_cast<HeadlessControl &>(control);
    native.Form().SetFocus(&native);
    native.Form().PressTab();
    return dynamic_cast<TWSControl *>(native.Form().Focus());
}

std::string DesktopProbe::LabelText(const TLabel &label)
{
    return dynamic_cast<const TWSLabel &>(label.Handle()).Caption();
}

namespace {

HeadlessMemo &Box(const TMemo &memo)
{
    return dynamic_cast<HeadlessMemo &>(memo.Handle());
}

// Whether the last refusal said why; the headless box shows its message as this flag.
bool refusalShown = false;

// Does what the core's decision says, as a widget set's box does.
void Obey(HeadlessMemo &box, const TMemo::TDecision &decision)
{
    // Set here and cleared only by DismissRefusal, so a later edit that is allowed does not hide
    // an earlier message.
    if (decision.Verdict == TMemoVerdict::RefuseWithMessage)
        refusalShown = true;
    // A refused edit of either kind leaves both text and selection as they were.
    if (!decision.Allowed())
        return;
    const LineRule::TEdit &edit = decision.Edit;
    // replace wants a start and a length, hence To minus From. With text abcd, range 1 to 3 and
    // new text x, the box holds axd and the caret stands at 1 + 1 = 2.
    box.units.replace(edit.Range.From, edit.Range.To - edit.Range.From, edit.Text);
    const std::size_t caret = edit.Range.From + edit.Text.size();
    box.selection = {caret, caret};
}

} // namespace

void DesktopProbe::SetMemoText(TMemo &memo, const std::u16string &text)
{
    Box(memo).units = text;
    // The old selection could lie beyond the end of the new text.
    Box(memo).selection = {};
}

void DesktopProbe::SelectInMemo(TMemo &memo, std::size_t from, std::size_t to)
{
    Box(memo).selection = {from, to};
}

bool DesktopProbe::HasMemoDoor(MemoDoor door, std::string &whyNot)
{
    switch (door) {
    case MemoDoor::CtrlDelete:
    case MemoDoor::ShiftDelete:
        whyNot = "the headless box has no word motions nor Shift+Delete";
        return false;
    case MemoDoor::Undo:
        whyNot = "the headless box keeps no undo history";
        return false;
    case MemoDoor::UniChar:
        whyNot = "only Windows has WM_UNICHAR";
        return false;
    default:
        return true;
    }
}

void DesktopProbe::EnterMemo(TMemo &memo, MemoDoor door, const std::u16string &input)
{
    HeadlessMemo &box = Box(memo);
    // The caret or selection on whole characters first, as a box moving one unit at a time.
    const LineRule::TSpan at = box.selection;
    const LineRule::TSpan whole = memo.WholeSelection(at.From, at.To);
    switch (door) {
    case MemoDoor::Type:
        // Each key is decided against the selection the previous one left, so the span is read
        // anew in every turn instead of taken from whole.
        for (char16_t unit : input) {
            const std::u16string typed = memo.Typed(unit);
            // Typed may give nothing for a unit; the box then stays untouched until the next one.
            if (typed.empty())
                continue;
            const LineRule::TSpan now = memo.WholeSelection(box.selection.From, box.selection.To);
            Obey(box, memo.Replace(TMemoDoor::Key, now.From, now.To, typed));
        }
        break;
    case MemoDoor::Backspace:
    case MemoDoor::Delete:
        Obey(box, memo.Delete(TMemoDoor::Key, whole.From, whole.To, door == MemoDoor::Backspace));
        break;
    case MemoDoor::Paste:
        // The door goes along because the verdict depends on it: the conformance rows expect an
        // overlong key to be refused quietly and an overlong paste with a message.
        Obey(box, memo.Replace(TMemoDoor::Paste, whole.From, whole.To, input));
        break;
    case MemoDoor::Cut:
    case MemoDoor::Clear:
        // An empty replacement deletes the selection.
        Obey(box, memo.Replace(TMemoDoor::Key, whole.From, whole.To, {}));
        break;
    case MemoDoor::InputMethod:
        Obey(box, memo.Replace(TMemoDoor::InputMethod, whole.From, whole.To, input));
        break;
    case MemoDoor::Drop:
        // Dropped and inserted at the position itself, not at a caret made whole.
        Obey(box, memo.Drop(at.To, input).Insert);
        break;
    case MemoDoor::AssistiveInsert:
        Obey(box, memo.Replace(TMemoDoor::AssistiveTool, at.To, at.To, input));
        break;
    case MemoDoor::CtrlDelete:
    case MemoDoor::ShiftDelete:
    case MemoDoor::Undo:
    case MemoDoor::UniChar:
        break;
    }
}

bool DesktopProbe::RefusalShown(const TMemo &)
{
    return refusalShown;
}

void DesktopProbe::DismissRefusal(const TMemo &)
{
    refusalShown = false;
}
