// The Win32 widget set from inside the program: its two windows built through the application
// object as the program builds them, looked at with Windows' own calls and driven with messages.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>

#include "failingallocation.h"
#include "failurereport.h"
#include "ltrace_unit.h"
#include "tapplication.h"
#include "testprogram.h"
#include "tform.h"
#include "tlabel.h"
#include "tmemo.h"
#include "twidgetset.h"
#include "vorlix_server_unit.h"
#include "win32countformat.h"
#include "win32dc.h"
#include "win32dpi.h"
#include "win32selected.h"
#include "win32testsupport.h"

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The display scale this run's prefix was given (CTest's VORLIX_TEST_DPI; 96 unless said).
UINT TestDpi()
{
    // The environment is read once, on the first call, and each later call gives the same value.
    // An unset or empty variable gives 96; text that does not begin with a number gives 0, since
    // atoi does, and every length from S() would then be 0.
    static const UINT dpi = [] {
        const char *given = std::getenv("VORLIX_TEST_DPI");
        return given && *given ? UINT(std::atoi(given)) : 96u;
    }();
    return dpi;
}

// A layout's pixels at dpi.
int At(UINT dpi, int value)
{
    // MulDiv rounds to the nearest whole number where plain division would cut: 653 at 144 dpi is
    // 979.5 and gives 980, 21 at 120 dpi is 26.25 and gives 26. The expected places in the tests
    // depend on the program rounding the same way.
    return MulDiv(value, int(dpi), 96);
}

// A layout's pixels at this run's scale.
int S(int value)
{
    // Scale each length by itself, not a sum of scaled ones, as rounding differs: at 120 dpi S(5)
    // + S(265) is 6 + 331 = 337, but S(270) is 338.
    return At(TestDpi(), value);
}

RECT Frame(HWND window)
{
    // The rectangle is in screen coordinates and includes the title bar and borders; right and
    // bottom lie one past the last pixel, so right - left is the width.
    RECT frame;
    GetWindowRect(window, &frame);
    return frame;
}

std::string Describe(const RECT &r)
{
    // Four longs of at most 11 characters each, five other characters and the closing zero take 50
    // bytes at most.
    char text[64];
    std::snprintf(text, sizeof(text), "(%ld,%ld) %ldx%ld", r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    return text;
}

std::string FontFace(HFONT font)
{
    // GetTextFaceW names the face Windows really chose for the font, which need not be the one
    // asked for. The label test depends on that to tell whether Tahoma is there. tmHeight is the
    // height of the whole character cell, so it may differ from what FontHeight gives for the same
    // font.
    const Win32DC screen(nullptr);
    const Win32Selected selected(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, face);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    return Narrow(face) + ", " + std::to_string(metrics.tmHeight) + " pixels high";
}

// The height font was asked for, in pixels.
int FontHeight(HFONT font)
{
    // lfHeight is negative when the height of the characters is asked for and positive for that of
    // the cell; the sign is dropped here. With no font, GetObjectW writes nothing and the zeroed
    // description gives 0.
    LOGFONTW description {};
    GetObjectW(font, sizeof(description), &description);
    return std::abs(int(description.lfHeight));
}

// How far from its left edge text drawn in font has ink: 0 for none.
int InkWidth(const std::wstring &text, HFONT font)
{
    // The text is drawn black on a white bitmap of this size and every pixel that is not pure
    // white counts, smoothed edges included. The result is the rightmost such column plus one, so
    // ink in column 30 gives 31. Text wider than the bitmap is cut, and 100 is the most this can
    // return.
    constexpr int Width = 100;
    constexpr int Height = 30;
    const Win32DC screen(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen, not the memory context: a new memory context holds a
    // monochrome bitmap, and one made to match it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, Width, Height);
    int ink = 0;
    {
        // The inner block ends both selections before the bitmap is deleted, because Windows does
        // not delete a bitmap that is still selected into a device context.
        const Win32Selected selectedBitmap(memory, bitmap);
        const Win32Selected selectedFont(memory, font);
        PatBlt(memory, 0, 0, Width, Height, WHITENESS);
        SetTextColor(memory, RGB(0, 0, 0));
        SetBkMode(memory, TRANSPARENT);
        TextOutW(memory, 0, 0, text.c_str(), int(text.size()));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (GetPixel(memory, x, y) != RGB(255, 255, 255))
                    ink = std::max(ink, x + 1);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    return ink;
}

void CheckPlace(const RECT &place, int left, int top, int width, int height, const char *what)
{
    // The message is kept until the function returns, so any of the four checks that fails prints
    // the whole place. They are CHECKs, not REQUIREs: one wrong edge does not hide the others.
    INFO(std::string(what) << " is at " << Describe(place));
    CHECK(place.left == left);
    CHECK(place.top == top);
    CHECK(place.right - place.left == width);
    CHECK(place.bottom - place.top == height);
}

void CheckFrameAt(HWND window, int left, int top, const char *what)
{
    // Only the position is compared. The frame's size depends on how thick Windows draws borders
    // and title bar, so sizes are checked on the client area instead.
    const RECT frame = Frame(window);
    INFO(std::string(what) << "'s frame is at " << Describe(frame));
    CHECK(frame.left == left);
    CHECK(frame.top == top);
}

void CheckClientSize(HWND window, int width, int height, const char *what)
{
    const SIZE size = ClientSize(window);
    INFO(std::string(what) << "'s client area is " << size.cx << "x" << size.cy);
    CHECK(size.cx == width);
    CHECK(size.cy == height);
}

} // namespace

TEST_CASE("the windows stand where their layouts put them, at the display's scale")
{
    // The layout gives the place of a window's frame but the size of its client area, hence the
    // two kinds of check for each window. Controls are measured from their parent's client area.
    Program program;
    program.Show();
    HWND image = FindChild(program.server, L"VorlixImage");
    REQUIRE_MESSAGE(image, "the server window has no image control");

    INFO("the display's scale: " << TestDpi() << " dpi");
    CheckFrameAt(program.server, S(196), S(131), "the server window");
    CheckClientSize(program.server, S(653), S(487), "the server window");
    CheckFrameAt(program.trace, S(712), S(144), "the trace window");
    CheckClientSize(program.trace, S(276), S(427), "the trace window");
    CheckPlace(PlaceInParent(image), S(21), S(14), S(476), S(457), "Image1");
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE(edit);
    CheckPlace(PlaceInParent(edit), S(5), S(76), S(265), S(344), "Trace_Memo");

    SUBCASE("enlarging the server window moves nothing")
    {
        // The 200 and 150 are screen pixels and are not scaled. The frame keeps its thickness, so
        // the client area must grow by the same amount, which is what the wait looks for.
        // SWP_NOMOVE makes the two zeros for the position ignored.
        const RECT before = Frame(program.server);
        SetWindowPos(program.server, nullptr, 0, 0, before.right - before.left + 200,
                     before.bottom - before.top + 150, SWP_NOMOVE | SWP_NOZORDER);
        CHECK_MESSAGE(PumpUntil([&] { return ClientSize(program.server).cx == S(653) + 200; }),
                      "the server window did not grow");
        CheckFrameAt(program.server, S(196), S(131), "the enlarged server window");
        CheckPlace(PlaceInParent(image), S(21), S(14), S(476), S(457),
                   "Image1 in the enlarged window");
        CheckFrameAt(program.trace, S(712), S(144), "the trace window");
    }
}

namespace {

// Every monitor's work area.
std::vector<RECT> WorkAreas()
{
    std::vector<RECT> areas;
    // The callback captures nothing, as Windows takes a plain function pointer, so the vector
    // travels in the LPARAM. The enumeration is over before this call returns, which keeps the
    // local's address valid. Returning TRUE asks for the next monitor, and one that cannot be
    // described is left out.
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR handle, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO monitor {};
            monitor.cbSize = sizeof(monitor);
            if (GetMonitorInfoW(handle, &monitor))
                reinterpret_cast<std::vector<RECT> *>(found)->push_back(monitor.rcWork);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// Whether every pixel of the rectangle's edges lies in a work area: for a rectangle as high as a
// title bar, every pixel of it, since the areas are rectangles themselves.
bool OnTheDesktop(const RECT &rect)
{
    // The work areas are read once for the call. Edge pixels may lie in different areas, so a
    // title bar across two adjoining monitors passes. The last column is right - 1 and the last
    // row bottom - 1, and PtInRect likewise leaves out an area's right and bottom.
    const std::vector<RECT> areas = WorkAreas();
    const auto on = [&](LONG x, LONG y) {
        const POINT point {x, y};
        return std::any_of(areas.begin(), areas.end(),
                           [&](const RECT &area) { return PtInRect(&area, point); });
    };
    for (LONG x = rect.left; x < rect.right; ++x)
        if (!on(x, rect.top) || !on(x, rect.bottom - 1))
            return false;
    for (LONG y = rect.top; y < rect.bottom; ++y)
        if (!on(rect.left, y) || !on(rect.right - 1, y))
            return false;
    return true;
}

} // namespace

TEST_CASE("a window whose title bar would be off the desktop moves just onto it")
{
    Program program;
    program.Show();
    // CTest's VORLIX_TEST_MOVED names the windows that this run's screen and scale must move, and
    // on a desktop of several monitors VORLIX_TEST_PLACES where their frames then stand
    // ("Trace=712,200"); VORLIX_TEST_MONITORS how many monitors Windows must report.
    const auto setting = [](const char *name) {
        const char *given = std::getenv(name);
        return std::string(given ? given : "");
    };
    const std::string mustMove = setting("VORLIX_TEST_MOVED");
    const std::string places = setting("VORLIX_TEST_PLACES");
    const std::string monitors = setting("VORLIX_TEST_MONITORS");
    // With the variable set, too few or too many monitors stop the case here, before any place is
    // compared: the expected places hold only for the arrangement the run was made for.
    if (!monitors.empty()) {
        const std::vector<RECT> areas = WorkAreas();
        for (const RECT &area : areas)
            INFO("a monitor's work area: " << Describe(area));
        REQUIRE(areas.size() == std::size_t(std::stoi(monitors)));
    }
    // left and top are the layout's own pixels, scaled below with S(). The captions double as the
    // keys looked for in the environment settings, and neither is part of the other, so a plain
    // substring search tells them apart.
    struct Laid
    {
        HWND window;
        const char *caption;
        int left;
        int top;
    };
    for (const Laid &laid : {Laid {program.server, "Vorlix_Server_Form", 196, 131},
                             Laid {program.trace, "Trace", 712, 144}}) {
        INFO(laid.caption << " at " << TestDpi() << " dpi");
        const RECT frame = Frame(laid.window);
        // The client area's origin in screen coordinates, less the frame's top, gives the height
        // of the title bar together with the border above it, whatever the theme and scale.
        POINT clientTop {0, 0};
        ClientToScreen(laid.window, &clientTop);
        const LONG width = frame.right - frame.left;
        const LONG captionHeight = clientTop.y - frame.top;
        MONITORINFO monitor {};
        monitor.cbSize = sizeof(monitor);
        REQUIRE(
            GetMonitorInfoW(MonitorFromWindow(laid.window, MONITOR_DEFAULTTONEAREST), &monitor));
        const RECT &work = monitor.rcWork;
        INFO("the work area is " << Describe(work) << ", the frame " << Describe(frame));
        // The laid-out place is what is expected unless VORLIX_TEST_MOVED names the window. A
        // window not named there must stand exactly where its layout puts it, even if
        // VORLIX_TEST_PLACES has an entry for it.
        LONG left = S(laid.left);
        LONG top = S(laid.top);
        const bool moves = mustMove.find(laid.caption) != std::string::npos;
        const std::size_t placed = places.find(std::string(laid.caption) + "=");
        if (moves && placed != std::string::npos) {
            // In "Trace=712,200" the name and "=" take 6 characters, leaving "712,200". stol stops
            // at the comma and gives 712, and the rest after the comma gives 200. Another entry
            // may follow, since stol also stops at the first character after the number.
            const std::string at = places.substr(placed + std::strlen(laid.caption) + 1);
            left = std::stol(at);
            top = std::stol(at.substr(at.find(',') + 1));
        } else if (moves) {
            // On one monitor: the nearest place where the title bar fits the work area, its left
            // end first.
            left = std::max<LONG>(std::min<LONG>(left, work.right - width), work.left);
            // The minimum lifts the window until its title bar ends at the work area's bottom; the
            // maximum comes last, so the top edge wins if both cannot be met. With a work area
            // from 0 to 600 and a title bar of 26, a top of 700 becomes 574. The rest of the
            // window may run past the bottom.
            top = std::max<LONG>(std::min<LONG>(top, work.bottom - captionHeight), work.top);
        }
        CHECK(frame.left == left);
        CHECK(frame.top == top);
        // The whole title bar on the desktop, or, wider than the monitor, its left part.
        const RECT titleBar {frame.left, frame.top,
                             std::min<LONG>(frame.right, frame.left + (work.right - work.left)),
                             frame.top + captionHeight};
        CHECK(OnTheDesktop(titleBar));
    }
}

namespace {

// How many pixels of the image on the screen differ from the board with squares of 12 pixels at
// dpi (12 x dpi / 96, whole); the first in first.
int WrongBoardPixels(HWND image, UINT dpi, std::string &first)
{
    const int width = At(dpi, 476);
    const int height = At(dpi, 457);
    // The squares are counted in screen pixels from the image's top-left corner: 18 wide at 144
    // dpi, where pixel (20,5) lies in column 1, row 0. That sum is odd, so the darker grey is
    // expected. The division cuts, so callers use only scales at which the square is whole.
    const int square = 12 * int(dpi) / 96;
    const std::vector<std::uint32_t> shown = ClientPixels(image, width, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t expected = (x / square + y / square) % 2 == 0 ? 0x8c8c8c : 0x646464;
            const std::uint32_t pixel = shown[std::size_t(y) * width + x];
            // wrong++ sits in the condition so that each wrong pixel is counted while only the
            // first, when the count was still 0, is described. With no wrong pixel, first keeps
            // what the caller put there.
            if (pixel != expected && wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d,%d) shows #%06x, expected #%06x", x, y,
                              unsigned(pixel), unsigned(expected));
                first = text;
            }
        }
    }
    return wrong;
}

} // namespace

