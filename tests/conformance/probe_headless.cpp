// The headless widget set's runner: what the rows look at, read from its windows in memory.

#include "desktopprobe.h"
#include "headlesscontrol.h"
#include "headlessform.h"
#include "headlessmemo.h"
#include "headlessnotice.h"
#include "headlesswidgetset.h"
#include "tapplication.h"
#include "tlabel.h"
#include "tmemo.h"

#include <algorithm>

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

} // namespace

void DesktopProbe::SetMemoText(TMemo &memo, const std::u16string &text)
{
    Box(memo).SetUnits(text);
}

void DesktopProbe::SelectInMemo(TMemo &memo, std::size_t from, std::size_t to)
{
    Box(memo).Select(from, to);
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
    const LineRule::TSpan at = box.Selection();
    switch (door) {
    case MemoDoor::Type:
        box.Type(input);
        break;
    case MemoDoor::Backspace:
        box.Backspace();
        break;
    case MemoDoor::Delete:
        box.Delete();
        break;
    case MemoDoor::Paste:
        box.Paste(input);
        break;
    case MemoDoor::Cut:
        box.Cut();
        break;
    case MemoDoor::Clear:
        box.Clear();
        break;
    case MemoDoor::InputMethod:
        box.Commit(input);
        break;
    case MemoDoor::Drop:
        box.Drop(at.To, input);
        break;
    case MemoDoor::AssistiveInsert:
        box.Write(at.To, at.To, input);
        break;
    case MemoDoor::CtrlDelete:
    case MemoDoor::ShiftDelete:
    case MemoDoor::Undo:
    case MemoDoor::UniChar:
        break;
    }
}

bool DesktopProbe::RefusalShown(const TMemo &memo)
{
    const std::vector<HeadlessNotice *> &notices = Box(memo).Form().Notices();
    return std::any_of(notices.begin(), notices.end(),
                       [](const HeadlessNotice *notice) { return notice->Visible(); });
}

void DesktopProbe::DismissRefusal(const TMemo &memo)
{
    for (HeadlessNotice *notice : Box(memo).Form().Notices())
        notice->Close();
}
