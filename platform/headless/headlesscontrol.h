#ifndef HEADLESSCONTROL_H
#define HEADLESSCONTROL_H

#include "formlayout.h"
#include "twidgetset.h"

#include <cstdint>
#include <string>

class HeadlessForm;

// What every control of the headless set keeps: its window, its place and what a screen reader
// would be told of it.
class HeadlessControl
{
public:
    HeadlessControl(HeadlessForm &form, const TControlLayout &layout)
        : m_form(form), m_bounds(layout.Bounds)
    {
    }
    virtual ~HeadlessControl() = default;

    HeadlessForm &Form() const { return m_form; }
    const TRect &Bounds() const { return m_bounds; }
    // Whether Tab stops at the control.
    virtual bool TakesFocus() const { return false; }
    // Paints the control at its place in its window's client area, width x height pixels.
    virtual void Paint(std::uint32_t *pixels, int width, int height) = 0;

    std::string accessibleName;
    std::string accessibleDescription;

protected:
    // Fills the control's place, as far as the client area reaches, with color.
    void Fill(std::uint32_t *pixels, int width, int height, std::uint32_t color) const;

private:
    HeadlessForm &m_form;
    TRect m_bounds;
};

// A native control of one kind (TWSImage, TWSLabel, TWSMemo) with what every control keeps.
template<class Native> class HeadlessNative : public Native, public HeadlessControl
{
public:
    using HeadlessControl::HeadlessControl;

    void SetAccessibleText(const std::string &name, const std::string &description) override
    {
        accessibleName = name;
        accessibleDescription = description;
    }
};

#endif // HEADLESSCONTROL_H
