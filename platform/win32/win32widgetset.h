#ifndef WIN32WIDGETSET_H
#define WIN32WIDGETSET_H

#include "twidgetset.h"
#include "win32fonts.h"
#include "win32icons.h"
#include "win32postwindow.h"

#include <windows.h>

#include <string>

// The widget set over the Win32 API: native windows and controls of user32 and common controls 6
// (which the program's manifest asks for), layouts embedded as RCDATA resources, which the core
// reads.
class Win32WidgetSet : public TWidgetSet
{
public:
    // programName names the program in messages. Throws Exception where Windows refuses what
    // the desktop needs to start (the post window).
    explicit Win32WidgetSet(std::string programName);
    ~Win32WidgetSet() override;

    void Initialize(const std::string &desktopFileName) override;
    std::optional<std::string> LayoutBytes(const std::string &className) override;
    std::unique_ptr<TWSForm> CreateForm(TForm &form) override;
    std::unique_ptr<TWSImage> CreateImage(TImage &image, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSLabel> CreateLabel(TLabel &label, TWSForm &parent,
                                          const TControlLayout &layout) override;
    std::unique_ptr<TWSMemo> CreateMemo(TMemo &memo, TWSForm &parent,
                                        const TControlLayout &layout) override;
    void Run() override;
    void Terminate() override;
    void Post(std::function<void()> action) override;
    void ShowError(const std::string &message) override;
    std::string FormatCount(std::size_t count) const override;
    std::string Text(TText text) const override;
    std::unique_ptr<TWSNotice> CreateNotice(TWSForm &owner) override;
    void Beep() override;

    // How the event loop fetches its next message: GetMessageW, which tests replace to make it
    // fail as Wine's does.
    using MessageFetch = BOOL(WINAPI *)(MSG *message, HWND window, UINT first, UINT last);
    static MessageFetch &FetchMessage();

private:
    std::string m_programName;
    bool m_terminated = false;
    // The windows' font: Initialize's, or Windows' until then.
    Win32Fonts m_fonts;
    // The windows' own icons at each scale.
    Win32Icons m_icons;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    Win32PostWindow m_postWindow;
};

#endif // WIN32WIDGETSET_H
