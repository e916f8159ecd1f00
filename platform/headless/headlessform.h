#ifndef HEADLESSFORM_H
#define HEADLESSFORM_H

#include "twidgetset.h"

#include <cstdint>
#include <string>
#include <vector>

class HeadlessControl;
class HeadlessDesktop;
class HeadlessNotice;
class TForm;

// A window in memory: its place, caption and state, its controls, and its client area as raster
// memory that a repaint paints, as a window's backing store.
class HeadlessForm : public TWSForm
{
public:
    // The window's colour, behind its controls.
    static constexpr std::uint32_t WindowColor = 0xfff0f0f0u;

    HeadlessForm(HeadlessDesktop &desktop, TForm &form);
    ~HeadlessForm() override;

    void SetBounds(const TRect &bounds) override;
    // A window in memory has no frame: its client area is its frame, and its top row its title
    // bar.
    TWSPlacement Placement() const override;
    void MoveFrame(TPoint position) override;
    void SetCaption(const std::string &caption) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override { return m_visible; }
    void Repaint() override;
    void SetTabOrder(const std::vector<TWSControl *> &controls) override;

    TForm &Form() const { return m_form; }
    const TRect &Bounds() const { return m_bounds; }
    const std::string &Caption() const { return m_caption; }
    // How often the window was shown.
    int ShowCount() const { return m_showCount; }
    // A pixel of the client area as last painted, 0xffRRGGBB.
    std::uint32_t Pixel(int x, int y) const;

    // The user closes the window (its title bar's close button).
    void UserCloses();
    // The control with the focus, and Tab pressed there.
    HeadlessControl *Focus() const { return m_focus; }
    void SetFocus(HeadlessControl *control) { m_focus = control; }
    void PressTab();

    // For the controls: each joins its window when made, and leaves it when destroyed.
    void Add(HeadlessControl &control);
    void Remove(HeadlessControl &control);
    // And the notices, which close when the window hides.
    void Add(HeadlessNotice &notice);
    void Remove(HeadlessNotice &notice);
    const std::vector<HeadlessNotice *> &Notices() const { return m_notices; }
    // Something of the window needs painting at the next repaint, which the event loop brings.
    void Damage();
    bool Damaged() const { return m_damaged; }

private:
    HeadlessDesktop &m_desktop;
    TForm &m_form;
    TRect m_bounds;
    std::string m_caption;
    bool m_visible = false;
    int m_showCount = 0;
    bool m_damaged = false;
    // The client area, Width x Height pixels, row by row.
    std::vector<std::uint32_t> m_pixels;
    std::vector<HeadlessControl *> m_controls;
    std::vector<HeadlessControl *> m_tabOrder;
    std::vector<HeadlessNotice *> m_notices;
    HeadlessControl *m_focus = nullptr;
};

#endif // HEADLESSFORM_H
