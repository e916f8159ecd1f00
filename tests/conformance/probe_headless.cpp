// The headless widget set's runner: what the rows look at, read from its windows in memory.

#include "desktopprobe.h"
#include "headlesscontrol.h"
#include "headlessform.h"
#include "headlesswidgetset.h"
#include "tapplication.h"
#include "tlabel.h"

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
    return static_cast<HeadlessWidgetSet &>(Application->WidgetSet()).ActiveForm() == &Window(form);
}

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
