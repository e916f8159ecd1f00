#ifndef WIN32IMAGE_H
#define WIN32IMAGE_H

#include "twidgetset.h"
#include "win32control.h"
#include "win32dib.h"
#include "win32imagerows.h"

#include <windows.h>

#include <memory>

class TImage;

// An image control on Win32: a child window whose repaint hands the core's image a top-down
// 32-bit DIB section (the picture, then OnPaint), which reaches the screen stretched to the
// control's size at a scale other than 100 %. Where the picture covers the image and bands of
// BandRows rows stretched one at a time show the rows the whole would (at a whole scale, and
// wherever GDI is found to place them so: Win32ImageRows; 150 % under Wine), the DIB is a band,
// composed and copied in
// turn (TImage::PaintBands): 120 KiB instead of 850 KiB, and GDI stretches a band at a time.
// Elsewhere it has the layout's size (TImage::Paint), and reaches the screen in one copy.
class Win32Image : public TWSImage, public Win32Control
{
public:
    Win32Image(TImage &image, HWND parent, const TControlLayout &layout);
    ~Win32Image() override;

    Win32Image(const Win32Image &) = delete;
    Win32Image &operator=(const Win32Image &) = delete;

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Invalidate() override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
    // Keeps buffer at this size; false if Windows has no memory for it.
    static bool Buffer(std::unique_ptr<Win32Dib> &buffer, int width, int height);

    static constexpr int BandRows = 64;

    TImage &m_image;
    std::unique_ptr<Win32Dib> m_buffer;
    std::unique_ptr<Win32Dib> m_band;
    Win32ImageRows m_rows;
};

#endif // WIN32IMAGE_H
