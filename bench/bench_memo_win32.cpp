// A paste of 5 MB in lines into the trace window's text box on Win32, against the same paste into
// a plain edit control of the same size, styles and font, in turns, from empty until shown. Under
// Wine these are Wine's figures, not Windows'.

#include "ltrace_unit.h"
#include "tapplication.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void PutOnClipboard(const std::wstring &text, HWND owner)
{
    if (!OpenClipboard(owner))
        return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

// The paste as Ctrl+V and the context menu make it, from an empty box until it is painted.
double PasteMilliseconds(HWND box)
{
    SetWindowTextW(box, L"");
    SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
    UpdateWindow(box);
    const auto start = std::chrono::steady_clock::now();
    SendMessageW(box, WM_PASTE, 0, 0);
    UpdateWindow(box);
    const std::chrono::duration<double, std::milli> elapsed
        = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Trace_Form);
    Trace_Form->Show();
    HWND trace = FindWindowW(L"VorlixForm", L"Trace");
    HWND box = trace ? FindWindowExW(trace, nullptr, L"Edit", nullptr) : nullptr;
    if (!box) {
        std::fprintf(stderr, "the trace window or its text box was not made\n");
        return 1;
    }

    // The plain control: an edit control as Windows gives it, in a window of its own, as large as
    // the box, with its styles and font, and room for the text (30,000 characters otherwise).
    RECT place;
    GetClientRect(box, &place);
    HWND frame = CreateWindowExW(0, L"STATIC", L"Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 100,
                                 place.right + 40, place.bottom + 60, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    const auto style = DWORD(GetWindowLongPtrW(box, GWL_STYLE));
    const auto exStyle = DWORD(GetWindowLongPtrW(box, GWL_EXSTYLE));
    HWND plain
        = CreateWindowExW(exStyle, L"EDIT", L"", (style & ~WS_CHILD) | WS_CHILD, 5, 5, place.right,
                          place.bottom, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(plain, WM_SETFONT, SendMessageW(box, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(plain, EM_SETLIMITTEXT, 0x7ffffffe, 0);
    UpdateWindow(frame);

    std::wstring fiveMegabytes;
    for (int i = 0; fiveMegabytes.size() < 5u * (1u << 20); ++i)
        fiveMegabytes += L"line " + std::to_wstring(i) + L" of the text pasted into the box\r\n";
    PutOnClipboard(fiveMegabytes, frame);

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> ratios, boxTimes, plainTimes;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with the other.
        double boxTime = 0, plainTime = 0;
        if (round % 2 == 0) {
            boxTime = PasteMilliseconds(box);
            plainTime = PasteMilliseconds(plain);
        } else {
            plainTime = PasteMilliseconds(plain);
            boxTime = PasteMilliseconds(box);
        }
        ratios.push_back(boxTime / plainTime);
        boxTimes.push_back(boxTime);
        plainTimes.push_back(plainTime);
    }
    const int held = GetWindowTextLengthW(box), plainHeld = GetWindowTextLengthW(plain);
    std::printf("a paste of 5 MB in lines, from empty until shown (median of %d rounds, in "
                "turns):\n  plain edit control %9.1f ms (holds %d chars)\n  the text box "
                "%15.1f ms (holds %d chars)  %5.2fx (goal: at most 1.1x)\n",
                rounds, Median(plainTimes), plainHeld, Median(boxTimes), held, Median(ratios));
    SetWindowTextW(box, L"");
    SetWindowTextW(plain, L"");
    DestroyWindow(frame);
    return 0;
}
