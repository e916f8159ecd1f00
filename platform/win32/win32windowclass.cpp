#include "win32windowclass.h"
#include "exception.h"
#include "win32strings.h"
#include "win32texts.h"

#include <map>
#include <string>

ATOM RegisterWindowClass(const Win32WindowClass &windowClass)
{
    // Used from the thread of the event loop only, as the whole layer is.
    static std::map<std::wstring, ATOM> registered;
    if (const auto found = registered.find(windowClass.Name); found != registered.end())
        return found->second;
    WNDCLASSEXW description {};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = windowClass.Procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hIcon = windowClass.BigIcon;
    description.hIconSm = windowClass.SmallIcon;
    if (windowClass.Shown) {
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }
    description.lpszClassName = windowClass.Name;
    const ATOM atom = RegisterClassExW(&description);
    if (!atom)
        throw Exception(
            Win32TextFilled(Win32Text::WindowClassRefused,
                            {ToUtf8(windowClass.Name), std::to_string(GetLastError())}));
    registered.emplace(windowClass.Name, atom);
    return atom;
}
