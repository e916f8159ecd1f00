#ifndef HEADLESSWIDGETSET_H
#define HEADLESSWIDGETSET_H

#include "headlessdesktop.h"
#include "twidgetset.h"

#include <map>
#include <vector>

class HeadlessForm;

// A desktop in memory, with no display: windows and controls that keep their state, windows
// painted into raster memory, and an event loop of posted actions and repaints. Nothing comes from
// outside: what a user would do, a program or a test does through the windows (HeadlessForm).
class HeadlessWidgetSet : public TWidgetSet
{
public:
    HeadlessWidgetSet();
    ~HeadlessWidgetSet() override;

    void Initialize(const std::string &desktopFileName) override;
    std::optional<std::string> LayoutBytes(const std::string &className) override;
    std::unique_ptr<TWSForm> CreateForm(TForm &form) override;
    std::unique_ptr<TWSImage> CreateImage(TImage &image, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSLabel> CreateLabel(TLabel &label, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSMemo> CreateMemo(TMemo &memo, TWSForm &parent,
                                        const TControlLayout &layout) override;
    std::unique_ptr<TWSNotice> CreateNotice(TWSForm &owner) override;
    // Counted in beeps.
    void Beep() override;
    void Run() override;
    void Terminate() override;
    void Post(std::function<void()> action) override;
    // Written to stderr; the user answers at once: Ignore.
    void ShowError(const std::string &message) override;
    // Digits in groups of three, as an English locale writes them.
    std::string FormatCount(std::size_t count) const override;
    std::string Text(TText text) const override;

    // Runs what the event loop has to run now, outside Run(), until it has nothing left or is
    // terminated.
    void ProcessEvents();
    // The events waiting for the loop.
    std::size_t Pending() const { return m_desktop.Pending(); }
    // The window in front of the others, and active; nullptr when none shows.
    HeadlessForm *ActiveForm() const;
    // Its monitors, which a test changes as a user plugs and unplugs them.
    HeadlessDesktop &Desktop() { return m_desktop; }

    // The program's command line, as CreateWidgetSet was given it.
    std::vector<std::string> commandLine;
    // What Initialize was given.
    bool initialized = false;
    std::string desktopFileName;
    // Layouts given as elements, found before the program's embedded ones; handed to the core as
    // their XML.
    std::map<std::string, TXmlElement> layouts;
    // The error messages shown, in order.
    std::vector<std::string> errors;
    // How often the desktop beeped.
    int beeps = 0;

private:
    HeadlessDesktop m_desktop;
    bool m_terminated = false;
};

#endif // HEADLESSWIDGETSET_H
