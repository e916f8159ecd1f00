#include "headlesslabel.h"
#include "headlessform.h"

HeadlessLabel::HeadlessLabel(HeadlessForm &form, const TControlLayout &layout)
    : HeadlessNative(form, layout), m_caption(layout.Caption)
{
    Form().Add(*this);
}

HeadlessLabel::~HeadlessLabel()
{
    Form().Remove(*this);
}

void HeadlessLabel::Paint(std::uint32_t *pixels, int width, int height)
{
    // No font here: the label's box in its colour stands for its caption.
    Fill(pixels, width, height, HeadlessForm::WindowColor);
}
