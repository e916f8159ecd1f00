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
    m_pictureCanvas.OnFull = [this] { CommitPicture(); };
    m_handle = widgetSet.CreateImage(*this, owner.Handle(), layout);
}

TImage::~TImage() = default;

TWSControl &TImage::Handle() const
{
    return *m_handle;
}

namespace {

// The picture under a repaint's fills, at the surface's place and scale; around it the surface is
// cleared to transparent, or keeps what it shows.
class PictureBackdrop : public TBackdrop
{
public:
    PictureBackdrop(const TBitmap &picture, const TSurface &surface, bool clearAround)
        : m_picture(picture),
          m_scale(surface.Scale),
          m_left(surface.Left),
          m_top(surface.Top),
          m_clearAround(clearAround)
    {
        // The surface's pixels that the picture reaches, relative to the surface.
        m_reachLeft = int(std::clamp<std::int64_t>(-std::int64_t(surface.Left), 0, surface.Width));
        m_reachRight = int(std::clamp<std::int64_t>(
            std::int64_t(picture.Width) * m_scale - surface.Left, m_reachLeft, surface.Width));
        m_wholeWidth = m_reachLeft == 0 && m_reachRight == surface.Width;
    }

    void Draw(int Y, int X1, int X2, std::uint32_t *Out) const override
    {
        const int row = SourceRow(Y);
        const int left = row < 0 ? X2 : std::clamp(m_reachLeft, X1, X2);
        const int right = row < 0 ? X2 : std::clamp(m_reachRight, left, X2);
        if (m_clearAround) {
            std::memset(Out, 0, std::size_t(left - X1) * 4);
            std::memset(Out + (right - X1), 0, std::size_t(X2 - right) * 4);
        }
        if (left >= right)
            return;
        const std::uint32_t *const source = m_picture.Row(row);
        std::uint32_t *out = Out + (left - X1);
        if (m_scale == 1) {
            std::memcpy(out, source + m_left + left, std::size_t(right - left) * 4);
            return;
        }
        // Each picture pixel becomes m_scale device pixels, the first perhaps cut by the edge.
        int x = left;
        int unit = int((std::int64_t(m_left) + x) / m_scale);
        int repeat = m_scale - int((std::int64_t(m_left) + x) % m_scale);
        while (x < right) {
            const int count = std::min(repeat, right - x);
            std::fill_n(out, count, source[unit]);
            out += count;
            x += count;
            ++unit;
            repeat = m_scale;
        }
    }

    bool SameAsAbove(int Y) const override
    {
        if (!m_clearAround && !m_wholeWidth)
            return false;
        const int row = SourceRow(Y), above = SourceRow(Y - 1);
        if (row < 0 || above < 0)
            return m_clearAround && row < 0 && above < 0;
        return row == above || m_picture.SameAsAbove(row);
    }

private:
    // The picture's row shown on the surface's row Y, or -1 where none is.
    int SourceRow(int Y) const
    {
        const std::int64_t device = std::int64_t(m_top) + Y;
        if (device < 0 || device >= std::int64_t(m_picture.Height) * m_scale)
            return -1;
        return int(device / m_scale);
    }

    const TBitmap &m_picture;
    int m_scale, m_left, m_top;
    bool m_clearAround;
    int m_reachLeft = 0, m_reachRight = 0;
    bool m_wholeWidth = false;
};

} // namespace

const TBitmap &TImage::Picture() const
{
    CommitPicture();
    return m_picture;
}

void TImage::CommitPicture() const
{
    if (m_pictureCanvas.Fills().empty())
        return;
    m_picture.Apply(m_pictureCanvas.Fills(), m_composition);
    m_pictureCanvas.ClearFills();
}

void TImage::PictureAboutToChange()
{
    if (m_picture.Empty())
        m_picture.Reset(Bounds.Width, Bounds.Height, 0xffffffffu);
    // The canvas notes drawing on the picture until the repaint: one repaint covers any number of
    // changes.
    m_pictureCanvas.Attach({nullptr, m_picture.Width, m_picture.Height});
    m_handle->Invalidate();
}

bool TImage::PictureCovers(int width, int height) const
{
    return !m_picture.Empty() && m_picture.Width >= width && m_picture.Height >= height;
}

void TImage::Paint(const TSurface &buffer)
{
    PaintSurface(buffer, true);
}

void TImage::PaintOver(const TSurface &surface)
{
    PaintSurface(surface, false);
}

void TImage::PaintSurface(const TSurface &surface, bool clearAround)
{
    // What is drawn on the picture from now on needs a repaint of its own.
    CommitPicture();
    m_pictureCanvas.Detach();
    if (m_picture.Empty())
        return;

    const PictureBackdrop backdrop(m_picture, surface, clearAround);
    m_paintCanvas.Attach(surface);
    m_paintCanvas.SetBackdrop(&backdrop);
    RaisePaint();
    // What the handler drew, up to a failure, shows over the picture.
    m_paintCanvas.Flush();
    m_paintCanvas.Detach();
}

void TImage::PaintBands(int width, int height, int first, int last, const TSurface &band,
                        const std::function<void(int top, int rows)> &show)
{
    CommitPicture();
    m_pictureCanvas.Detach();
    if (m_picture.Empty() || band.Height <= 0)
        return;

    const TSurface whole {nullptr, width, height, std::ptrdiff_t(width) * 4};
    const PictureBackdrop backdrop(m_picture, whole, true);
    m_paintCanvas.Attach(whole);
    m_paintCanvas.SetBackdrop(&backdrop);
    // More fills than the canvas notes: from then on they go onto a buffer of the whole size.
    m_paintCanvas.OnFull = [&] {
        if (!m_spill.empty()) {
            m_paintCanvas.Flush();
            return;
        }
        m_spill.assign(std::size_t(width) * height, 0);
        const TSurface spill {reinterpret_cast<std::uint8_t *>(m_spill.data()), width, height,
                              std::ptrdiff_t(width) * 4};
        m_paintCanvas.FlushBand(spill, 0);
        m_paintCanvas.Attach(spill);
        m_paintCanvas.SetBackdrop(nullptr);
    };
    RaisePaint();
    m_paintCanvas.OnFull = nullptr;
    if (!m_spill.empty())
        m_paintCanvas.Flush();

    const int end = std::min(last, height);
    for (int top = std::max(first, 0); top < end; top += band.Height) {
        TSurface rows = band;
        rows.Height = std::min(band.Height, end - top);
        if (m_spill.empty()) {
            m_paintCanvas.FlushBand(rows, top);
        } else {
            for (int y = 0; y < rows.Height; ++y)
                std::memcpy(band.Bits + y * band.Stride, &m_spill[std::size_t(top + y) * width],
                            std::size_t(width) * 4);
        }
        show(top, rows.Height);
    }
    m_spill.clear();
    m_spill.shrink_to_fit();
    m_paintCanvas.Detach();
}

void TImage::RaisePaint()
{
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
}
