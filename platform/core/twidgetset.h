#ifndef TWIDGETSET_H
#define TWIDGETSET_H

#include "formlayout.h"
#include "tcanvas.h"
#include "tpoint.h"
#include "ttext.h"
#include "xmlelement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm;
class TImage;
class TLabel;
class TMemo;

// What the layer needs of one desktop: a widget set makes and drives the native windows and
// controls; every rule stays above it, in the core. One widget set is built into a program, chosen
// when it is configured (VORLIX_WIDGETSET), and makes itself known by defining CreateWidgetSet.
//
// Everything runs on the one GUI thread: the core calls a widget set only there, and a widget set
// calls the core (TForm::CloseRequested, TImage::Paint and PaintOver, TMemo's questions, a posted
// action) only from its event loop.
//
// Who guards what: every call of the core a widget set makes reports its own failures (through
// ShowError) and throws nothing, so a widget set need not guard them. A widget set guards only its
// own code where it runs under the desktop's frames (a window procedure), so that no failure
// unwinds through them. Its operations throw Exception only where said below.
//
// Units: the core's texts are UTF-8; a text box's positions count the UTF-16 units of its text as
// the native control holds it (TWSMemo). Places and sizes are in layout pixels (96 per inch),
// which a widget set scales to the display's pixels itself.

// A native control, made by the widget set's Create... for one window.
class TWSControl
{
public:
    virtual ~TWSControl() = default;
    // What a screen reader says of the control: its name and its description. An empty text
    // leaves the desktop's own (a label's caption, for instance). Called once, after the control
    // is made.
    virtual void SetAccessibleText(const std::string &name, const std::string &description) = 0;
};

// An image control. Its pixels are painted by the core, in a repaint, on one of two surfaces
// (tcanvas.h's TSurface: 32-bit pixels 0xAARRGGBB in native byte order, rows Stride bytes apart):
// - the window's own pixels where the widget set can write them (its backing store): it hands
//   TImage::PaintOver the part that needs painting, which already shows what lies under the
//   control (the window's background), as a window of the control's drawing: Bits is the device
//   pixel (Left, Top) of the control, Width x Height device pixels from there;
// - else a buffer of the control's size: TImage::Paint fills it, leaving transparent (alpha 0)
//   what the picture does not cover, and the widget set shows it over the window's background;
//   where TImage::PictureCovers(width, height) the buffer is opaque and needs no background.
// Scale is the device pixels per layout pixel, a whole number: the window's pixels are painted
// in place only at a whole scale; a buffer is painted at scale 1, and the widget set scales it to
// the display by nearest neighbour (each pixel a block of the display's, no blending). The
// picture stands at the control's top-left corner, at the control's size when first drawn.
class TWSImage : public TWSControl
{
public:
    // Asks for a repaint from the event loop, and returns at once: requests made before it comes
    // give one repaint.
    virtual void Invalidate() = 0;
};

class TWSLabel : public TWSControl
{
public:
    // Shows caption on one line from the label's left, cut at the label's edge where it is longer.
    virtual void SetCaption(const std::string &caption) = 0;
    // The caption shown, as the last SetCaption or the layout gave it.
    virtual std::string Caption() const = 0;
};

// Whole lines of a text box's text, and where the first of them starts.
struct TMemoLines
{
    std::size_t Start = 0;
    std::u16string Text;
};

// A multi-line text box. Its text is UTF-16, with positions counting its units, and its lines end
// at line feeds, carriage returns or paragraph separators (LineRule::EndsLine).
//
// The box is the gate of its text: every change the user (or an assistive tool, or another
// program) would make goes to the core first, one TMemo::Ask per door, and is made exactly as the
// answer gives it, or not at all; the core beeps and shows the notice itself (Beep,
// CreateNotice). No change that the native control would make on its own is left to it. After
// every change of its text the box tells TMemo::Changed, the watch. See docs/text-box.md.
class TWSMemo : public TWSControl
{
public:
    // Adds text at the end, wherever the user's cursor is; a view that showed the end keeps
    // showing it.
    virtual void Append(const std::string &text) = 0;
    // The whole text, UTF-8, each line break a line feed whatever the control holds.
    virtual std::string Text() const = 0;
    // The whole lines that hold the positions from to to, in UTF-16 units of the text as the
    // control holds it (a Windows edit control's CR LF is two).
    virtual TMemoLines Lines(std::size_t from, std::size_t to) const = 0;
};

