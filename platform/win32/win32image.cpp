#include "win32image.h"
#include "timage.h"
#include "win32accessibletext.h"
#include "win32strings.h"
#include "win32windowclass.h"

#include <oleacc.h>

namespace {

constexpr wchar_t ClassName[] = L"VorlixImage";

} // namespace

Win32Image::Win32Image(TImage &image, HWND parent, const TControlLayout &layout) : m_image(image)
{
    RegisterWindowClass(
        {.Name = ClassName, .Procedure = Win32WindowObject::WindowProc, .Shown = true});
    CreateChild(ClassName, 0, 0, parent, layout, L"");
}

Win32Image::~Win32Image()
{
    Detach();
    DestroyWithoutHiding(m_window);
}

void Win32Image::SetAccessibleText(const std::string &name, const std::string &description)
{
    // Windows' own accessible object names a window of its own class by the window's text.
    SetWindowTextW(m_window, ToWide(name).c_str());
    // A picture, not a plain window.
    Win32AccessibleText::Set(m_window, name, description, ROLE_SYSTEM_GRAPHIC);
}

void Win32Image::Invalidate()
{
    InvalidateRect(m_window, nullptr, FALSE);
}

bool Win32Image::Buffer(std::unique_ptr<Win32Dib> &buffer, int width, int height)
{
    if (buffer && width == buffer->Width() && height == buffer->Height())
        return true;
    buffer.reset();
    buffer = std::make_unique<Win32Dib>(width, height);
    if (!buffer->Valid())
        buffer.reset();
    return buffer != nullptr;
}

void Win32Image::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    // The core paints a buffer at the layout's size, in pixels at 96 dpi (TWSImage's buffer); at
    // another scale each of its pixels becomes a block of the screen's, by nearest neighbour (no
    // blending of the board's two greys): a 12-pixel square is exactly 12 x scale pixels wherever
    // that is whole.
    const int width = LayoutBounds().Width;
    const int height = LayoutBounds().Height;
    RECT client;
    GetClientRect(m_window, &client);
    const RECT &area = paint.rcPaint;
    m_rows.Plan(height, client.bottom, BandRows);
    if (width <= 0 || height <= 0 || client.right <= 0 || client.bottom <= 0) {
        // Nothing to paint.
    } else if (m_rows.Banded() && m_image.PictureCovers(width, height)
               && Buffer(m_band, width, BandRows)) {
        // Over a picture that covers the image, where bands stretched one at a time show what the
        // whole buffer would (m_rows), the buffer is a band of rows: composed and copied band
        // after band, the bands that hold the rows needing paint alone.
        GdiFlush();
        const TSurface band {reinterpret_cast<std::uint8_t *>(m_band->Bits()), width, BandRows,
                             std::ptrdiff_t(width) * 4};
        const auto [first, last] = m_rows.Rows(area.top, area.bottom);
        const bool unscaled = client.right == width && client.bottom == height;
        m_image.PaintBands(width, height, first, last, band, [&](int top, int rows) {
            if (unscaled) {
                BitBlt(dc, area.left, top, area.right - area.left, rows, m_band->Dc(), area.left, 0,
                       SRCCOPY);
            } else {
                // The rows the band's rows become when the whole is stretched at once.
                const int y = m_rows.DeviceRow(top);
                SetStretchBltMode(dc, COLORONCOLOR);
                StretchBlt(dc, 0, y, client.right, m_rows.DeviceRow(top + rows) - y, m_band->Dc(),
                           0, 0, width, rows, SRCCOPY);
            }
            // The band's pixels are written again for the next band only once GDI has them.
            GdiFlush();
        });
        m_buffer.reset();
    } else if (Buffer(m_buffer, width, height)) {
        // The DIB's 32-bit pixels are 0xAARRGGBB in memory order, as TSurface wants them.
        GdiFlush();
        m_image.Paint({reinterpret_cast<std::uint8_t *>(m_buffer->Bits()), width, height,
                       std::ptrdiff_t(width) * 4});
        const bool scaled = client.right != width || client.bottom != height;
        if (m_image.Picture().Empty()) {
            // Nothing painted: the background stays.
        } else if (!m_image.PictureCovers(width, height)) {
            // Around a smaller picture the buffer is transparent: the background shows there.
            // GDI's own blend, which msimg32's AlphaBlend hands on to, so that no DLL is loaded
            // for it at start-up.
            const BLENDFUNCTION blend {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            GdiAlphaBlend(dc, 0, 0, client.right, client.bottom, m_buffer->Dc(), 0, 0, width,
                          height, blend);
        } else if (scaled) {
            // The paint DC is clipped to what needs painting.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, client.right, client.bottom, m_buffer->Dc(), 0, 0, width, height,
                       SRCCOPY);
        } else {
            BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   m_buffer->Dc(), area.left, area.top, SRCCOPY);
        }
    }
    EndPaint(m_window, &paint);
}

LRESULT Win32Image::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        // Under a picture that covers the control, erasing first would only flicker.
        if (m_image.PictureCovers(LayoutBounds().Width, LayoutBounds().Height))
            return 1;
        break;
    }
    case WM_PAINT:
        // TImage::Paint reports its handler's failures itself, from the next turn of the loop.
        Paint();
        return 0;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
