#include "win32label.h"
#include "win32accessibletext.h"
#include "win32dc.h"
#include "win32selected.h"
#include "win32strings.h"

#include <algorithm>

namespace {

// The box that text (not empty) needs in font on window.
SIZE InkExtent(HWND window, const std::wstring &text, HFONT font)
{
    SIZE extent {};
    const Win32DC dc(window);
    const Win32Selected selected(dc, font);
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    // The last glyph may draw past its advance, and its smoothed edge one column further.
    GLYPHMETRICS last {};
    const MAT2 identity {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(dc, text.back(), GGO_METRICS, &last, 0, nullptr, &identity) != GDI_ERROR)
        extent.cx
            += std::max<LONG>(0, last.gmptGlyphOrigin.x + LONG(last.gmBlackBoxX) - last.gmCellIncX);
    extent.cx += 1;
    return extent;
}

} // namespace

Win32Label::Win32Label(HWND parent, const TControlLayout &layout, HFONT font)
    : m_layoutCaption(ToWide(layout.Caption))
{
    // One line from the label's left, cut at its edge (TWSLabel::SetCaption), and "&" shown as
    // it is.
    m_window = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent, layout,
                           m_layoutCaption.c_str());
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitCaption(font);
}

void Win32Label::FitCaption(HFONT font)
{
    // Where the desktop lacks the face asked for, its stand-in may draw the layout's caption wider
    // than the box: the label then grows right and down to show it whole, as an auto-sized label
    // would. It never shrinks, and later captions keep the box (at every scale).
    const std::wstring &caption = m_layoutCaption;
    if (caption.empty())
        return;
    const SIZE extent = InkExtent(m_window, caption, font);
    RECT box;
    GetClientRect(m_window, &box);
    if (extent.cx > box.right || extent.cy > box.bottom)
        SetWindowPos(m_window, nullptr, 0, 0, std::max<LONG>(extent.cx, box.right),
                     std::max<LONG>(extent.cy, box.bottom),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Label::Rescale(UINT dpi, HFONT font)
{
    // Back to the layout's box at the new scale, then grown again if the caption needs it.
    Win32Control::Rescale(dpi, font);
    FitCaption(font);
}

Win32Label::~Win32Label()
{
    DestroyWithoutHiding(m_window);
}

HBRUSH Win32Label::Background(HDC dc) const
{
    // Text and background from the colour scheme in use, both read at each paint: after a change
    // of scheme (to high contrast, say) the text stays readable on the label's own colour.
    // Windows repaints every window when its colours change, and the system's brush follows them.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void Win32Label::SetAccessibleText(const std::string &name, const std::string &description)
{
    Win32AccessibleText::Set(m_window, name, description);
}

void Win32Label::SetCaption(const std::string &caption)
{
    SetWindowTextW(m_window, ToWide(caption).c_str());
}

std::string Win32Label::Caption() const
{
    return ToUtf8(WindowText(m_window));
}