// Where a window stands on the desktop, in the device's pixels: its frame (the client area where
// the desktop draws no frame), the height of its title bar (the frame's top edge), and the work
// areas of the desktop's monitors (without panels and docks), which together are the desktop.
struct TWSPlacement
{
    TRect Frame;
    int TitleHeight = 0;
    std::vector<TRect> WorkAreas;
};

// A short notice of one window, such as why an edit was refused: modal to nothing (the user can
// still move, close and type into its window), in front of its window, read by screen readers,
// with its window's caption as its title and one button that closes it, as does Esc.
class TWSNotice
{
public:
    // Destroys the notice at once, showing or not, without hiding it first.
    virtual ~TWSNotice() = default;
    // Shows text, or where the notice already shows, shows text in it instead.
    virtual void Show(const std::string &text) = 0;
    virtual bool Visible() const = 0;
};

class TWSForm
{
public:
    virtual ~TWSForm() = default;
    // Sizes the client area to bounds' Width x Height and places the window's frame (its title bar
    // and border, or the client area where the desktop draws no frame) with its top-left corner at
    // (Left, Top) on the screen. The position holds only where the desktop lets a program place
    // its windows: a Wayland compositor, for one, places them itself.
    virtual void SetBounds(const TRect &bounds) = 0;
    // Where the window, shown or hidden, stands now (TWSPlacement). Before it is first shown the
    // desktop may not have told its frame yet: the client area stands in.
    virtual TWSPlacement Placement() const = 0;
    // Puts the frame's top-left at position, in the device's pixels, keeping its size; where the
    // desktop's own positions are coarser (Qt's, at a scale), at the nearest that leaves the frame
    // no further left or up.
    virtual void MoveFrame(TPoint position) = 0;
    virtual void SetCaption(const std::string &caption) = 0;
    // Shows the window in front of the program's other windows and makes it the active one, as
    // far as the desktop lets a program do so. It paints from the event loop, or at Repaint.
    virtual void Show() = 0;
    // Hides the window, which keeps its state (caption, bounds, controls and what they hold), and
    // shows it again as it was.
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Paints, before it returns, whatever of the visible window and its controls needs painting
    // (an image's TImage::Paint included), without waiting for the event loop. A hidden window
    // paints nothing.
    virtual void Repaint() = 0;
    // Tab moves the focus from each of these controls to the next, in this order. They are
    // controls of this window, made by this widget set. Where other controls that take the focus
    // stand in the order is the desktop's choice.
    virtual void SetTabOrder(const std::vector<TWSControl *> &controls) = 0;
};

class TWidgetSet
{
public:
    virtual ~TWidgetSet() = default;

    // Called once, before any window is made. Takes the program's icon from the resource MAINICON,
    // which every window shows, and sets the windows' font. desktopFileName names the program's
    // desktop entry (without ".desktop"), by which desktops that place windows themselves find the
    // program's name and icon; empty when there is none. A desktop without entries ignores it.
    virtual void Initialize(const std::string &desktopFileName) = 0;

    // The bytes of a window class's layout, "<className>.ui" where this desktop keeps layouts, as
    // stored (UTF-8 XML); none if the class has none. Throws Exception saying what is wrong when
    // one exists but cannot be read. The core reads the XML (xmlreader.h), names the file and words
    // every error ("Layout <className>.ui is unusable: ...").
    virtual std::optional<std::string> LayoutBytes(const std::string &className) = 0;
    // The layout's root element, read by the core's one reader from LayoutBytes; none if the class
    // has none. Throws Exception where the bytes cannot be had or are not well-formed XML (with
    // line and column).
    std::optional<TXmlElement> LoadLayout(const std::string &className);

