#ifndef TWIDGETSET_H
#define TWIDGETSET_H

#include "layout.h"
#include "tcanvas.h"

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
// controls; every rule stays above it, in the core. One widget set is built into a program,
// chosen when it is configured.

// A native control.
class TWSControl
{
public:
    virtual ~TWSControl() = default;
    // What a screen reader says of it.
    virtual void SetAccessibleText(const std::string &name, const std::string &description) = 0;
};

class TWSImage : public TWSControl
{
public:
    // Asks for a repaint, which calls TImage::Paint.
    virtual void Invalidate() = 0;
};

class TWSLabel : public TWSControl
{
public:
    virtual void SetCaption(const std::string &caption) = 0;
    virtual std::string Caption() const = 0;
};

// Whole lines of a text box's text, and where the first of them starts.
struct TMemoLines
{
    std::size_t Start = 0;
    std::u16string Text;
};

// A multi-line text box. Its text is UTF-16, with positions counting its units, and its lines end
// at line feeds, carriage returns or paragraph separators.
//
// The widget set funnels every edit the user makes to the core before it is made, once for each
// door its desktop opens into the box: typed keys and the keys that delete, input methods (their
// committed text and the text they replace or delete around the caret), the clipboard by keys,
// menu and middle click, drops from outside and moves inside, drags out that take the text away,
// the context menu, undo and redo, and assistive tools writing through the desktop's
// accessibility interface. It asks TMemo (Replace, Delete, OverlongAfterMove, OverlongAfterChange,
// Typed) and makes the edit only where allowed, exactly as TMemo gives it back; a refused edit
// changes nothing. A refused key only beeps; any other refused edit beeps and shows
// TMemo::RefusalMessage. The context menu offers disabled what TMemo::RefusedMenuEntries refuses.
class TWSMemo : public TWSControl
{
public:
    // Adds text at the end, wherever the user's cursor is; a view that showed the end keeps
    // showing it.
    virtual void Append(const std::string &text) = 0;
    virtual std::string Text() const = 0;
    // The whole lines that hold the positions from to to.
    virtual TMemoLines Lines(std::size_t from, std::size_t to) const = 0;
};

class TWSForm
{
public:
    virtual ~TWSForm() = default;
    // The frame's top-left on the screen, where the desktop draws one, and the client area's size.
    virtual void SetBounds(const TRect &bounds) = 0;
    virtual void SetCaption(const std::string &caption) = 0;
    // Shows the window in front, active.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Paints what needs painting now, without waiting for the event loop.
    virtual void Repaint() = 0;
    // The controls that take the focus with Tab, in order.
    virtual void SetTabOrder(const std::vector<TWSControl *> &controls) = 0;
};

class TWidgetSet
{
public:
    virtual ~TWidgetSet() = default;

    // The program's icon (the resource MAINICON), which every window shows, and the windows' font.
    virtual void Initialize() = 0;

    // The layout of a window class, as its XML's root element; none if the class has none. Throws
    // Exception when one exists but cannot be read.
    virtual std::optional<TXmlElement> LoadLayout(const std::string &className) = 0;

    // The native window of form; it calls form.CloseRequested() when the user closes it.
    virtual std::unique_ptr<TWSForm> CreateForm(TForm &form) = 0;
    virtual std::unique_ptr<TWSImage> CreateImage(TImage &image, TWSForm &parent,
                                                  const TControlLayout &layout)
        = 0;
    virtual std::unique_ptr<TWSLabel> CreateLabel(TLabel &label, TWSForm &parent,
                                                  const TControlLayout &layout)
        = 0;
    virtual std::unique_ptr<TWSMemo> CreateMemo(TMemo &memo, TWSForm &parent,
                                                const TControlLayout &layout)
        = 0;

    // Runs the event loop until Terminate().
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // Calls action from the next turn of the event loop.
    virtual void Post(std::function<void()> action) = 0;
    // The error message: the failure's text, with the choice to ignore it or to end the program at
    // once with status 1.
    virtual void ShowError(const std::string &message) = 0;
    // A count as the user's locale writes it, with its thousands separator.
    virtual std::string FormatCount(std::size_t count) const = 0;
};

#endif // TWIDGETSET_H
