#include "timage.h"
#include "exception.h"
#include "failurereport.h"
#include "tform.h"
#include "twidgetset.h"

#include <algorithm>
#include <cstring>

TImage::TImage(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet)
    : TControl(owner, layout)
{
    m_pictureCanvas.OnNeedSurface = [this] { PictureAboutToChange(); };
    m_handle = widgetSet.CreateImage(*this, owner.Handle(), layout);
}

TImage::~TImage() = default;

TWSControl &TImage::Handle() const
{
    return *m_handle;
}

void TImage::PictureAboutToChange()
{
    if (m_picture.Empty()) {
        m_picture.Width = Bounds.Width;
        m_picture.Height = Bounds.Height;
        m_picture.Pixels.assign(std::size_t(Bounds.Width) * Bounds.Height, 0xffffffffu);
    }
    // The canvas keeps the picture until the repaint: one repaint covers any number of changes.
    m_pictureCanvas.Attach({reinterpret_cast<std::uint8_t *>(m_picture.Pixels.data()),
                            m_picture.Width, m_picture.Height,
                            std::ptrdiff_t(m_picture.Width) * 4});
    m_handle->Invalidate();
}

bool TImage::PictureCovers(int width, int height) const
{
    return !m_picture.Empty() && m_picture.Width >= width && m_picture.Height >= height;
}

void TImage::Paint(const TSurface &buffer)
{
    // Around a smaller picture the buffer is clear, whatever it held.
    const std::int64_t scale = buffer.Scale;
    if (!m_picture.Empty()
        && (buffer.Left < 0 || buffer.Top < 0
            || buffer.Left + buffer.Width > m_picture.Width * scale
            || buffer.Top + buffer.Height > m_picture.Height * scale)) {
        for (int y = 0; y < buffer.Height; ++y)
            std::memset(buffer.Bits + y * buffer.Stride, 0, std::size_t(buffer.Width) * 4);
    }
    PaintOver(buffer);
}

void TImage::CopyPicture(const TSurface &surface) const
{
    const int scale = surface.Scale;
    // The surface's pixels that the picture reaches, relative to the surface.
    const int left = std::max(0, -surface.Left);
    const int top = std::max(0, -surface.Top);
    const int right = int(std::min<std::int64_t>(
        surface.Width, std::int64_t(m_picture.Width) * scale - surface.Left));
    const int bottom = int(std::min<std::int64_t>(
        surface.Height, std::int64_t(m_picture.Height) * scale - surface.Top));
    if (left >= right || top >= bottom)
        return;

    for (int y = top; y < bottom; ++y) {
        auto *out = reinterpret_cast<std::uint32_t *>(surface.Bits + y * surface.Stride) + left;
        const std::uint32_t *row
            = &m_picture.Pixels[std::size_t((surface.Top + y) / scale) * m_picture.Width];
        if (scale == 1) {
            std::memcpy(out, row + surface.Left + left, std::size_t(right - left) * 4);
            continue;
        }
        for (int x = left; x < right; ++x)
            *out++ = row[(surface.Left + x) / scale];
    }
}

void TImage::PaintOver(const TSurface &surface)
{
    // What is drawn on the picture from now on needs a repaint of its own.
    m_pictureCanvas.Detach();
    if (m_picture.Empty())
        return;

    CopyPicture(surface);

    m_paintCanvas.Attach(surface);
    m_activeCanvas = &m_paintCanvas;
    try {
        if (OnPaint)
            OnPaint(this);
    } catch (...) {
        // A handler that fails on every repaint would otherwise raise a message after each one.
        const std::string message = ExceptionMessage(std::current_exception());
        if (message != m_reportedFailure) {
            m_reportedFailure = message;
            PostFailure(message);
        }
    }
    m_activeCanvas = &m_pictureCanvas;
    m_paintCanvas.Detach();
}