TEST_CASE("the board shows as the grey checkerboard, in squares of 12 pixels times the scale")
{
    // This holds when the dpi is a multiple of 8: at 120, 12 x 120 / 96 is exactly 15. At other
    // scales the edges of squares fall inside pixels and there is no one right colour to compare
    // with.
    REQUIRE_MESSAGE(12 * TestDpi() % 96 == 0, "the squares are whole pixels at this scale");
    Program program;
    program.Show();
    HWND image = FindChild(program.server, L"VorlixImage");
    REQUIRE(image);

    // The stored picture is in the layout's pixels, whatever the scale.
    const TBitmap &picture = Vorlix_Server_Form->Image1->Picture();
    REQUIRE(picture.Width == 476);
    REQUIRE(picture.Height == 457);
    // Each comparison adds 0 or 1. The mask leaves only the colour's three bytes, so whatever the
    // picture keeps in the top byte does not matter.
    int wrongStored = 0;
    for (int y = 0; y < 457; ++y)
        for (int x = 0; x < 476; ++x)
            wrongStored += (picture.Pixel(x, y) & 0xffffff)
                != ((x / 12 + y / 12) % 2 == 0 ? 0x8c8c8cu : 0x646464u);
    CHECK_MESSAGE(wrongStored == 0, wrongStored << " pixels of the stored picture are wrong");

    // Painted again, as the desktop asks when the window is uncovered.
    RedrawWindow(program.server, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string first;
    // RDW_UPDATENOW has the painting done before RedrawWindow returns, so the pixels read here are
    // the new ones.
    const int wrong = WrongBoardPixels(image, TestDpi(), first);
    INFO("at " << TestDpi() << " dpi, the first wrong pixel: " << first);
    CHECK_MESSAGE(wrong == 0, wrong << " pixels of the board are not the checkerboard");
}

TEST_CASE("a repaint of part of the image shows that part of the board, from its own place")
{
    REQUIRE_MESSAGE(12 * TestDpi() % 96 == 0, "the squares are whole pixels at this scale");
    Program program;
    program.Show();
    HWND image = FindChild(program.server, L"VorlixImage");
    REQUIRE(image);
    RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const int width = S(476);
    const int height = S(457);
    const int square = 12 * int(TestDpi()) / 96;
    // Painted over in red, without asking for a repaint, so that only what is repainted shows the
    // board again; then a part away from the corner, where the board differs from its corner's,
    // is invalidated alone.
    const RECT whole {0, 0, width, height};
    const RECT part {S(100), S(80), S(230), S(190)};
    {
        const Win32DC dc(image);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &whole, red);
        DeleteObject(red);
    }
    GdiFlush();
    REQUIRE(ClientPixel(image, part.left, part.top) == 0xff0000);
    RedrawWindow(image, &part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const std::vector<std::uint32_t> shown = ClientPixels(image, width, height);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside
                = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
            const std::uint32_t expected = !inside   ? 0xff0000
                : (x / square + y / square) % 2 == 0 ? 0x8c8c8c
                                                     : 0x646464;
            const std::uint32_t pixel = shown[std::size_t(y) * width + x];
            if (pixel != expected && wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof(text), "(%d,%d) shows #%06x, expected #%06x", x, y,
                              unsigned(pixel), unsigned(expected));
                first = text;
            }
        }
    }
    INFO("at " << TestDpi() << " dpi, the first wrong pixel: " << first);
    CHECK_MESSAGE(wrong == 0, wrong << " pixels are not the board inside the part, red outside");
}

