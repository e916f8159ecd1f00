#include "headlessimage.h"
#include "headlessform.h"
#include "timage.h"

#include <algorithm>

HeadlessImage::HeadlessImage(HeadlessForm &form, TImage &image, const TControlLayout &layout)
    : HeadlessNative(form, layout), m_image(image)
{
    Form().Add(*this);
}

HeadlessImage::~HeadlessImage()
{
    Form().Remove(*this);
}

void HeadlessImage::Invalidate()
{
    ++m_invalidations;
    Form().Damage();
}

void HeadlessImage::Paint(std::uint32_t *pixels, int width, int height)
{
    // The window's pixels already show the window's colour under the image: the image paints
    // over them, the part of itself inside the client area.
    const TRect &place = Bounds();
    const int left = std::max(place.Left, 0), top = std::max(place.Top, 0);
    const int right = std::min(place.Left + place.Width, width);
    const int bottom = std::min(place.Top + place.Height, height);
    if (left >= right || top >= bottom)
        return;
    ++m_paints;
    m_image.PaintOver({reinterpret_cast<std::uint8_t *>(pixels + std::size_t(top) * width + left),
                       right - left, bottom - top, std::ptrdiff_t(width) * 4, left - place.Left,
                       top - place.Top});
}
