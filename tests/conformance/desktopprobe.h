#ifndef DESKTOPPROBE_H
#define DESKTOPPROBE_H

#include "formlayout.h"

#include <string>

class TForm;
class TLabel;
class TWSControl;

// What the contract's rows look at on the desktop itself, beyond what the core's objects say:
// each widget set's runner (probe_<widget set>.cpp) defines these from its native windows.
namespace DesktopProbe {

// Where the window's frame stands on the screen (Left, Top) and the size of its client area.
TRect Placement(const TForm &form);
// Whether the window is the active one, in front of the program's others.
bool IsActive(const TForm &form);
// Gives control the focus, presses Tab there and returns the control that has the focus then
// (nullptr where none of the window's controls has it).
TWSControl *TabFrom(TWSControl &control);
// The caption the native label shows.
std::string LabelText(const TLabel &label);

} // namespace DesktopProbe

#endif // DESKTOPPROBE_H