TEST_CASE(
    "told the desktop changed, a window that lost its place on it moves back, shown or hidden")
{
    Program program;
    program.Show();
    struct Row
    {
        const char *name;
        UINT message;
        WPARAM wParam;
        bool moves;
    };
    const Row rows[] = {
        {"a monitor changed", WM_DISPLAYCHANGE, 32, true},
        {"a work area changed", WM_SETTINGCHANGE, SPI_SETWORKAREA, true},
        {"another setting changed", WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, false},
    };
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    for (const Row &row : rows) {
        for (const bool shown : {true, false}) {
            INFO(row.name << (shown ? ", shown" : ", hidden"));
            // Where the title bar is off the desktop, as when the monitor under it went.
            HWND window = program.trace;
            if (shown)
                Trace_Form->Show();
            else
                Trace_Form->Hide();
            SetWindowPos(window, nullptr, desktop.right + 100, S(144), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            REQUIRE(PlaceInParent(window).left == desktop.right + 100);
            SendMessageW(window, row.message, row.wParam, 0);
            const RECT after = PlaceInParent(window);
            if (row.moves) {
                // Against the desktop's right edge, at its height.
                CHECK(after.right == desktop.right);
                CHECK(after.top == S(144));
            } else {
                CHECK(after.left == desktop.right + 100);
            }
            CHECK(bool(IsWindowVisible(window)) == shown);
        }
    }
}

TEST_CASE("closing the trace window hides it; closing the server window ends the loop")
{
    Program program;
    bool traceHiddenInLoop = false;
    bool loopWentOn = false;
    bool timedOut = false;
    TWidgetSet &widgetSet = program.application->WidgetSet();
    // Each step is queued behind the WM_CLOSE posted before it, so it sees that message's effect;
    // the test counts on posted actions and window messages being taken in turn. The innermost
    // action runs only if the loop is still going after the server window has closed, and then
    // fails the test.
    widgetSet.Post([&] {
        PostMessageW(program.trace, WM_CLOSE, 0, 0);
        widgetSet.Post([&] {
            traceHiddenInLoop = !IsWindowVisible(program.trace);
            loopWentOn = true;
            PostMessageW(program.server, WM_CLOSE, 0, 0);
            widgetSet.Post([&] { FAIL("the loop went on after the server window closed"); });
        });
    });
    // Should the server window's closing not end the loop, the test still ends.
    static bool *timeout = nullptr;
    // The timer's callback is a plain function and cannot capture, so it reaches this test's flag
    // through a static pointer. The flag tells an end by timeout from an end by closing, since Run
    // returns in both cases.
    timeout = &timedOut;
    // Without a window the id passed in is ignored and Windows picks one; KillTimer needs the id
    // returned here. The timer's message is delivered by the very loop under test, 10 seconds
    // after it is set.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) {
        *timeout = true;
        PostQuitMessage(0);
    });
    // Show is not called before this, because Run shows the main window itself. It returns when
    // the loop has ended, so the flags are final after it.
    program.application->Run();
    KillTimer(nullptr, timer);

    CHECK_MESSAGE(loopWentOn, "the loop ended when the trace window closed");
    CHECK_MESSAGE(traceHiddenInLoop, "WM_CLOSE left the trace window visible");
    CHECK_MESSAGE(!timedOut, "WM_CLOSE to the server window did not end the loop");
    // Closing must only hide the trace window: a window that was destroyed would also read as not
    // visible above, and this check tells the two apart.
    CHECK_MESSAGE(IsWindow(program.trace), "closing destroyed the trace window");
}

TEST_CASE("the program ends without hiding the windows it still shows")
{
    // Hiding a top-level window waits for the desktop to confirm it (under Wine without a window
    // manager, 2 s for each), and hiding a control makes its window repaint: the windows shown
    // when the server window closes go with the program, their controls with them, and so does
    // the text box's notice where it shows.
    for (const bool noticeShown : {false, true}) {
        CAPTURE(noticeShown);
        Program program;
        program.Show();
        HWND notice = nullptr;
        if (noticeShown) {
            REQUIRE(SetClipboardText(std::wstring(6000, L'c')));
            SendMessageW(FindChild(program.trace, L"Edit"), WM_PASTE, 0, 0);
            notice = OwnedDialog(program.trace);
            REQUIRE_MESSAGE(notice, "the refused paste showed no notice");
        }
        std::vector<HWND> controls;
        for (HWND window : {program.server, program.trace})
            for (const wchar_t *kind : {L"Static", L"Edit", L"VorlixImage"})
                for (HWND control : Children(window, kind))
                    controls.push_back(control);
        REQUIRE(controls.size() == 6);
        static std::vector<HWND> *hidden = nullptr;
        std::vector<HWND> hiddenWindows;
        hidden = &hiddenWindows;
        HHOOK hook = SetWindowsHookExW(
            WH_CALLWNDPROC,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                const auto *sent = reinterpret_cast<const CWPSTRUCT *>(lParam);
                if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGING
                    && (reinterpret_cast<const WINDOWPOS *>(sent->lParam)->flags & SWP_HIDEWINDOW))
                    hidden->push_back(sent->hwnd);
                return CallNextHookEx(nullptr, code, wParam, lParam);
            },
            nullptr, GetCurrentThreadId());
        REQUIRE(hook);

        static bool timedOut = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) {
            timedOut = true;
            PostQuitMessage(0);
        });
        PostMessageW(program.server, WM_CLOSE, 0, 0);
        program.application->Run();
        KillTimer(nullptr, timer);
        CHECK_MESSAGE(!timedOut, "WM_CLOSE to the server window did not end the loop");
        CHECK_MESSAGE(IsWindowVisible(program.server), "closing the server window hid it");
        program.application.reset();
        UnhookWindowsHookEx(hook);
        CHECK_MESSAGE(!IsWindow(program.server), "the server window outlived the program");
        CHECK_MESSAGE(!IsWindow(program.trace), "the trace window outlived the program");
        CHECK_MESSAGE(std::count(hiddenWindows.begin(), hiddenWindows.end(), program.server) == 0,
                      "the server window was hidden before it went");
        CHECK_MESSAGE(std::count(hiddenWindows.begin(), hiddenWindows.end(), program.trace) == 0,
                      "the trace window was hidden before it went");
        for (HWND control : controls)
            CHECK_MESSAGE(std::count(hiddenWindows.begin(), hiddenWindows.end(), control) == 0,
                          "a control was hidden before its window went");
        if (notice) {
            CHECK_MESSAGE(!IsWindow(notice), "the notice outlived the program");
            CHECK_MESSAGE(std::count(hiddenWindows.begin(), hiddenWindows.end(), notice) == 0,
                          "the notice was hidden before it went");
        }
    }
}

