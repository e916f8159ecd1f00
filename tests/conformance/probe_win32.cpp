// The Win32 widget set's runner: what the rows look at, read from the native windows.

#include "desktopprobe.h"
#include "tform.h"
#include "tlabel.h"
#include "win32control.h"
#include "win32form.h"
#include "win32strings.h"

namespace {

HWND Window(const TForm &form)
{
    return dynamic_cast<const Win32Form &>(form.Handle()).Window();
}

HWND Window(const TWSControl &control)
{
    return dynamic_cast<const Win32Control &>(control).Window();
}

} // namespace

TRect DesktopProbe::Placement(const TForm &form)
{
    RECT frame, client;
    GetWindowRect(Window(form), &frame);
    GetClientRect(Window(form), &client);
    return {frame.left, frame.top, client.right, client.bottom};
}

bool DesktopProbe::IsActive(const TForm &form)
{
    return GetForegroundWindow() == Window(form);
}

TWSControl *DesktopProbe::TabFrom(TWSControl &control)
{
    HWND window = Window(control);
    SetFocus(window);
    // Tab, as the event loop hands it to the window's dialog navigation.
    MSG tab {window, WM_KEYDOWN, VK_TAB, 0x000f0001, DWORD(GetMessageTime()), {}};
    IsDialogMessageW(GetAncestor(window, GA_ROOT), &tab);
    return dynamic_cast<TWSControl *>(Win32WindowObject::From<Win32Control>(GetFocus()));
}

std::string DesktopProbe::LabelText(const TLabel &label)
{
    return ToUtf8(WindowText(Window(label.Handle())));
}
