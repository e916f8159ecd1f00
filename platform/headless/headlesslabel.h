#ifndef HEADLESSLABEL_H
#define HEADLESSLABEL_H

#include "headlesscontrol.h"

// A label: its caption, on the window's colour as the label was made.
class HeadlessLabel : public HeadlessNative<TWSLabel>
{
public:
    HeadlessLabel(HeadlessForm &form, const TControlLayout &layout);
    ~HeadlessLabel() override;

    void SetCaption(const std::string &caption) override { m_caption = caption; }
    std::string Caption() const override { return m_caption; }
    void Paint(std::uint32_t *pixels, int width, int height) override;

private:
    std::string m_caption;
};

#endif // HEADLESSLABEL_H