TEST_CASE("the text box refuses user edits that leave a line over 5,000 characters")
{
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE_MESSAGE(edit, "the trace window has no edit control");
    TMemo &memo = *Trace_Form->Trace_Memo;
    const auto text = [&] { return Text(edit); };
    // Equal ends place the caret, while different ends select the text that the next edit
    // replaces. Positions count UTF-16 units, and a line break counts as two.
    const auto caretAt
        = [&](std::size_t from, std::size_t to) { SendMessageW(edit, EM_SETSEL, from, to); };
    // The character goes straight to the control, without the keyboard or the message queue, so
    // its effect is complete when this returns. The 1 is the repeat count.
    const auto type = [&](wchar_t c) { SendMessageW(edit, WM_CHAR, c, 1); };
    const std::wstring a3000(3000, L'a');
    const std::wstring b3000(3000, L'b');

    SUBCASE("pasting")
    {
        DialogAnswerer answerer(L"OK");
        memo.Append(Narrow(a3000));
        REQUIRE(SetClipboardText(std::wstring(2001, L'c')));
        // At the end of the 3,000 characters a paste of 2,001 would make 5,001, one over the
        // limit. The second paste, of 2,000, makes exactly 5,000 and must be taken; the refusal
        // has to leave the caret where it was for that text to come out right.
        caretAt(3000, 3000);
        SendMessageW(edit, WM_PASTE, 0, 0);
        CHECK_MESSAGE(text() == a3000, "a paste making a line of 5,001 changed the text");
        // The message appears after the paste has returned, so messages are pumped until the
        // answerer has seen it.
        REQUIRE_MESSAGE(PumpUntil([&] { return answerer.Seen.size() == 1; }),
                        "the refused paste showed no message");
        INFO("the message: " << Narrow(answerer.Seen.front()));
        CHECK(answerer.Seen.front().find(L"5,000") != std::wstring::npos);
        CHECK(answerer.Seen.front().find(L"5,001") != std::wstring::npos);
        CHECK(answerer.Forced == 0);

        REQUIRE(SetClipboardText(std::wstring(2000, L'c')));
        SendMessageW(edit, WM_PASTE, 0, 0);
        CHECK_MESSAGE(text() == a3000 + std::wstring(2000, L'c'),
                      "a paste making a line of exactly 5,000 was refused");
        CHECK_MESSAGE(answerer.Seen.size() == 1, "the allowed paste showed a message");
    }

    SUBCASE("the refusal message holds no window, and closes with it")
    {
        memo.Append(Narrow(a3000));
        REQUIRE(SetClipboardText(std::wstring(2001, L'c')));
        caretAt(3000, 3000);
        SendMessageW(edit, WM_PASTE, 0, 0);
        HWND message = nullptr;
        REQUIRE_MESSAGE(PumpUntil([&] {
                            // #32770 is the class Windows gives its dialogs. No DialogAnswerer
                            // runs in this subcase, so the message stays open while the owner is
                            // examined and typed into.
                            message = FindWindowW(L"#32770", L"Trace");
                            return message && IsWindowVisible(message);
                        }),
                        "the refused paste showed no message");
        CHECK(GetWindow(message, GW_OWNER) == program.trace);
        // A modal message would disable its owner.
        CHECK(IsWindowEnabled(program.trace));
        caretAt(0, 0);
        type(L'x');
        CHECK(text() == L"x" + a3000);
        SendMessageW(program.trace, WM_CLOSE, 0, 0);
        CHECK_MESSAGE(PumpUntil([&] { return !IsWindow(message); }),
                      "closing the trace window left its message");
    }

    SUBCASE("paragraph separators start new lines")
    {
        // The box breaks lines at CR LF only: a separator left in the text would make one line
        // of both sides that the rule did not see.
        REQUIRE(SetClipboardText(a3000 + L"\u2029" + b3000));
        SendMessageW(edit, WM_PASTE, 0, 0);
        CHECK(text() == a3000 + L"\r\n" + b3000);
        caretAt(1000, 1000);
        type(L'\u2029');
        CHECK(text()
              == std::wstring(1000, L'a') + L"\r\n" + std::wstring(2000, L'a') + L"\r\n" + b3000);
    }

    SUBCASE("characters outside the basic plane, in two halves")
    {
        // An emoji arrives as two WM_CHARs, each half alone: judged and typed as one character.
        const auto typeEmoji = [&] {
            // These are the two halves of U+1F600, which counts as two characters: 4,999 + 2 is
            // 5,001 and is refused as a whole. A half kept back must not disturb the next key
            // either, so the space typed after it has to bring the line to 5,000.
            type(L'\xd83d');
            type(L'\xde00');
        };
        memo.Append(std::string(4999, 'a'));
        caretAt(4999, 4999);
        typeEmoji();
        CHECK_MESSAGE(text() == std::wstring(4999, L'a'),
                      "an emoji at the limit left part of it in the box");
        type(L' ');
        CHECK_MESSAGE(text() == std::wstring(4999, L'a') + L" ",
                      "a space below the limit was refused");
        type(L' ');
        CHECK_MESSAGE(text() == std::wstring(4999, L'a') + L" ",
                      "a space past the limit was typed");
        // The selected character makes way for two: 5,000 - 1 + 2 is again 5,001. The rule must
        // therefore count what the selection gives back as well as what comes in.
        caretAt(0, 1);
        typeEmoji();
        CHECK_MESSAGE(text() == std::wstring(4999, L'a') + L" ",
                      "an emoji over one character of a full line left part of it in the box");

        // SetWindowTextW replaces the whole text, giving a short line on which the emoji is
        // allowed.
        SetWindowTextW(edit, L"ab");
        caretAt(1, 1);
        typeEmoji();
        CHECK(text() == L"a\U0001F600b");
        // Backspace and Delete take it whole.
        type(VK_BACK);
        CHECK(text() == L"ab");
        typeEmoji();
        caretAt(1, 1);
        // Delete makes no character, so it arrives as a key press, unlike Backspace above, whose
        // key code is the same number as its character.
        SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
        CHECK(text() == L"ab");
    }

    SUBCASE("WM_UNICHAR goes through the same rule as WM_CHAR")
    {
        // UNICODE_NOCHAR asks whether the window handles WM_UNICHAR at all. A sender goes on to
        // send characters that way only if the answer is TRUE.
        CHECK(SendMessageW(edit, WM_UNICHAR, UNICODE_NOCHAR, 0) == TRUE);
        memo.Append(std::string(5000, 'a'));
        caretAt(5000, 5000);
        SendMessageW(edit, WM_UNICHAR, L'x', 0);
        CHECK_MESSAGE(text() == std::wstring(5000, L'a'),
                      "WM_UNICHAR typed at the end of a 5,000-character line");
        // WM_UNICHAR carries the whole code point in one message, where WM_CHAR needs two. It
        // still counts as two characters in the line.
        SendMessageW(edit, WM_UNICHAR, 0x1F600, 0);
        CHECK_MESSAGE(text() == std::wstring(5000, L'a'),
                      "WM_UNICHAR typed an emoji at the end of a 5,000-character line");
        caretAt(0, 0);
        // The carriage return opens an empty line above the full one. The caret goes back to it,
        // and there the emoji is allowed: the limit is for each line, not for the whole text.
        SendMessageW(edit, WM_UNICHAR, L'\r', 0);
        caretAt(0, 0);
        SendMessageW(edit, WM_UNICHAR, 0x1F600, 0);
        CHECK(text() == L"\U0001F600\r\n" + std::wstring(5000, L'a'));
    }

    SUBCASE("Shift+Insert pastes under the rule")
    {
        DialogAnswerer answerer(L"OK");
        memo.Append(Narrow(a3000));
        REQUIRE(SetClipboardText(std::wstring(2001, L'c')));
        caretAt(3000, 3000);
        // A sent key press does not change the key state that the control asks for, so Shift is
        // marked as down in this thread's table; 0x80 is the bit for a key held down. It is
        // released before the checks, or later input would still see Shift pressed.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(edit, WM_KEYDOWN, VK_INSERT, 1);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        CHECK_MESSAGE(text() == a3000, "Shift+Insert made a line of 5,001");
        CHECK_MESSAGE(PumpUntil([&] { return answerer.Seen.size() == 1; }),
                      "the refused paste showed no message");
    }

    SUBCASE("the context menu offers disabled what would be refused")
    {
        // The line break between lines of 2,500 and 2,501 characters.
        memo.Append(std::string(2500, 'a') + "\n" + std::string(2501, 'b'));
        // The break takes positions 2,500 and 2,501, so cutting the selection from 2,500 to 2,502
        // would join the lines into one of 5,001. Cutting 10 to 20 only shortens a line. Copying
        // changes nothing and stays enabled in both rows.
        struct Entries
        {
            bool seen = false;
            UINT cut = 0, clear = 0, copy = 0;
        };
        static Entries entries;
        // The menu is read once it shows, and closed.
        const UINT_PTR reader = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
            // #32768 is the class of Windows' menus. While a menu is open, the WM_CONTEXTMENU sent
            // below does not return, but the menu's own loop still delivers this timer. Until the
            // menu is visible the callback leaves and tries again after 100 ms; EndMenu then lets
            // the sender go on.
            HWND popup = FindWindowW(L"#32768", nullptr);
            if (!popup || !IsWindowVisible(popup))
                return;
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
            entries = {true, GetMenuState(menu, WM_CUT, MF_BYCOMMAND),
                       GetMenuState(menu, WM_CLEAR, MF_BYCOMMAND),
                       GetMenuState(menu, WM_COPY, MF_BYCOMMAND)};
            EndMenu();
        });
        REQUIRE(reader);
        for (const auto &[from, to, refused] :
             {std::tuple {2500, 2502, true}, std::tuple {10, 20, false}}) {
            INFO("selection " << from << " to " << to);
            // Cleared for each row, so that a menu which does not open is noticed instead of the
            // previous row's states being read again.
            entries = {};
            caretAt(from, to);
            SendMessageW(edit, WM_CONTEXTMENU, WPARAM(edit), MAKELPARAM(20, 20));
            REQUIRE_MESSAGE(entries.seen, "the control showed no menu");
            // GetMenuState returns all bits set for an entry that does not exist, which would look
            // grey. The row that must not be refused and the check on Copy would both fail in that
            // case.
            CHECK(bool(entries.cut & MF_GRAYED) == refused);
            CHECK(bool(entries.clear & MF_GRAYED) == refused);
            CHECK_FALSE(bool(entries.copy & MF_GRAYED));
        }
        KillTimer(nullptr, reader);
    }

    SUBCASE("a failure inside the box reaches the failure message, and the box goes on")
    {
        std::vector<std::string> reports;
        // Failures are recorded here instead of shown. The function refers to a local vector, so
        // it is taken away again before the subcase ends.
        OnFailure() = [&](const std::string &message) { reports.push_back(message); };
        // The clipboard's text, once read, fails to find the memory it needs.
        const std::size_t length = 123457;
        REQUIRE(SetClipboardText(std::wstring(length, L'c')));
        // The size is that of the text with its closing zero, (123,457 + 1) x 2 = 246,916 bytes.
        // Setting it back to 0 straight after the paste keeps the failure to that one message,
        // before the checks allocate anything themselves.
        FailAllocationsOfSize = (length + 1) * sizeof(wchar_t);
        SendMessageW(edit, WM_PASTE, 0, 0);
        FailAllocationsOfSize = 0;
        OnFailure() = nullptr;
        CHECK(reports == std::vector<std::string> {std::bad_alloc().what()});
        CHECK(text().empty());
        type(L'x');
        CHECK(text() == L"x");
    }
}

