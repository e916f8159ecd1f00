#ifndef WIN32FORM_H
#define WIN32FORM_H

#include "twidgetset.h"
#include "win32windowobject.h"

#include <windows.h>

class TForm;
class Win32Fonts;
class Win32Icons;

// A window on Win32: a top-level window with a caption and a sizing frame, whose closing the core
// decides on. It keeps the focus among its controls as a dialog does. Its layout is in pixels at
// 96 dpi: the window, its controls, their font and its icons follow its display's scale, and it
// moves only as far as it must for its title bar to be on a screen.
class Win32Form : public TWSForm, public Win32WindowObject
{
public:
    Win32Form(TForm &form, Win32Fonts &fonts, Win32Icons &icons);
    ~Win32Form() override;

    Win32Form(const Win32Form &) = delete;
    Win32Form &operator=(const Win32Form &) = delete;

    void SetBounds(const TRect &bounds) override;
    TWSPlacement Placement() const override;
    void MoveFrame(TPoint position) override;
    void SetCaption(const std::string &caption) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Repaint() override;
    void SetTabOrder(const std::vector<TWSControl *> &controls) override;

    HWND Window() const { return m_window; }
    // The windows' font at this window's scale.
    HFONT Font() const;
    UINT Dpi() const override { return m_dpi; }

    // The program's icon, which every window made from now on shows.
    static void SetIcons(HICON big, HICON small);
    // Whether window is one of these windows, whose keys go through IsDialogMessage.
    static bool IsForm(HWND window);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Gives the focus back to the control that last had it, or to the first that takes it.
    void RestoreFocus();
    // Windows moved the window to a display of another scale (WM_DPICHANGED).
    void DpiChanged(UINT dpi, const RECT &suggested);
    // The window's size at dpi (WM_GETDPISCALEDSIZE): the client area scaled, the frame Windows'.
    SIZE SizeAt(UINT dpi) const;
    // The window's own icons, at its scale, shared with the other windows at that scale.
    void LoadIcons();
    // The height of the frame's top edge, its title bar included, at the window's scale.
    LONG CaptionHeight() const;

    TForm &m_form;
    Win32Fonts &m_fonts;
    Win32Icons &m_icons;
    HWND m_focus = nullptr;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    // The layout's client size, at 96 dpi, once the core has placed the window.
    SIZE m_layoutSize {};
};

#endif // WIN32FORM_H
