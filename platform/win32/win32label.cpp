#include "win32label.h"
#include "win32strings.h"

namespace {

constexpr wchar_t Property[] = L"Vorlix.Label";

} // namespace

Win32Label::Win32Label(HWND parent, const TControlLayout &layout, HFONT font)
    : m_colour(GetSysColor(COLOR_BTNFACE)), m_background(CreateSolidBrush(m_colour))
{
    // One line, cut at the label's edge like a label of the Qt build, and "&" shown as it is.
    m_window = CreateChild(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent, layout,
                           ToWide(layout.Caption).c_str(), nullptr);
    SetPropW(m_window, Property, this);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

Win32Label::~Win32Label()
{
    RemovePropW(m_window, Property);
    DestroyWindow(m_window);
    DeleteObject(m_background);
}

Win32Label *Win32Label::FromWindow(HWND window)
{
    return static_cast<Win32Label *>(GetPropW(window, Property));
}

HBRUSH Win32Label::Background(HDC dc) const
{
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, m_colour);
    return m_background;
}

void Win32Label::SetAccessibleText(const std::string &name, const std::string &description)
{
    m_accessibleText.Set(m_window, name, description);
}

void Win32Label::SetCaption(const std::string &caption)
{
    SetWindowTextW(m_window, ToWide(caption).c_str());
}

std::string Win32Label::Caption() const
{
    return ToUtf8(WindowText(m_window));
}