// One of the user's locale settings, changed for this process and put back.
class LocaleSetting
{
public:
    LocaleSetting(LCTYPE type, const wchar_t *value) : m_type(type)
    {
        // The old value is read before the new one is set, or there would be nothing to put back.
        // It may take up to 63 characters and the closing zero. Set() is false when Windows
        // refuses the new value; the old one is written back by the destructor either way.
        wchar_t old[64] = L"";
        GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old, 64);
        m_old = old;
        m_set = SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value);
    }
    ~LocaleSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, m_type, m_old.c_str()); }
    // A copy would put the old value back when it went, while the original was still meant to hold
    // the new one.
    LocaleSetting(const LocaleSetting &) = delete;
    LocaleSetting &operator=(const LocaleSetting &) = delete;

    bool Set() const { return m_set; }

private:
    LCTYPE m_type;
    std::wstring m_old;
    bool m_set = false;
};

namespace {

// Beneath the box's own handling: the edit control's class procedure, recording the input-method
// results that reach it.
WNDPROC EditProcedure = nullptr;
// A window procedure has no place for a caller's data, so the count is shared with the test
// through this variable. EditRecorder sets it to 0, and so does each commit before it sends its
// message.
int InputMethodResults = 0;

LRESULT CALLBACK RecordingEditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only compositions that carry a result are counted; every message, counted or not, goes on to
    // the control's real procedure.
    if (message == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR))
        ++InputMethodResults;
    return CallWindowProcW(EditProcedure, window, message, wParam, lParam);
}

// Edit controls made while it lives run RecordingEditProcedure before Windows' own.
struct EditRecorder
{
    EditRecorder()
    {
        // The class procedure can be changed only through a window of that class, hence this
        // probe, a message-only window that is never shown. The change reaches windows created
        // afterwards and not those that exist, so a recorder must be made before the edit control
        // it is to watch.
        HWND probe = CreateWindowExW(0, L"EDIT", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        REQUIRE(probe);
        EditProcedure = reinterpret_cast<WNDPROC>(SetClassLongPtrW(
            probe, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingEditProcedure)));
        DestroyWindow(probe);
        REQUIRE_MESSAGE(bool(EditProcedure), "the edit control's class procedure was not replaced");
        InputMethodResults = 0;
    }
    ~EditRecorder()
    {
        // The new probe already runs the recording procedure, so EditProcedure must still hold
        // Windows' own. It is not cleared afterwards either: a control made in the meantime keeps
        // calling through it.
        HWND probe = CreateWindowExW(0, L"EDIT", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        SetClassLongPtrW(probe, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure));
        DestroyWindow(probe);
    }
};

} // namespace

// Wine hands the window no WM_IME_COMPOSITION for a result and its edit control puts in nothing
// when sent one: the result is set in the box's input context, the message sent as an input method
// sends it, and what passes the box is seen beneath it.
TEST_CASE("an input method's result reaches the control only where the box allows it")
{
    // The order of these two matters twice. The edit control is created after the class procedure
    // was replaced, so it is recorded, and the program is destroyed before the recorder puts the
    // procedure back.
    const EditRecorder recorder;
    Program program;
    program.Show();
    HWND edit = FindChild(program.trace, L"Edit");
    REQUIRE_MESSAGE(edit, "the trace window has no edit control");
    TMemo &memo = *Trace_Form->Trace_Memo;
    const auto commit = [&](const std::wstring &result) {
        HIMC context = ImmGetContext(edit);
        REQUIRE_MESSAGE(context, "the box has no input context");
        // The length is in bytes, not characters. Completing the composition makes the string the
        // context's result, which the box can then read. The count is cleared after that, so that
        // it holds only what the message sent by hand leads to: 1 if it reached the control, 0 if
        // the box kept it back.
        ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t *>(result.c_str()),
                                 DWORD(result.size() * sizeof(wchar_t)), nullptr, 0);
        ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ImmReleaseContext(edit, context);
        InputMethodResults = 0;
        SendMessageW(edit, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
        return InputMethodResults;
    };

    struct Row
    {
        const char *name;
        std::size_t length;
        int reached;
    };
    const Row rows[] = {
        {"allowed: a line of 4,999 becomes 5,000", 4999, 1},
        {"refused: a line of 5,000 would become 5,001", 5000, 0},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        // The text is emptied first, so that Append makes a single line of the row's length and
        // not a further line under the last one.
        SetWindowTextW(edit, L"");
        memo.Append(std::string(row.length, 'a'));
        SendMessageW(edit, EM_SETSEL, row.length, row.length);
        CHECK(commit(L"\u00e9") == row.reached);
    }
}

TEST_CASE("counts are written by Windows' formatter with no decimals, whatever the settings")
{
    struct Case
    {
        const char *name;
        LCTYPE type;
        const wchar_t *value;
        std::string small, large;
    };
    // The rows that change the decimal symbol expect unchanged text, since a count has no
    // decimals. In the grouping rows the last 0 repeats the group before it: "3;2;0" gives
    // 12,34,567, while "3" without it makes one group and leaves the rest whole, 1234,567.
    const Case cases[] = {
        {"as set", LOCALE_SDECIMAL, L".", "5,000", "1,234,567"},
        {"an empty decimal symbol", LOCALE_SDECIMAL, L"", "5,000", "1,234,567"},
        {"a decimal symbol that is a digit", LOCALE_SDECIMAL, L"0", "5,000", "1,234,567"},
        {"a long decimal symbol", LOCALE_SDECIMAL, L"decimalpoint", "5,000", "1,234,567"},
        {"the decimal symbol the thousands separator", LOCALE_SDECIMAL, L",", "5,000", "1,234,567"},
        {"no thousands separator", LOCALE_STHOUSAND, L"", "5000", "1234567"},
        {"a thousands separator of its own", LOCALE_STHOUSAND, L"'", "5'000", "1'234'567"},
        {"a long thousands separator", LOCALE_STHOUSAND, L"::", "5::000", "1::234::567"},
        {"groups of three, then of two", LOCALE_SGROUPING, L"3;2;0", "5,000", "12,34,567"},
        {"one group of three", LOCALE_SGROUPING, L"3", "5,000", "1234,567"},
        {"no grouping", LOCALE_SGROUPING, L"0", "5000", "1234567"},
        {"an empty grouping", LOCALE_SGROUPING, L"", "5000", "1234567"},
    };
    Program program;
    TMemo &memo = *Trace_Form->Trace_Memo;
    for (const Case &c : cases) {
        CAPTURE(std::string(c.name));
        // Made inside the loop, so the user's value is back before the next row reads it as the
        // old one.
        const LocaleSetting setting(c.type, c.value);
        // Some of these values may be refused by Windows. Such a row is reported and passed over,
        // because checking the text would then only test the setting the user already has.
        if (!setting.Set()) {
            MESSAGE("Windows took no such setting: " << c.name);
            continue;
        }
        // The two numbers take different routes: the limit of 5,000 comes from the box itself and
        // the other is the argument. Both must follow the changed setting.
        CHECK(memo.RefusalMessage(1234567)
              == "Lines in this box hold at most " + c.small
                  + " characters; this would make one of " + c.large + ". Nothing was changed.");
    }
}

