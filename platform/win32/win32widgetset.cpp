#include "win32widgetset.h"
#include "exception.h"
#include "failurereport.h"
#include "win32countformat.h"
#include "win32dpi.h"
#include "win32form.h"
#include "win32image.h"
#include "win32label.h"
#include "win32memo.h"
#include "win32notice.h"
#include "win32strings.h"
#include "win32texts.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string_view>

namespace {

// The program's name as its file gives it, without folder and ".exe": how messages name it.
std::string ProgramName(std::string_view path)
{
    if (const std::size_t slash = path.find_last_of("\\/"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (path.size() > 4) {
        std::string extension(path.substr(path.size() - 4));
        for (char &c : extension)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (extension == ".exe")
            path.remove_suffix(4);
    }
    return std::string(path);
}

Win32Form &Native(TWSForm &form)
{
    return static_cast<Win32Form &>(form);
}

// The desktop cannot start: said in one line, on stderr for a console and in a message for a user
// who started the program without one, and the process ends with status 1.
[[noreturn]] void CannotStart(const std::string &program, const std::string &problem)
{
    std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, ToWide(problem).c_str(), ToWide(program).c_str(), MB_OK | MB_ICONERROR);
    std::exit(EXIT_FAILURE);
}

} // namespace

// A Windows build's desktop is Win32.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &argc, char **argv)
{
    const std::string path = argc > 0 ? argv[0] : "";
    try {
        return std::make_unique<Win32WidgetSet>(path);
    } catch (const Exception &e) {
        CannotStart(ProgramName(path), e.what());
    }
}

Win32WidgetSet::Win32WidgetSet(std::string programName) : m_programName(ProgramName(programName))
{
    // COM starts only when an assistive tool first asks (Win32AccessibleText).
    const INITCOMMONCONTROLSEX controls {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

Win32WidgetSet::~Win32WidgetSet() = default;

void Win32WidgetSet::Initialize(const std::string &)
{
    // Windows finds the program's name and icon in its file: it has no desktop entry to name.
    // The program's icon in the two sizes Windows shows (title bar and taskbar, Alt+Tab), at the
    // system's scale: every window's class carries them. Each window adds its own pair at its
    // own scale.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto icon = [instance](int metric) {
        // Shared: loaded once however often the program starts its desktop, and kept for the
        // window class, which holds the first pair it was given.
        const int side = Win32Dpi::Metric(metric, Win32Dpi::System());
        return static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, side, side, LR_SHARED));
    };
    m_bigIcon = icon(SM_CXICON);
    m_smallIcon = icon(SM_CXSMICON);
    Win32Form::SetIcons(m_bigIcon, m_smallIcon);
    m_fonts.Enable();
}

std::optional<std::string> Win32WidgetSet::LayoutBytes(const std::string &className)
{
    // Each layout is an RCDATA resource named after its window class (vorlix_add_layout).
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, ToWide(className).c_str(), MAKEINTRESOURCEW(10));
    if (!resource)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(module, resource);
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        throw Exception("Windows cannot load it (error " + std::to_string(GetLastError()) + ")");
    return std::string(static_cast<const char *>(bytes), SizeofResource(module, resource));
}

std::unique_ptr<TWSForm> Win32WidgetSet::CreateForm(TForm &form)
{
    return std::make_unique<Win32Form>(form, m_fonts, m_icons);
}

std::unique_ptr<TWSImage> Win32WidgetSet::CreateImage(TImage &image, TWSForm &parent,
                                                      const TControlLayout &layout)
{
    return std::make_unique<Win32Image>(image, Native(parent).Window(), layout);
}

std::unique_ptr<TWSLabel> Win32WidgetSet::CreateLabel(TLabel &, TWSForm &parent,
                                                      const TControlLayout &layout)
{
    return std::make_unique<Win32Label>(Native(parent).Window(), layout, Native(parent).Font());
}

std::unique_ptr<TWSMemo> Win32WidgetSet::CreateMemo(TMemo &memo, TWSForm &parent,
                                                    const TControlLayout &layout)
{
    return std::make_unique<Win32Memo>(memo, Native(parent).Window(), layout,
                                       Native(parent).Font());
}

std::unique_ptr<TWSNotice> Win32WidgetSet::CreateNotice(TWSForm &owner)
{
    return std::make_unique<Win32Notice>(Native(owner).Window());
}

