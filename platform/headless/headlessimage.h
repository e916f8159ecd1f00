#ifndef HEADLESSIMAGE_H
#define HEADLESSIMAGE_H

#include "headlesscontrol.h"

class TImage;

// An image control: painted by TImage on its window's pixels, at its place.
class HeadlessImage : public HeadlessNative<TWSImage>
{
public:
    HeadlessImage(HeadlessForm &form, TImage &image, const TControlLayout &layout);
    ~HeadlessImage() override;

    void Invalidate() override;
    void Paint(std::uint32_t *pixels, int width, int height) override;

    // How often a repaint was asked for.
    int Invalidations() const { return m_invalidations; }
    // How often the image was painted.
    int Paints() const { return m_paints; }

private:
    TImage &m_image;
    int m_invalidations = 0;
    int m_paints = 0;
};

#endif // HEADLESSIMAGE_H
