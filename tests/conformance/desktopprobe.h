#ifndef DESKTOPPROBE_H
#define DESKTOPPROBE_H

#include "formlayout.h"

#include <string>

class TForm;
class TLabel;
class TMemo;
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

// A way the user edits a text box, as the desktop offers it.
enum class MemoDoor {
    Type, // each character of the input typed as a key (a line feed is Enter)
    Backspace, // Backspace
    Delete, // Delete
    CtrlDelete, // Ctrl+Delete: to the end of the word, or the line break
    ShiftDelete, // Shift+Delete
    Paste, // the input pasted from the clipboard
    Cut, // cut of the selection
    Clear, // the selection deleted by the desktop's own command
    InputMethod, // the input committed by an input method
    Drop, // the input dropped from another program at the caret
    AssistiveInsert, // the input inserted at the caret by an assistive tool
    Undo, // the input typed, then undo
    UniChar, // the input sent, one character at a time, as another program types
};

// Empties the box and its undo history, and gives it text (line feeds between lines).
void SetMemoText(TMemo &memo, const std::u16string &text);
// Selects [from, to) of the box, positions counted in the text as SetMemoText gave it.
void SelectInMemo(TMemo &memo, std::size_t from, std::size_t to);
// Whether the desktop opens door into a text box; why not where it does not.
bool HasMemoDoor(MemoDoor door, std::string &whyNot);
// Edits the box through door, natively, with input where the door takes text.
void EnterMemo(TMemo &memo, MemoDoor door, const std::u16string &input);
// Whether the box shows its refusal message now; and closes it.
bool RefusalShown(const TMemo &memo);
void DismissRefusal(const TMemo &memo);

} // namespace DesktopProbe

#endif // DESKTOPPROBE_H