    // The native window of form, hidden, without controls; form's Name and Caption are set when it
    // is called. When the user or the desktop asks to close the window, it calls
    // form.CloseRequested() and neither closes nor destroys itself: the core decides (it hides the
    // window, and ends the program for the main one). Throws Exception where the desktop refuses.
    virtual std::unique_ptr<TWSForm> CreateForm(TForm &form) = 0;
    // A control of parent (a window of this widget set), at layout.Bounds in its client area and
    // fixed there: resizing the window neither moves nor resizes it. It shows with its window and
    // takes its settings from layout (a label its caption, a text box its scroll bars, wrapping
    // and Tab). Each throws Exception where the desktop refuses to make the control.
    virtual std::unique_ptr<TWSImage> CreateImage(TImage &image, TWSForm &parent,
                                                  const TControlLayout &layout)
        = 0;
    // A label's background is a colour of its own, the desktop's window colour when it is made:
    // neither the window showing through nor following a later change of the window's colour.
    // Where the desktop's font draws the layout's caption wider than the label's box, the label
    // may grow right and down to show it whole; later captions keep the box.
    virtual std::unique_ptr<TWSLabel> CreateLabel(TLabel &label, TWSForm &parent,
                                                  const TControlLayout &layout)
        = 0;
    virtual std::unique_ptr<TWSMemo> CreateMemo(TMemo &memo, TWSForm &parent,
                                                const TControlLayout &layout)
        = 0;
    // A notice of owner (a window of this widget set), hidden until shown. Hiding owner (the user
    // closing it) closes the notice; it must not outlive owner.
    virtual std::unique_ptr<TWSNotice> CreateNotice(TWSForm &owner) = 0;
    // The desktop's beep: a refused edit. Returns at once.
    virtual void Beep() = 0;

    // Runs the event loop, dispatching the desktop's events and the posted actions, until
    // Terminate(); then returns.
    virtual void Run() = 0;
    // Called while Run() runs, by a handler: Run() returns as soon as that handler does, never
    // merely because nothing is left to do. Actions posted and not yet run are dropped: the loop
    // does not run them on its way out, nor in a later Run().
    virtual void Terminate() = 0;
    // Calls action from a later turn of the event loop, never before Post returns; actions run in
    // the order posted. action must not throw.
    virtual void Post(std::function<void()> action) = 0;
    // The error message: the failure's text, with the choice to ignore it or to end the program
    // (the answers TText::ErrorIgnore and ErrorEndProgram, or ErrorEndQuestion).
    // Blocks until the user answers; meanwhile the event loop runs on (windows repaint, posted
    // actions run). Ignoring returns; ending the program ends the process at once with status 1,
    // without returning or unwinding. Never called while painting: failures there are posted.
    virtual void ShowError(const std::string &message) = 0;
    // A count as the user's locale writes it, with its thousands separator (TMemo's refusal
    // message shows it).
    virtual std::string FormatCount(std::size_t count) const = 0;
    // One of the program's own texts (ttext.h) in the user's language, as the desktop's own
    // mechanism for translations finds it for the user; EnglishText(text) where that language has
    // no translation. UTF-8, its %1, %2, ... kept for the core to fill.
    virtual std::string Text(TText text) const = 0;
};

// Starts this build's widget set for the program; each widget set defines it, and the program calls
// it through the application object's constructor from a command line. argv[0] names the program in
// messages, and the arguments after it are not handed to the desktop. Where the desktop cannot
// start (no display), it says so in one line and ends the process with status 1.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &argc, char **argv);

#endif // TWIDGETSET_H