TEST_CASE("Win32CountFormat reads the grouping setting as the formatter wants it")
{
    struct Case
    {
        const wchar_t *setting;
        UINT grouping;
    };
    // The formatter takes the groups as one decimal number, in which a final 0 means that the last
    // group is not repeated, the reverse of the setting. So "3;2;0" drops its 0 and becomes 32,
    // and "3;2" gains one and becomes 320. Text with no group in it gives 0, which is no grouping.
    const Case cases[] = {{L"3;0", 3}, {L"3;2;0", 32}, {L"3", 30},  {L"3;2", 320},
                          {L"0", 0},   {L"", 0},       {L"0;0", 0}, {L"x", 0}};
    for (const Case &c : cases) {
        CAPTURE(Narrow(c.setting));
        CHECK(Win32CountFormat::Grouping(c.setting) == c.grouping);
    }
}

TEST_CASE("the labels show their captions on a colour of their own")
{
    Program program;
    program.Show();
    const std::vector<HWND> labels = Children(program.trace, L"Static");
    REQUIRE(labels.size() == 4);
    TLabel *controls[]
        = {Trace_Form->Label1, Trace_Form->Label2, Trace_Form->Label3, Trace_Form->Label4};
    for (int i = 0; i < 4; ++i) {
        // Each label is found by its caption and paired with the control of the same number, so
        // the order in which Children lists the windows does not matter.
        const std::wstring caption = L"Label" + std::to_wstring(i + 1);
        HWND label = FindWindowExW(program.trace, nullptr, L"Static", caption.c_str());
        INFO(Narrow(caption));
        REQUIRE_MESSAGE(label, "no label with this caption");
        CHECK(controls[i]->Caption() == Narrow(caption));
        // The caption's ink, drawn unclipped in the label's font, ends inside the label's box.
        // The layout's 31 x 13 box holds it in the face asked for; where the desktop lacks that
        // face (this Wine does), the label has grown from its place to hold it.
        const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
        const int inkWidth = InkWidth(caption, font);
        const std::string face = FontFace(font);
        const SIZE size = ClientSize(label);
        INFO("the label's font is " << face << "; the caption's ink is " << inkWidth
                                    << " pixels wide, the label " << size.cx << " x " << size.cy);
        CHECK_MESSAGE(inkWidth > 0, "the caption draws nothing");
        CHECK_MESSAGE(inkWidth <= size.cx, "the caption is cut");
        CHECK(size.cx >= S(31));
        CHECK(size.cy >= S(13));
        if (face.starts_with("Tahoma"))
            CHECK_MESSAGE((size.cx == S(31) && size.cy == S(13)),
                          "the label left its layout's box");
        CHECK(FontHeight(font) == S(10));
        // Bounds stays in the layout's pixels at any scale, so it is scaled here. Only left and
        // top are compared, since the size may have grown for a wider face.
        const TRect &bounds = controls[i]->Bounds;
        CHECK(PlaceInParent(label).left == S(bounds.Left));
        CHECK(PlaceInParent(label).top == S(bounds.Top));

        // A later caption keeps the box, as a label of the Qt build does.
        controls[i]->SetCaption("a caption far wider than the label");
        CHECK(ClientSize(label).cx == size.cx);
        // The caption is put back because the labels are drawn and read again after the loop.
        controls[i]->SetCaption(Narrow(caption));
    }

    // The window's background changes; the labels' stays.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The brush belongs to the window class, so other windows of that class would be erased with
    // it as well until it is put back.
    const LONG_PTR classBrush
        = SetClassLongPtrW(program.trace, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(red));
    RedrawWindow(program.trace, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
    // Without proof that the window really turned red, the checks on the labels would pass even if
    // nothing had been repainted. The point lies in the window's corner.
    CHECK_MESSAGE(ClientPixel(program.trace, 2, 2) == 0xff0000,
                  "the window's background did not change");
    for (HWND label : labels) {
        const SIZE size = ClientSize(label);
        INFO(Narrow(Text(label)));
        // The label's last pixel is taken as background because the caption starts at the left and
        // its ink ends inside the box.
        CHECK_MESSAGE(ClientPixel(label, size.cx - 1, size.cy - 1) == face,
                      "the label's background followed the window's");
        const Win32DC dc(label);
        // The parent is asked for the colours as the label asks when it paints: it sets them in
        // the device context passed along and returns the brush for the background.
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            program.trace, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(HDC(dc)), LPARAM(label)));
        CHECK_MESSAGE(brush, "WM_CTLCOLORSTATIC gave the label no brush");
        CHECK(GetBkMode(dc) == OPAQUE);
        CHECK(Rgb(GetBkColor(dc)) == face);
    }
    // The class gets its old brush back before the red one is deleted, as a class must not be left
    // with a brush that no longer exists.
    SetClassLongPtrW(program.trace, GCLP_HBRBACKGROUND, classBrush);
    DeleteObject(red);
}

TEST_CASE("after a change of colour scheme the labels draw text and background of the new one")
{
    Program program;
    program.Show();
    const std::vector<HWND> labels = Children(program.trace, L"Static");
    REQUIRE(labels.size() == 4);

    // A high-contrast scheme, white text on black faces, set while the program runs; Windows
    // tells every window and repaints it.
    const int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT};
    const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
    const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    // These colours are shared by the whole desktop, not kept to this process, so the old ones are
    // saved above and set again at the end.
    REQUIRE(SetSysColors(2, elements, scheme));
    const auto corner = [](HWND label) {
        const SIZE size = ClientSize(label);
        return ClientPixel(label, size.cx - 1, size.cy - 1);
    };
    // The result is left unused on purpose: if the wait runs out, the checks below fail and name
    // the label that kept the old colours.
    PumpUntil([&] {
        return std::all_of(labels.begin(), labels.end(),
                           [&](HWND label) { return corner(label) == 0x000000; });
    });
    for (HWND label : labels) {
        INFO(Narrow(Text(label)));
        CHECK_MESSAGE(corner(label) == 0x000000, "the label's background is not the new scheme's");
        const SIZE size = ClientSize(label);
        const std::vector<std::uint32_t> pixels = ClientPixels(label, size.cx, size.cy);
        // One pixel of pure white is enough. Smoothed edges are mixed colours and do not count, so
        // the inside of a stroke has to be drawn in the scheme's own text colour.
        CHECK_MESSAGE(std::count(pixels.begin(), pixels.end(), 0xffffffu) > 0,
                      "the caption is not drawn in the new scheme's text colour");
        const Win32DC dc(label);
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            program.trace, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(HDC(dc)), LPARAM(label)));
        CHECK(brush);
        CHECK(Rgb(GetTextColor(dc)) == 0xffffff);
        CHECK(Rgb(GetBkColor(dc)) == 0x000000);
    }
    SetSysColors(2, elements, before);
}

