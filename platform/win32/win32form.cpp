#include "win32form.h"
#include "exception.h"
#include "tform.h"
#include "win32control.h"
#include "win32guard.h"
#include "win32label.h"
#include "win32strings.h"

namespace {

constexpr wchar_t ClassName[] = L"VorlixForm";
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = 0;

HICON BigIcon = nullptr;
HICON SmallIcon = nullptr;

} // namespace

void Win32Form::SetIcons(HICON big, HICON small)
{
    BigIcon = big;
    SmallIcon = small;
}

ATOM Win32Form::RegisteredClass()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ObjectWindowProc<Win32Form>;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = BigIcon;
        windowClass.hIconSm = SmallIcon;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

bool Win32Form::IsForm(HWND window)
{
    return window && GetClassLongPtrW(window, GCW_ATOM) == RegisteredClass();
}

Win32Form::Win32Form(TForm &form, HFONT font) : m_form(form), m_font(font)
{
    if (!RegisteredClass())
        throw Exception("Windows refused the windows' class (error "
                        + std::to_string(GetLastError()) + ")");
    m_window = CreateWindowExW(ExStyle, ClassName, ToWide(form.Caption).c_str(), Style,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw Exception("Windows made no window (error " + std::to_string(GetLastError()) + ")");
    // The class's icons draw the frame; the window's own are what WM_GETICON answers to the
    // taskbar, Alt+Tab and other programs, which do not all fall back to the class.
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(BigIcon));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon));
}

Win32Form::~Win32Form()
{
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

void Win32Form::SetBounds(const TRect &bounds)
{
    // The layout gives the client area's size; the frame around it stands at Left, Top.
    RECT frame {0, 0, bounds.Width, bounds.Height};
    AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    SetWindowPos(m_window, nullptr, bounds.Left, bounds.Top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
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

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Not destroyed: the core hides the window, or ends the program for the main window.
        Guarded([this] { m_form.CloseRequested(); });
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
    case WM_CTLCOLORSTATIC:
        if (Win32Label *label = Win32Label::FromWindow(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(label->Background(reinterpret_cast<HDC>(wParam)));
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
