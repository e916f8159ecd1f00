#include "win32form.h"
#include "exception.h"
#include "reachable.h"
#include "tform.h"
#include "win32control.h"
#include "win32dpi.h"
#include "win32fonts.h"
#include "win32icons.h"
#include "win32label.h"
#include "win32strings.h"
#include "win32windowclass.h"

#include <vector>

namespace {

constexpr wchar_t ClassName[] = L"VorlixForm";
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = 0;

HICON BigIcon = nullptr;
HICON SmallIcon = nullptr;
// The windows' class, once registered.
ATOM FormClass = 0;

TRect ToTRect(const RECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Every monitor's work area: together, the desktop.
std::vector<TRect> WorkAreas()
{
    std::vector<TRect> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR handle, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO monitor {};
            monitor.cbSize = sizeof(monitor);
            if (GetMonitorInfoW(handle, &monitor))
                reinterpret_cast<std::vector<TRect> *>(found)->push_back(ToTRect(monitor.rcWork));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace

void Win32Form::SetIcons(HICON big, HICON small)
{
    BigIcon = big;
    SmallIcon = small;
}

bool Win32Form::IsForm(HWND window)
{
    return window && FormClass && GetClassLongPtrW(window, GCW_ATOM) == FormClass;
}

Win32Form::Win32Form(TForm &form, Win32Fonts &fonts, Win32Icons &icons)
    : m_form(form), m_fonts(fonts), m_icons(icons)
{
    // Registered once, with the icons given by then.
    FormClass = RegisterWindowClass({.Name = ClassName,
                                     .Procedure = Win32WindowObject::WindowProc,
                                     .Shown = true,
                                     .BigIcon = BigIcon,
                                     .SmallIcon = SmallIcon});
    m_window
        = CreateWindowExW(ExStyle, ClassName, ToWide(form.Caption).c_str(), Style, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                          GetModuleHandleW(nullptr), static_cast<Win32WindowObject *>(this));
    if (!m_window)
        throw Exception("Windows made no window (error " + std::to_string(GetLastError()) + ")");
    m_dpi = Win32Dpi::OfWindow(m_window);
    LoadIcons();
}

Win32Form::~Win32Form()
{
    Detach();
    Win32Control::DestroyWithoutHiding(m_window);
}

HFONT Win32Form::Font() const
{
    return m_fonts.At(m_dpi);
}

void Win32Form::LoadIcons()
{
    // The class's icons (at the system's scale) draw the frame; the window's own are what
    // WM_GETICON answers to the taskbar, Alt+Tab and other programs, which do not all fall back
    // to the class.
    HICON big = m_icons.At(SM_CXICON, m_dpi);
    HICON small = m_icons.At(SM_CXSMICON, m_dpi);
    // The small one first: a window given a big icon alone makes itself a small one from it,
    // which the small one then replaces.
    SendMessageW(m_window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(small ? small : SmallIcon));
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big ? big : BigIcon));
}

void Win32Form::SetBounds(const TRect &bounds)
{
    // The layout gives the client area's size; the frame around it stands at Left, Top, both
    // times the scale, unless that would leave part of the title bar off the desktop.
    m_layoutSize = {bounds.Width, bounds.Height};
    const auto scaled = [this](int value) { return Win32Dpi::Scaled(value, m_dpi); };
    RECT frame {0, 0, scaled(bounds.Width), scaled(bounds.Height)};
    Win32Dpi::AdjustFrame(frame, Style, ExStyle, m_dpi);
    OffsetRect(&frame, scaled(bounds.Left) - frame.left, scaled(bounds.Top) - frame.top);
    const TPoint position = ReachablePosition(ToTRect(frame), CaptionHeight(), WorkAreas());
    OffsetRect(&frame, position.X - frame.left, position.Y - frame.top);
    SetWindowPos(m_window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LONG Win32Form::CaptionHeight() const
{
    RECT frame {0, 0, 0, 0};
    Win32Dpi::AdjustFrame(frame, Style, ExStyle, m_dpi);
    return -frame.top;
}

TWSPlacement Win32Form::Placement() const
{
    RECT frame;
    GetWindowRect(m_window, &frame);
    return {ToTRect(frame), int(CaptionHeight()), WorkAreas()};
}

void Win32Form::MoveFrame(TPoint position)
{
    SetWindowPos(m_window, nullptr, position.X, position.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Win32Form::SizeAt(UINT dpi) const
{
    RECT client;
    GetClientRect(m_window, &client);
    // At its layout's size the window takes the layout's size at the new scale, with no
    // rounding carried over from the old one.
    const bool asLaid = client.right == Win32Dpi::Scaled(m_layoutSize.cx, m_dpi)
        && client.bottom == Win32Dpi::Scaled(m_layoutSize.cy, m_dpi);
    RECT frame {0, 0,
                asLaid ? Win32Dpi::Scaled(m_layoutSize.cx, dpi)
                       : MulDiv(client.right, int(dpi), int(m_dpi)),
                asLaid ? Win32Dpi::Scaled(m_layoutSize.cy, dpi)
                       : MulDiv(client.bottom, int(dpi), int(m_dpi))};
    Win32Dpi::AdjustFrame(frame, Style, ExStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Win32Form::DpiChanged(UINT dpi, const RECT &suggested)
{
    m_dpi = dpi;
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    struct Scale
    {
        UINT dpi;
        HFONT font;
    } scale {dpi, Font()};
    EnumChildWindows(
        m_window,
        [](HWND child, LPARAM data) -> BOOL {
            const auto &scale = *reinterpret_cast<const Scale *>(data);
            if (Win32Control *control = From<Win32Control>(child))
                control->Rescale(scale.dpi, scale.font);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&scale));
    LoadIcons();
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Form::SetCaption(const std::string &caption)
{
    SetWindowTextW(m_window, ToWide(caption).c_str());
}

void Win32Form::Show()
{
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
}

void Win32Form::Hide()
{
    // Hiding a window tells the windows it owns nothing: a message one of its controls shows
    // closes with it, rather than stand alone for a window the user closed.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM owner) -> BOOL {
            if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner))
                PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(m_window));
    ShowWindow(m_window, SW_HIDE);
}

bool Win32Form::Visible() const
{
    return IsWindowVisible(m_window);
}

void Win32Form::Repaint()
{
    RedrawWindow(m_window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Win32Form::SetTabOrder(const std::vector<TWSControl *> &controls)
{
    // Windows takes the tab order from the order of the child windows: these come first.
    HWND previous = HWND_TOP;
    for (TWSControl *control : controls) {
        HWND window = dynamic_cast<Win32Control &>(*control).Window();
        SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

void Win32Form::RestoreFocus()
{
    if (!m_focus || !IsChild(m_window, m_focus))
        m_focus = GetNextDlgTabItem(m_window, nullptr, FALSE);
    // A window without controls that take the focus keeps it itself, so that keys reach it.
    SetFocus(m_focus ? m_focus : m_window);
}

LRESULT Win32Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Not destroyed: the core hides the window, or ends the program for the main window.
        m_form.CloseRequested();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_focus = focus;
        } else if (!HIWORD(wParam)) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_NEXTDLGCTL:
        // Sent by IsDialogMessage for Tab; only dialogs answer it on their own.
        if (!LOWORD(lParam)) {
            if (HWND next = GetNextDlgTabItem(m_window, GetFocus(), wParam != 0))
                SetFocus(next);
        } else if (wParam) {
            SetFocus(reinterpret_cast<HWND>(wParam));
        }
        return 0;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE *>(lParam) = SizeAt(UINT(wParam));
        return TRUE;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        // A monitor added, removed or resized; Windows tells every top-level window, shown or
        // hidden.
        m_form.DesktopChanged();
        break;
    case WM_SETTINGCHANGE:
        // A panel (the taskbar, a docked bar) took or gave back part of a monitor.
        if (wParam == SPI_SETWORKAREA)
            m_form.DesktopChanged();
        break;
    case WM_COMMAND:
        if (auto *control = From<Win32Control>(reinterpret_cast<HWND>(lParam)))
            control->Notified(HIWORD(wParam));
        break;
    case WM_CTLCOLORSTATIC:
        if (const Win32Label *label = From<Win32Label>(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(label->Background(reinterpret_cast<HDC>(wParam)));
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