namespace {

// How a helper program built beside this test ended, every message it showed answered with one
// button.
struct HelperRun
{
    bool ended = false;
    DWORD status = 0;
    // What its messages said, as DialogAnswerer::Seen.
    std::vector<std::wstring> seen;
};

HelperRun RunHelper(const std::wstring &name, const wchar_t *button)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring helper = path;
    // What follows the last slash or backslash is replaced: "...\tst_win32.exe" becomes
    // "...\reportfailure.exe". The helpers must therefore lie in the same folder as this test.
    helper = helper.substr(0, helper.find_last_of(L"\\/") + 1) + name + L".exe";
    // CreateProcessW may write into the command line, so it gets a string that can be changed, not
    // a literal. The quotes keep a path with spaces together as one argument.
    std::wstring commandLine = L"\"" + helper + L"\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    REQUIRE_MESSAGE(CreateProcessW(helper.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &process),
                    Narrow(name) << ".exe did not start");
    // The answerer is given the helper's process id, as its messages belong to another process.
    // Nothing pumps messages in the loop below, so AnswerOnce is called by hand between waits of
    // 50 ms. The wait ends at once when the helper does, and 20 seconds is the limit for it all.
    DialogAnswerer answerer(button, process.dwProcessId);
    const ULONGLONG end = GetTickCount64() + 20000;
    DWORD waited = WAIT_TIMEOUT;
    while (waited == WAIT_TIMEOUT && GetTickCount64() < end) {
        answerer.AnswerOnce();
        waited = WaitForSingleObject(process.hProcess, 50);
    }
    HelperRun run;
    if (waited == WAIT_TIMEOUT)
        TerminateProcess(process.hProcess, 99);
    // The status means something only when ended is true. A helper that ran out of time is stopped
    // with 99, a status neither helper is expected to give, and may not have finished ending when
    // it is asked for here.
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.ended = waited == WAIT_OBJECT_0;
    run.seen = answerer.Seen;
    return run;
}

} // namespace

TEST_CASE("the failure message")
{
    SUBCASE("Ignore returns and the program goes on")
    {
        Program program;
        program.Show();
        DialogAnswerer answerer(L"Ignore");
        // The call returns once the message has been answered, so the answerer must exist before
        // it and has its entry afterwards without any pumping.
        ReportFailure("A failure to ignore");
        REQUIRE_MESSAGE(answerer.Seen.size() == 1, "no failure message was seen");
        INFO("the message: " << Narrow(answerer.Seen.front()));
        CHECK(answerer.Seen.front().find(L"A failure to ignore") != std::wstring::npos);
        // Position 0 is meant: the message begins with the name of the program that failed. The
        // helper's message is checked in the same way below.
        CHECK(answerer.Seen.front().find(L"tst_win32") == 0);
        CHECK_MESSAGE(answerer.Forced == 0, "the message had no Ignore button");
        CHECK(IsWindowVisible(program.server));
    }

    SUBCASE("End program ends the process with status 1")
    {
        // This button ends the whole process, so a program of its own takes the answer. Had
        // ReportFailure returned there, the helper would have ended with status 0.
        const HelperRun run = RunHelper(L"reportfailure", L"End program");
        CHECK_MESSAGE(run.ended, "the program did not end after End program");
        REQUIRE_MESSAGE(!run.seen.empty(), "its failure message was not seen");
        INFO("the message: " << Narrow(run.seen.front()));
        CHECK(run.seen.front().find(L"reportfailure") == 0);
        CHECK(run.status == 1);
    }
}

TEST_CASE("without a window for posted actions the program does not start, and says why")
{
    // The helper ends with status 0 if its application object is built after all, so status 1
    // shows that it stopped before that. The text is checked as well, since some other failure
    // might also give 1.
    const HelperRun run = RunHelper(L"startfailure", L"OK");
    CHECK_MESSAGE(run.ended, "the program did not end");
    REQUIRE_MESSAGE(!run.seen.empty(), "no message said why it did not start");
    INFO("the message: " << Narrow(run.seen.front()));
    CHECK(run.seen.front().find(L"startfailure") == 0);
    CHECK(run.seen.front().find(L"posted actions") != std::wstring::npos);
    CHECK(run.status == 1);
}

// A window whose layout is the resource named by the class the test gives it, or none.
class TNamed_Form : public TForm
{
public:
    // CreateForm is given only the pointer to fill, which leaves no way to hand the new form an
    // argument. The name is therefore static and must be set before each CreateForm.
    static inline std::string ClassName;

protected:
    void Bind(TFormBinder &binder) override { binder.Class(ClassName); }
};

TEST_CASE("a failure in a posted action reaches the failure message, and the loop goes on")
{
    int argc = 1;
    char name[] = "tst_win32.exe";
    char *argv[] = {name, nullptr};
    TApplication application(argc, argv);
    std::vector<std::string> reports;
    OnFailure() = [&](const std::string &message) { reports.push_back(message); };
    TWidgetSet &widgetSet = application.WidgetSet();
    bool wentOn = false;
    // The throwing action is queued first. If its exception left the loop, the second action would
    // not run, and wentOn would stay false. Terminate in the second one is what ends the loop.
    widgetSet.Post([] { throw std::runtime_error("the posted action failed"); });
    widgetSet.Post([&] {
        wentOn = true;
        widgetSet.Terminate();
    });
    widgetSet.Run();
    // The recording function holds references to this test's locals, so it is removed before they
    // go, and before a later case can report into them.
    OnFailure() = nullptr;
    CHECK(reports == std::vector<std::string> {"the posted action failed"});
    CHECK(wentOn);
}

TEST_CASE("a missing or unusable layout stops the window with the core's error")
{
    int argc = 1;
    char name[] = "tst_win32.exe";
    char *argv[] = {name, nullptr};
    TApplication application(argc, argv);
    application.Initialize();
    RequireDerivedFormResource = true;
    std::vector<std::string> reports;
    OnFailure() = [&](const std::string &message) { reports.push_back(message); };

    struct Case
    {
        const char *className;
        const char *report; // how the report starts
    };
    const Case cases[] = {
        {"TNoSuch_Form", "Layout TNoSuch_Form.ui of TNoSuch_Form not found"},
        // Ends inside an element: the core's reader says so, with the line and column.
        {"TMalformed_Form",
         "Layout TMalformed_Form.ui is unusable: premature end of document (line "},
        {"THtml_Form", "Layout THtml_Form.ui is unusable: it is not a Qt Designer layout"},
    };
    for (const Case &c : cases) {
        INFO(c.className);
        reports.clear();
        // Bind reads the name while CreateForm makes the form, so it is set for each row first.
        // The form pointer is new for each row as well and must still be null after the failure.
        TNamed_Form::ClassName = c.className;
        TNamed_Form *form = nullptr;
        bool thrown = false;
        try {
            application.CreateForm(form);
        } catch (const std::exception &) {
            thrown = true;
        }
        CHECK(thrown);
        CHECK(form == nullptr);
        CHECK(reports.size() == 1);
        // The check on the count does not stop the test, and front() on an empty vector is
        // undefined, so a row without a report ends here.
        if (reports.empty())
            continue;
        INFO("the report: " << reports.front());
        CHECK(reports.front().starts_with(c.report));
    }
    // None of the failed forms may have been kept as the main window, although each CreateForm
    // call was the first thing to be made after the last failure.
    CHECK(!application.MainForm());
    OnFailure() = nullptr;
}

TEST_CASE("a screen reader finds the map by its name")
{
    // What Windows' own accessible object of the image says; the description and the role are
    // annotations, which Wine does not keep.
    Program program;
    program.Show();
    HWND image = FindChild(program.server, L"VorlixImage");
    REQUIRE(image);
    IAccessible *accessible = nullptr;
    REQUIRE(SUCCEEDED(AccessibleObjectFromWindow(image, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                 reinterpret_cast<void **>(&accessible))));
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // CHILDID_SELF asks for the name of the object itself and not of one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    CHECK(SUCCEEDED(accessible->get_accName(self, &name)));
    // The call can succeed without giving a name, so null is read as empty text. SysFreeString
    // accepts null too. The name and the accessible object are both the caller's to release.
    CHECK(Narrow(name ? name : L"") == "Map");
    SysFreeString(name);
    accessible->Release();
}