void Win32WidgetSet::Beep()
{
    MessageBeep(MB_OK);
}

Win32WidgetSet::MessageFetch &Win32WidgetSet::FetchMessage()
{
    static MessageFetch fetch = GetMessageW;
    return fetch;
}

void Win32WidgetSet::Run()
{
    // Ends as soon as the message that asked for it is handled, as Qt's loop does: messages
    // already queued (actions posted before the main window closed) are not run. WM_QUIT would
    // only come once the queue is empty.
    MSG message;
    while (!m_terminated) {
        const BOOL fetched = FetchMessage()(&message, nullptr, 0, 0);
        // A message sent from elsewhere (another program's WM_CLOSE), which GetMessageW handles
        // while it waits, may have ended the loop.
        if (m_terminated || fetched == 0)
            break;
        if (fetched == -1) {
            // Wine fails the fetch when another program sends a message too large to carry
            // (about a million characters); taking that for the end would lose the box's text.
            ReportFailure("Windows could not hand the program its next message (error "
                          + std::to_string(GetLastError()) + "). The program goes on.");
            continue;
        }
        // Keys go through the dialog manager of their window, which moves the focus on Tab.
        HWND window = GetAncestor(message.hwnd, GA_ROOT);
        // So do a modeless dialog's (the text box's refusal message), which takes Enter and Esc.
        wchar_t windowClass[8] = L"";
        const bool dialog
            = GetClassNameW(window, windowClass, 8) && std::wstring_view(windowClass) == L"#32770";
        if ((Win32Form::IsForm(window) || dialog) && IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    m_terminated = false;
}

void Win32WidgetSet::Terminate()
{
    m_terminated = true;
    m_postWindow.DropPending();
    // Wakes GetMessageW where it waits: a message sent from elsewhere is handled inside it, which
    // returns only for a posted one.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void Win32WidgetSet::Post(std::function<void()> action)
{
    m_postWindow.Post(std::move(action));
}

void Win32WidgetSet::ShowError(const std::string &message)
{
    enum { Ignore = 100, EndProgram };
    const std::wstring ignore = ToWide(Text(TText::ErrorIgnore));
    const std::wstring endProgram = ToWide(Text(TText::ErrorEndProgram));
    const TASKDIALOG_BUTTON buttons[]
        = {{Ignore, ignore.c_str()}, {EndProgram, endProgram.c_str()}};
    const std::wstring title = ToWide(m_programName);
    const std::wstring content = ToWide(message);
    TASKDIALOGCONFIG config {};
    config.cbSize = sizeof(config);
    config.hwndParent = GetActiveWindow();
    // Closing the message ignores the failure, as Escape does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    // Laid out as the language of its answers reads.
    const bool rightToLeft = TextsReadRightToLeft();
    if (rightToLeft)
        config.dwFlags |= TDF_RTL_LAYOUT;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = content.c_str();
    config.cButtons = UINT(std::size(buttons));
    config.pButtons = buttons;
    config.nDefaultButton = Ignore;
    // Looked up, not imported: the program also starts where common controls 6 are missing.
    using TaskDialogFunction = HRESULT(WINAPI *)(const TASKDIALOGCONFIG *, int *, int *, BOOL *);
    const auto taskDialog = reinterpret_cast<TaskDialogFunction>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
    int pressed = Ignore;
    if (!taskDialog || FAILED(taskDialog(&config, &pressed, nullptr, nullptr))) {
        // Without common controls 6 (no manifest): Windows' plain message box.
        const std::wstring question = content + L"\n\n" + ToWide(Text(TText::ErrorEndQuestion));
        pressed = MessageBoxW(config.hwndParent, question.c_str(), title.c_str(),
                              MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2
                                  | (rightToLeft ? MB_RTLREADING | MB_RIGHT : 0))
                == IDYES
            ? EndProgram
            : Ignore;
    }
    if (pressed == EndProgram)
        ExitProcess(1);
}

std::string Win32WidgetSet::FormatCount(std::size_t count) const
{
    // Windows' own formatter, asked for no decimals, in the user's grouping and separator.
    const std::wstring digits = std::to_wstring(count);
    const Win32CountFormat format;
    wchar_t formatted[128];
    if (!GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format.Format, formatted,
                           128))
        return ToUtf8(digits);
    return ToUtf8(formatted);
}

std::string Win32WidgetSet::Text(TText text) const
{
    return LoadText(unsigned(text), EnglishText(text));
}
