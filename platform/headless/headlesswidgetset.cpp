#include "headlesswidgetset.h"
#include "exception.h"
#include "headlessform.h"
#include "headlessimage.h"
#include "headlesslabel.h"
#include "headlesslayouts.h"
#include "headlessmemo.h"
#include "headlessnotice.h"
#include "headlessxmlwriter.h"

#include <cstdio>
#include <cstdlib>

// A headless build's desktop is memory.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &argc, char **argv)
{
    auto widgetSet = std::make_unique<HeadlessWidgetSet>();
    widgetSet->commandLine.assign(argv, argv + argc);
    return widgetSet;
}

namespace {

// The cast is unchecked: form must be a HeadlessForm, as CreateForm makes them.
HeadlessForm &Parent(TWSForm &form)
{
    return static_cast<HeadlessForm &>(form);
}

} // namespace

HeadlessWidgetSet::HeadlessWidgetSet() = default;

HeadlessWidgetSet::~HeadlessWidgetSet() = default;

void HeadlessWidgetSet::Initialize(const std::string &desktopFileName)
{
    // No icon or font to set: nothing is drawn with them.
    initialized = true;
    this->desktopFileName = desktopFileName;
}

std::optional<std::string> HeadlessWidgetSet::LayoutBytes(const std::string &className)
{
    if (const auto given = layouts.find(className); given != layouts.end())
        return WriteXml(given->second);
    const std::string *text = EmbeddedHeadlessLayout(className);
    if (!text)
        return std::nullopt;
    return *text;
}

std::unique_ptr<TWSForm> HeadlessWidgetSet::CreateForm(TForm &form)
{
    // The window keeps a reference to m_desktop and calls it from its destructor, so it must be
    // destroyed while m_desktop still exists.
    return std::make_unique<HeadlessForm>(m_desktop, form);
}

std::unique_ptr<TWSImage> HeadlessWidgetSet::CreateImage(TImage &image, TWSForm &parent,
                                                         const TControlLayout &layout)
{
    return std::make_unique<HeadlessImage>(Parent(parent), image, layout);
}

std::unique_ptr<TWSLabel> HeadlessWidgetSet::CreateLabel(TLabel &, TWSForm &parent,
                                                         const TControlLayout &layout)
{
    return std::make_unique<HeadlessLabel>(Parent(parent), layout);
}

std::unique_ptr<TWSMemo> HeadlessWidgetSet::CreateMemo(TMemo &memo, TWSForm &parent,
                                                       const TControlLayout &layout)
{
    return std::make_unique<HeadlessMemo>(memo, Parent(parent), layout);
}

std::unique_ptr<TWSNotice> HeadlessWidgetSet::CreateNotice(TWSForm &owner)
{
    return std::make_unique<HeadlessNotice>(Parent(owner));
}

void HeadlessWidgetSet::Beep()
{
    ++beeps;
}

void HeadlessWidgetSet::Run()
{
    // Reset here, so a Terminate from before this call does not end the loop.
    m_terminated = false;
    while (!m_terminated) {
        // Nothing comes from outside, so a loop with nothing to run would wait for ever.
        if (!m_desktop.RunNext()) {
            std::fputs("The event loop has nothing left to run and was not terminated\n", stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }
}

void HeadlessWidgetSet::Terminate()
{
    m_terminated = true;
    // RunNext moves an event out of the queue before running it, so a Terminate called from inside
    // that event does not destroy it. Events posted afterwards wait for the next Run or
    // ProcessEvents.
    m_desktop.Clear();
}

void HeadlessWidgetSet::Post(std::function<void()> action)
{
    m_desktop.Post(std::move(action));
}

void HeadlessWidgetSet::ShowError(const std::string &message)
{
    // Where a person sees what a program without a display says.
    std::fprintf(stderr, "%s\n", message.c_str());
    errors.push_back(message);
}

std::string HeadlessWidgetSet::FormatCount(std::size_t count) const
{
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one at i = 1
        // and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void HeadlessWidgetSet::ProcessEvents()
{
    m_terminated = false;
    while (!m_terminated && m_desktop.RunNext()) { }
}

HeadlessForm *HeadlessWidgetSet::ActiveForm() const
{
    // A null result from Front stays null through the cast.
    return static_cast<HeadlessForm *>(m_desktop.Front());
}

std::string HeadlessWidgetSet::Text(TText text) const
{
    // A desktop in memory has no user and no language of its own: the texts as written.
    return std::string(EnglishText(text));
}
