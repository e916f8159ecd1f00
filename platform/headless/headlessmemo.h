#ifndef HEADLESSMEMO_H
#define HEADLESSMEMO_H

#include "headlesscontrol.h"
#include "linerule.h"

// A text box: its text in one member, which Append, Text and Lines all use, and its selection.
class HeadlessMemo : public HeadlessNative<TWSMemo>
{
public:
    HeadlessMemo(HeadlessForm &form, const TControlLayout &layout);
    ~HeadlessMemo() override;

    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;
    bool TakesFocus() const override { return true; }
    void Paint(std::uint32_t *pixels, int width, int height) override;

    // The box's text as it holds it (UTF-16), and the selection, the caret at its To.
    std::u16string units;
    LineRule::TSpan selection;
};

#endif // HEADLESSMEMO_H