namespace {

SIZE IconSize(HICON icon)
{
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete. An icon without
    // a colour bitmap keeps two masks one above the other in a single bitmap of double height, so
    // its height is halved: 32 x 64 is an icon of 32 x 32. No icon gives 0 x 0.
    ICONINFO info {};
    if (!icon || !GetIconInfo(icon, &info))
        return SIZE {0, 0};
    BITMAP bitmap {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return SIZE {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

} // namespace

TEST_CASE("both windows show the program's icon in its two sizes, at the display's scale")
{
    Program program;
    program.Show();
    // An icon drawn on white, to compare with the resource's own.
    const auto pixels = [](HICON icon, int side) {
        std::vector<std::uint32_t> drawn(std::size_t(side) * side);
        const Win32DC screen(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
        {
            // White is painted first so that the transparent parts of both icons come out alike;
            // otherwise the comparison would depend on what the new bitmap happened to hold.
            const Win32Selected selected(memory, bitmap);
            PatBlt(memory, 0, 0, side, side, WHITENESS);
            DrawIconEx(memory, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    drawn[std::size_t(y) * side + x] = GetPixel(memory, x, y);
        }
        DeleteObject(bitmap);
        DeleteDC(memory);
        return drawn;
    };
    for (HWND window : {program.server, program.trace}) {
        INFO(Narrow(Text(window)));
        for (const auto &[kind, side] :
             {std::pair {ICON_BIG, S(32)}, std::pair {ICON_SMALL, S(16)}}) {
            INFO(std::string(kind == ICON_BIG ? "big icon" : "small icon"));
            // Windows may take an icon from the window or from its class, so both are checked. If
            // the window gives none, the class's is measured, and the remaining checks still say
            // something.
            auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
            const auto classIcon = reinterpret_cast<HICON>(
                GetClassLongPtrW(window, kind == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
            CHECK_MESSAGE(icon, "WM_GETICON gives no icon");
            CHECK_MESSAGE(classIcon, "the window class has no icon");
            if (!icon)
                icon = classIcon;
            CHECK(IconSize(icon).cx == side);
            CHECK(IconSize(icon).cy == side);
            // Sizes between the resource's images are made by Windows from a larger one.
            if (side % 16 != 0)
                continue;
            // At 144 dpi the big icon is 48 and is compared, while the small one is 24 and was
            // passed over above. The icon is loaded without LR_SHARED, so it belongs to this test
            // and is destroyed after the comparison.
            auto mainIcon = static_cast<HICON>(
                LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, side, side, 0));
            REQUIRE(mainIcon);
            CHECK_MESSAGE(pixels(icon, side) == pixels(mainIcon, side),
                          "the window's icon is not MAINICON's");
            DestroyIcon(mainIcon);
        }
    }
}

TEST_CASE("moved to a display of another scale, the windows take it whole")
{
    // Windows sends these when a window moves between displays of different scales; this X
    // server has one display, so they are sent here as Windows would send them.
    Program program;
    program.Show();
    HWND image = FindChild(program.server, L"VorlixImage");
    HWND edit = FindChild(program.trace, L"Edit");
    const std::vector<HWND> labels = Children(program.trace, L"Static");
    REQUIRE(image);
    REQUIRE(edit);
    REQUIRE(labels.size() == 4);
    using AdjustForDpi = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    // Looked up at run time, because older Windows versions lack this function: linked directly,
    // the test program would not start there at all, while this way only this case fails and says
    // why.
    const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    REQUIRE_MESSAGE(bool(adjustForDpi), "this Windows has no AdjustWindowRectExForDpi");
    MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
    REQUIRE(GetMonitorInfoW(MonitorFromWindow(program.server, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT work = monitor.rcWork;

    struct Window
    {
        HWND window;
        int width;
        int height;
    };
    const Window windows[] = {{program.server, 653, 487}, {program.trace, 276, 427}};
    // A later caption keeps the box the layout's caption needs, at every scale.
    Trace_Form->Label4->SetCaption("a caption far wider than the label");
    HWND laterCaption
        = FindWindowExW(program.trace, nullptr, L"Static", L"a caption far wider than the label");
    REQUIRE(laterCaption);
    // In turn, so that each change starts from the one before, and back to the display's own.
    for (const UINT dpi : {144u, 192u, 120u, 96u, TestDpi()}) {
        INFO("from " << TestDpi() << " dpi to " << dpi);
        bool fits = true;
        // Both windows are asked for their size before either is moved. If one does not fit the
        // screen, the scale is passed over for both, so they do not end up at different scales.
        for (const Window &w : windows) {
            // The size asked for: the layout's client area at the new scale in Windows' frame
            // for that scale.
            SIZE asked {};
            CHECK(
                SendMessageW(w.window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&asked)));
            // The function widens a client rectangle to its frame, which moves left and top below
            // 0; the size is therefore right - left and bottom - top, not right and bottom alone.
            RECT expected {0, 0, At(dpi, w.width), At(dpi, w.height)};
            adjustForDpi(&expected, GetWindowLongW(w.window, GWL_STYLE), FALSE,
                         GetWindowLongW(w.window, GWL_EXSTYLE), dpi);
            CHECK(asked.cx == expected.right - expected.left);
            CHECK(asked.cy == expected.bottom - expected.top);
            fits = fits && asked.cx <= work.right - work.left && asked.cy <= work.bottom - work.top;
        }
        if (!fits) {
            MESSAGE("a window at " << dpi << " dpi is larger than this screen: not tried");
            continue;
        }
        for (const Window &w : windows) {
            // Wine keeps the frame it has (Windows would draw it at the new scale): the
            // suggestion holds the client area at the new scale in that frame. The server window
            // goes to the work area's top-left corner, the trace window to its top-right.
            const RECT frame = Frame(w.window);
            // Frame less client area is what the borders and title bar take now; adding the new
            // client size gives a frame whose client area fits exactly.
            const SIZE client = ClientSize(w.window);
            const int width = frame.right - frame.left - client.cx + At(dpi, w.width);
            const int height = frame.bottom - frame.top - client.cy + At(dpi, w.height);
            const int left = w.window == program.server ? work.left : work.right - width;
            RECT suggested {left, work.top, left + width, work.top + height};
            // The new scale goes in both halves of the parameter, across and down. The window has
            // to take the suggested rectangle as it is, which is checked next.
            SendMessageW(w.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            CheckPlace(Frame(w.window), suggested.left, suggested.top, width, height,
                       "the window, against the suggestion");
            CheckClientSize(w.window, At(dpi, w.width), At(dpi, w.height), "the window");
            CHECK(IconSize(reinterpret_cast<HICON>(SendMessageW(w.window, WM_GETICON, ICON_BIG, 0)))
                      .cx
                  == At(dpi, 32));
            CHECK(
                IconSize(reinterpret_cast<HICON>(SendMessageW(w.window, WM_GETICON, ICON_SMALL, 0)))
                    .cx
                == At(dpi, 16));
        }
        // Places must be worked out from the layout each time and not from the previous scale, or
        // rounding would add up: 21 is 32 at 144 dpi and 42 at 192, but 32 scaled from 144 to 192
        // gives 43.
        CheckPlace(PlaceInParent(image), At(dpi, 21), At(dpi, 14), At(dpi, 476), At(dpi, 457),
                   "Image1");
        CheckPlace(PlaceInParent(edit), At(dpi, 5), At(dpi, 76), At(dpi, 265), At(dpi, 344),
                   "Trace_Memo");
        CHECK(FontHeight(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)))
              == At(dpi, 10));
        for (HWND label : labels) {
            INFO(Narrow(Text(label)));
            const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
            CHECK(FontHeight(font) == At(dpi, 10));
            CHECK(ClientSize(label).cx >= At(dpi, 31));
            // This label's box is measured against the ink of "Label4", the caption it was laid
            // out with, with 2 pixels to spare. The other labels still show their own captions,
            // which must fit.
            if (label == laterCaption)
                CHECK_MESSAGE(ClientSize(label).cx
                                  <= std::max(At(dpi, 31), InkWidth(L"Label4", font) + 2),
                              "the label grew to hold a later caption");
            else
                CHECK_MESSAGE(InkWidth(Text(label), font) <= ClientSize(label).cx,
                              "the caption is cut");
        }
        // Whatever painting the change of scale left waiting is done now, before the image's
        // pixels are read.
        UpdateWindow(program.server);
        std::string first;
        const int wrong = WrongBoardPixels(image, dpi, first);
        INFO("the first wrong pixel: " << first);
        CHECK_MESSAGE(wrong == 0, wrong << " pixels of the board are not the checkerboard");
    }
}

TEST_CASE("the manifest brings common controls 6")
{
    Program program;
    // GetModuleHandleW finds only a library that is already loaded and does not load one, so the
    // path is that of the copy the program itself uses. It is put in lower case because the
    // spelling of the path may vary.
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    REQUIRE_MESSAGE(comctl, "comctl32.dll is not loaded");
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(comctl, path, MAX_PATH);
    std::wstring lower = path;
    for (wchar_t &c : lower)
        c = towlower(c);
    INFO("comctl32 is " << Narrow(path));
    CHECK(lower.find(L"winsxs") != std::wstring::npos);
    // The folder of the side-by-side assembly: ..._microsoft.windows.common-controls_<key>_6.0...
    CHECK(lower.find(L"common-controls") != std::wstring::npos);
    CHECK(lower.find(L"_6.0.") != std::wstring::npos);
}
