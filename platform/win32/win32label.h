#ifndef WIN32LABEL_H
#define WIN32LABEL_H

#include "twidgetset.h"
#include "win32control.h"

#include <windows.h>

#include <string>

// A label on Win32: a static control with a background colour of its own, the colour scheme's
// face of controls (not the window's background), which its window hands Windows with the
// scheme's text colour when the label paints.
class Win32Label : public TWSLabel, public Win32Control
{
public:
    Win32Label(HWND parent, const TControlLayout &layout, HFONT font);
    ~Win32Label() override;

    Win32Label(const Win32Label &) = delete;
    Win32Label &operator=(const Win32Label &) = delete;

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void SetCaption(const std::string &caption) override;
    std::string Caption() const override;
    void Rescale(UINT dpi, HFONT font) override;

    // Prepares dc for the label's text and gives the brush of its background.
    HBRUSH Background(HDC dc) const;

private:
    // Grows the box to show the layout's caption whole in font.
    void FitCaption(HFONT font);

    std::wstring m_layoutCaption;
};

#endif // WIN32LABEL_H
