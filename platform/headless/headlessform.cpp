#include "headlessform.h"
#include "headlesscontrol.h"
#include "headlessdesktop.h"
#include "headlessnotice.h"
#include "reachable.h"
#include "tform.h"

#include <algorithm>

HeadlessForm::HeadlessForm(HeadlessDesktop &desktop, TForm &form)
    : m_desktop(desktop), m_form(form), m_caption(form.Caption)
{
    m_desktop.Add(*this);
}

HeadlessForm::~HeadlessForm()
{
    m_desktop.Remove(*this);
}

void HeadlessForm::SetBounds(const TRect &bounds)
{
    m_bounds = bounds;
    const TPoint position = ReachablePosition(bounds, 0, m_desktop.WorkAreas());
    m_bounds.Left = position.X;
    m_bounds.Top = position.Y;
    m_pixels.assign(std::size_t(std::max(bounds.Width, 0)) * std::max(bounds.Height, 0),
                    WindowColor);
    Damage();
}

TWSPlacement HeadlessForm::Placement() const
{
    return {m_bounds, 0, m_desktop.WorkAreas()};
}

void HeadlessForm::MoveFrame(TPoint position)
{
    m_bounds.Left = position.X;
    m_bounds.Top = position.Y;
}

void HeadlessForm::SetCaption(const std::string &caption)
{
    m_caption = caption;
}

void HeadlessForm::Show()
{
    m_visible = true;
    ++m_showCount;
    m_desktop.BringToFront(*this);
    Damage();
}

void HeadlessForm::Hide()
{
    m_visible = false;
    for (HeadlessNotice *notice : m_notices)
        notice->Close();
}

void HeadlessForm::Add(HeadlessNotice &notice)
{
    m_notices.push_back(&notice);
}

void HeadlessForm::Remove(HeadlessNotice &notice)
{
    std::erase(m_notices, &notice);
}

void HeadlessForm::Repaint()
{
    if (!m_visible || !m_damaged)
        return;
    // Cleared before painting, so that a Damage called while a control paints is kept for the next
    // repaint.
    m_damaged = false;
    std::fill(m_pixels.begin(), m_pixels.end(), WindowColor);
    for (HeadlessControl *control : m_controls)
        control->Paint(m_pixels.data(), m_bounds.Width, m_bounds.Height);
}

void HeadlessForm::SetTabOrder(const std::vector<TWSControl *> &controls)
{
    m_tabOrder.clear();
    for (TWSControl *control : controls)
        m_tabOrder.push_back(dynamic_cast<HeadlessControl *>(control));
}

// x and y must lie inside the client area.
std::uint32_t HeadlessForm::Pixel(int x, int y) const
{
    return m_pixels[std::size_t(y) * m_bounds.Width + x];
}

void HeadlessForm::UserCloses()
{
    m_form.CloseRequested();
}

void HeadlessForm::PressTab()
{
    // The layout's order first, then the other controls that take the focus, as made.
    std::vector<HeadlessControl *> order = m_tabOrder;
    for (HeadlessControl *control : m_controls) {
        if (control->TakesFocus() && std::find(order.begin(), order.end(), control) == order.end())
            order.push_back(control);
    }
    if (order.empty())
        return;
    const auto at = std::find(order.begin(), order.end(), m_focus);
    // Past the last control, or with no focus in the list, Tab goes to the first.
    m_focus = at == order.end() || at + 1 == order.end() ? order.front() : *(at + 1);
}

void HeadlessForm::Add(HeadlessControl &control)
{
    m_controls.push_back(&control);
    Damage();
}

void HeadlessForm::Remove(HeadlessControl &control)
{
    std::erase(m_controls, &control);
    std::erase(m_tabOrder, &control);
    if (m_focus == &control)
        m_focus = nullptr;
}

void HeadlessForm::Damage()
{
    m_damaged = true;
    m_desktop.PaintLater();
}
