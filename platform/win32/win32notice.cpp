#include "win32notice.h"
#include "win32control.h"
#include "win32strings.h"

#include <string_view>
#include <vector>

namespace {

constexpr int NoticeText = 100;

// Words of a dialog template in memory: a caption, a text and an OK button, in dialog units.
void AddString(std::vector<WORD> &words, std::wstring_view text)
{
    words.insert(words.end(), text.begin(), text.end());
    words.push_back(0);
}

void AddItem(std::vector<WORD> &words, DWORD style, short x, short y, short cx, short cy, WORD id,
             WORD windowClass, std::wstring_view text)
{
    if (words.size() % 2)
        words.push_back(0); // items start on a DWORD
    const DWORD exStyle = 0;
    words.push_back(LOWORD(style));
    words.push_back(HIWORD(style));
    words.push_back(LOWORD(exStyle));
    words.push_back(HIWORD(exStyle));
    for (short value : {x, y, cx, cy})
        words.push_back(WORD(value));
    words.push_back(id);
    words.push_back(0xffff);
    words.push_back(windowClass);
    AddString(words, text);
    words.push_back(0); // no creation data
}

std::vector<WORD> NoticeTemplate(std::wstring_view caption)
{
    std::vector<WORD> words;
    const DWORD style
        = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_CENTER | DS_MODALFRAME | WS_VISIBLE;
    words.push_back(LOWORD(style));
    words.push_back(HIWORD(style));
    words.push_back(0); // extended style
    words.push_back(0);
    words.push_back(2); // items
    for (short value : {0, 0, 230, 62})
        words.push_back(WORD(value));
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    AddString(words, caption);
    words.push_back(8);
    AddString(words, L"MS Shell Dlg");
    AddItem(words, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 7, 7, 216, 30, NoticeText, 0x0082,
            L"");
    AddItem(words, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 173, 41, 50, 14, IDOK,
            0x0080, L"OK");
    return words;
}

INT_PTR CALLBACK NoticeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        Win32Control::DestroyWithoutHiding(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            Win32Control::DestroyWithoutHiding(dialog);
        return TRUE;
    }
    return FALSE;
}

} // namespace

Win32Notice::Win32Notice(HWND owner) : m_owner(owner) { }

Win32Notice::~Win32Notice()
{
    if (HWND dialog = Window())
        Win32Control::DestroyWithoutHiding(dialog);
}

HWND Win32Notice::Window() const
{
    return IsWindow(m_dialog) ? m_dialog : nullptr;
}

bool Win32Notice::Visible() const
{
    return Window() && IsWindowVisible(m_dialog);
}

void Win32Notice::Show(const std::string &utf8)
{
    const std::wstring text = ToWide(utf8);
    HWND owner = m_owner;
    if (HWND dialog = Window()) {
        SetDlgItemTextW(dialog, NoticeText, text.c_str());
        return;
    }
    const std::wstring caption = WindowText(owner);
    const std::vector<WORD> words = NoticeTemplate(caption);
    m_dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                          reinterpret_cast<const DLGTEMPLATE *>(words.data()),
                                          owner, NoticeMessage, 0);
    if (!m_dialog) {
        MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SetDlgItemTextW(m_dialog, NoticeText, text.c_str());
}
