// The cost of drawing the map on Win32, each figure against a reference measured side by side in
// the same run: the image's repaint against the same repaint showing the stored 476 x 457 picture
// alone, and the board drawn into a DIB section (by the core's canvas, and by GDI) against one
// copy of the picture onto the image's window, at the image's size on the screen (714 x 686 at
// 150 %). Under Wine these are Wine's figures, not Windows'.

#include "ratio.h"
#include "tapplication.h"
#include "tcanvas.h"
#include "timage.h"
#include "vorlix_server_unit.h"
#include "win32dc.h"
#include "win32dib.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The same board with GDI instead of the core's canvas: the picture copied into the buffer, then a
// brush colour and FillRect per square, each clipped to the buffer by GDI.
void GdiBoard(const Win32Dib &buffer, const Win32Dib &picture)
{
    BitBlt(buffer.Dc(), 0, 0, picture.Width(), picture.Height(), picture.Dc(), 0, 0, SRCCOPY);
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int I = 0; I <= 99; ++I) {
        for (int J = 0; J <= 99; ++J) {
            const int shade = (I + J) % 2 == 0 ? 140 : 100;
            SetDCBrushColor(buffer.Dc(), RGB(shade, shade, shade));
            const RECT square {12 * I, 12 * J, 12 * I + 12, 12 * J + 12};
            FillRect(buffer.Dc(), &square, brush);
        }
    }
    GdiFlush();
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Vorlix_Server_Form);
    Vorlix_Server_Form->Show();
    HWND server = FindWindowW(L"VorlixForm", L"Vorlix_Server_Form");
    HWND image = FindWindowExW(server, nullptr, L"VorlixImage", nullptr);
    if (!image) {
        std::fprintf(stderr, "the server window or its image was not made\n");
        return 1;
    }
    UpdateWindow(server);

    const TBitmap &stored = Vorlix_Server_Form->Image1->Picture();
    if (stored.Empty()) {
        std::fprintf(stderr, "the image has no picture\n");
        return 1;
    }
    const int width = stored.Width, height = stored.Height;
    const Win32Dib picture(width, height);
    const std::vector<std::uint32_t> whole = stored.Whole();
    std::copy(whole.begin(), whole.end(), picture.Bits());
    const Win32Dib buffer(width, height);
    // The picture as the screen shows it: one pixel for one at 100 %, stretched at other scales.
    RECT client;
    GetClientRect(image, &client);
    const Win32Dib shown(client.right, client.bottom);
    SetStretchBltMode(shown.Dc(), COLORONCOLOR);
    StretchBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), picture.Dc(), 0, 0, width, height,
               SRCCOPY);

    TImage *const control = Vorlix_Server_Form->Image1;
    const Win32DC window(image);
    const auto copy = [&] {
        BitBlt(window, 0, 0, shown.Width(), shown.Height(), shown.Dc(), 0, 0, SRCCOPY);
        GdiFlush();
    };
    // As the loop repaints it: WM_PAINT hands TImage::Paint a DIB section, which copies the
    // picture and raises OnPaint, whose canvas writes the board's pixels; the DIB goes to the
    // window in one copy, and Wine's window surface to the X server.
    const auto repaint
        = [&] { RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
    // The same road with no paint handler: the stored picture alone.
    const TNotifyEvent handler = control->OnPaint;
    const auto repaintPicture = [&] {
        control->OnPaint = nullptr;
        repaint();
        control->OnPaint = handler;
    };
    // The core's part alone, into a DIB section of the image's size; and the same board drawn there
    // with GDI instead of the core's canvas.
    const TSurface surface {reinterpret_cast<std::uint8_t *>(buffer.Bits()), width, height,
                            std::ptrdiff_t(width) * 4};
    const auto paint = [&] { control->Paint(surface); };
    const auto gdiBoard = [&] { GdiBoard(buffer, picture); };

    // The buffer a repaint needs on Win32, two ways: the DIB section the widget set paints into and
    // blits from (BitBlt), and plain memory sent to the window with SetDIBitsToDevice, without a
    // DIB section or memory DC. Win32 gives no way to the window's own pixels, so one of the two is
    // needed for the core's canvas.
    std::vector<std::uint32_t> memory(std::size_t(width) * height);
    BITMAPINFO format {};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const auto throughDib = [&] {
        paint();
        BitBlt(window, 0, 0, width, height, buffer.Dc(), 0, 0, SRCCOPY);
        GdiFlush();
    };
    const auto throughMemory = [&] {
        control->Paint({reinterpret_cast<std::uint8_t *>(memory.data()), width, height,
                        std::ptrdiff_t(width) * 4});
        SetDIBitsToDevice(window, 0, 0, width, height, 0, 0, 0, height, memory.data(), &format,
                          DIB_RGB_COLORS);
        GdiFlush();
    };

    const Ratio full = MeasureRatio(repaint, repaintPicture);
    const Ratio road = MeasureRatio(repaint, copy);
    const Ratio core = MeasureRatio(paint, copy);
    const Ratio gdi = MeasureRatio(gdiBoard, copy);
    const Ratio plainMemory = MeasureRatio(throughMemory, throughDib);

    std::printf("display scale %d dpi; the image %ld x %ld pixels on the screen\n",
                GetDeviceCaps(Win32DC(nullptr), LOGPIXELSY), client.right, client.bottom);
    std::printf("one copy of the picture to the window (BitBlt):  %8.1f us\n",
                core.referenceMicroseconds);
    std::printf("repaint of the image, the board drawn:           %8.1f us  %5.2fx the copy\n",
                road.measuredMicroseconds, road.value);
    std::printf("repaint of the image showing the picture only:   %8.1f us\n",
                full.referenceMicroseconds);
    std::printf("repaint of the image, the board drawn:           %8.1f us  %5.2fx the above\n",
                full.measuredMicroseconds, full.value);
    std::printf("the picture and the board into a DIB section:    %8.1f us  %5.2fx the copy\n",
                core.measuredMicroseconds, core.value);
    std::printf("the same with GDI (brush colour + FillRect):     %8.1f us  %5.2fx the copy\n",
                gdi.measuredMicroseconds, gdi.value);
    std::printf("picture and board into a DIB section, BitBlt:    %8.1f us\n",
                plainMemory.referenceMicroseconds);
    std::printf("the same into plain memory, SetDIBitsToDevice:   %8.1f us  %5.2fx the above\n",
                plainMemory.measuredMicroseconds, plainMemory.value);
    return 0;
}
