#include "headlessmemo.h"
#include "headlessform.h"
#include "headlessunicode.h"

HeadlessMemo::HeadlessMemo(HeadlessForm &form, const TControlLayout &layout)
    : HeadlessNative(form, layout)
{
    Form().Add(*this);
}

HeadlessMemo::~HeadlessMemo()
{
    Form().Remove(*this);
}

void HeadlessMemo::Append(const std::string &text)
{
    units += Utf16(text);
}

std::string HeadlessMemo::Text() const
{
    return Utf8(units);
}

TMemoLines HeadlessMemo::Lines(std::size_t from, std::size_t to) const
{
    const LineRule::TSpan lines = LineRule::LinesAround(units, from, to);
    return {lines.From, units.substr(lines.From, lines.To - lines.From)};
}

void HeadlessMemo::Paint(std::uint32_t *pixels, int width, int height)
{
    // A text box's white field; its text is read from the box, not from its pixels.
    Fill(pixels, width, height, 0xffffffffu);
}
