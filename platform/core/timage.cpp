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
    // What is drawn on the picture from now on needs a repaint of its own.
    m_pictureCanvas.Detach();
    if (m_picture.Empty())
        return;

    // The picture's rows copied as they are; around a smaller picture the buffer stays clear.
    if (!PictureCovers(buffer.Width, buffer.Height)) {
        for (int y = 0; y < buffer.Height; ++y)
            std::memset(buffer.Bits + y * buffer.Stride, 0, std::size_t(buffer.Width) * 4);
    }
    const int rows = std::min(buffer.Height, m_picture.Height);
    const std::size_t rowBytes = std::size_t(std::min(buffer.Width, m_picture.Width)) * 4;
    for (int y = 0; y < rows; ++y)
        std::memcpy(buffer.Bits + y * buffer.Stride,
                    &m_picture.Pixels[std::size_t(y) * m_picture.Width], rowBytes);

    m_paintCanvas.Attach(buffer);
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
