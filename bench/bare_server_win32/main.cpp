// The same two windows as the server, written directly on the Win32 API with the same icon, font
// and manifest: the yardstick for the Windows program's start-up time and memory.
//
// Built twice more to tell where the Windows program's extra time and memory go: with what it
// would load beyond this program if it loaded everything at start-up (COM, the DLLs of its
// layouts, accessibility and alpha blending, and the annotation service, which it now loads only
// when first needed; BARE_WITH_LIBRARIES), and with its picture and paint buffer
// (BARE_WITH_BUFFERS).

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdint>
#include <vector>

namespace {

constexpr DWORD FrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The manifest declares the program aware of the display's scale, as the Windows program's does:
// like it, this one scales its windows and its board itself, from pixels at 96 dpi.
int Scaled(int pixels)
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return MulDiv(pixels, dpi, 96);
}

// The board, drawn on the window on every repaint: a brush colour and a fill per square.
LRESULT CALLBACK BoardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int i = 0; i <= 99; ++i) {
        for (int j = 0; j <= 99; ++j) {
            const int shade = (i + j) % 2 == 0 ? 140 : 100;
            SetDCBrushColor(dc, RGB(shade, shade, shade));
            const RECT square {Scaled(12 * i), Scaled(12 * j), Scaled(12 * i + 12),
                               Scaled(12 * j + 12)};
            FillRect(dc, &square, brush);
        }
    }
    EndPaint(window, &paint);
    return 0;
}

// Closing the server window ends the program; closing the trace window hides it.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        if (GetWindowLongPtrW(window, GWLP_USERDATA))
            PostQuitMessage(0);
        else
            ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Frame(const wchar_t *title, int left, int top, int width, int height, bool main)
{
    RECT frame {0, 0, Scaled(width), Scaled(height)};
    AdjustWindowRectEx(&frame, FrameStyle, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BareFrame", title, FrameStyle, Scaled(left), Scaled(top),
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, main);
    return window;
}

HWND Child(const wchar_t *windowClass, const wchar_t *text, DWORD style, DWORD exStyle, HWND parent,
           int left, int top, int width, int height, HFONT font)
{
    HWND window = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                  Scaled(left), Scaled(top), Scaled(width), Scaled(height), parent,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    if (font)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

} // namespace

#ifdef BARE_WITH_BUFFERS
// Two 32-bit bitmaps of the image's size, written once: the stored picture and the paint buffer.
std::vector<std::uint32_t> Picture(476 * 457, 0xffffffffu), Buffer(476 * 457, 0xff000000u);
#endif

int main()
{
#ifdef BARE_WITH_LIBRARIES
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const wchar_t *library : {L"msimg32.dll", L"oleaut32.dll", L"shlwapi.dll", L"oleacc.dll"})
        LoadLibraryW(library);
    // Windows' annotation service, which the program asks for its accessible names.
    const CLSID annotations
        = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    const IID services
        = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    IUnknown *service = nullptr;
    if (SUCCEEDED(CoCreateInstance(annotations, nullptr, CLSCTX_INPROC_SERVER, services,
                                   reinterpret_cast<void **>(&service))))
        service->Release();
#endif
    const INITCOMMONCONTROLSEX controls {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto icon = [instance](int width, int height) {
        return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(width), GetSystemMetrics(height),
                                             LR_SHARED));
    };
    HFONT font = CreateFontW(-Scaled(10), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Tahoma");

    WNDCLASSEXW frameClass {};
    frameClass.cbSize = sizeof(frameClass);
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hIcon = icon(SM_CXICON, SM_CYICON);
    frameClass.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
    frameClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frameClass.lpszClassName = L"BareFrame";
    RegisterClassExW(&frameClass);
    WNDCLASSEXW boardClass {};
    boardClass.cbSize = sizeof(boardClass);
    boardClass.lpfnWndProc = BoardProc;
    boardClass.hInstance = instance;
    boardClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    boardClass.lpszClassName = L"BareBoard";
    RegisterClassExW(&boardClass);

    HWND server = Frame(L"Vorlix_Server_Form", 196, 131, 653, 487, true);
    Child(L"BareBoard", L"", 0, 0, server, 21, 14, 476, 457, nullptr);

    HWND trace = Frame(L"Trace", 712, 144, 276, 427, false);
    const RECT labels[]
        = {{13, 10, 31, 13}, {15, 38, 31, 13}, {153, 12, 31, 13}, {151, 32, 31, 13}};
    const wchar_t *captions[] = {L"Label1", L"Label2", L"Label3", L"Label4"};
    for (int i = 0; i < 4; ++i)
        Child(L"STATIC", captions[i], SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, trace, labels[i].left,
              labels[i].top, labels[i].right, labels[i].bottom, font);
    Child(L"EDIT", L"", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
          WS_EX_CLIENTEDGE, trace, 5, 76, 265, 344, font);

    ShowWindow(trace, SW_SHOW);
    ShowWindow(server, SW_SHOW);
    SetForegroundWindow(server);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(GetAncestor(message.hwnd, GA_ROOT), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
