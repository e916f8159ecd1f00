#ifndef WIN32FORM_H
#define WIN32FORM_H

#include "twidgetset.h"
#include "win32windowproc.h"

#include <windows.h>

class TForm;

// A window on Win32: a top-level window with a caption and a sizing frame, whose closing the core
// decides on. It keeps the focus among its controls as a dialog does.
class Win32Form : public TWSForm
{
public:
    Win32Form(TForm &form, HFONT font);
    ~Win32Form() override;

    Win32Form(const Win32Form &) = delete;
    Win32Form &operator=(const Win32Form &) = delete;

    void SetBounds(const TRect &bounds) override;
    void SetCaption(const std::string &caption) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Repaint() override;
    void SetTabOrder(const std::vector<TWSControl *> &controls) override;

    HWND Window() const { return m_window; }
    HFONT Font() const { return m_font; }
    TForm &Form() const { return m_form; }

    // The program's icon, which every window made from now on shows.
    static void SetIcons(HICON big, HICON small);
    // Whether window is one of these windows, whose keys go through IsDialogMessage.
    static bool IsForm(HWND window);

private:
    // The windows' class, registered with the icons given so far.
    static ATOM RegisteredClass();
    friend LRESULT CALLBACK ObjectWindowProc<Win32Form>(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives the focus back to the control that last had it, or to the first that takes it.
    void RestoreFocus();

    TForm &m_form;
    HFONT m_font;
    HWND m_window = nullptr;
    HWND m_focus = nullptr;
};

#endif // WIN32FORM_H
