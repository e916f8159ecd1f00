#include "headlessdesktop.h"
#include "headlessform.h"
#include "tform.h"
#include "twidgetset.h"

#include <algorithm>

bool HeadlessDesktop::RunNext()
{
    if (m_events.empty())
        return false;
    const std::function<void()> event = std::move(m_events.front());
    m_events.pop_front();
    event();
    return true;
}

void HeadlessDesktop::Clear()
{
    m_events.clear();
    m_paintPending = false;
}

void HeadlessDesktop::Add(TWSForm &form)
{
    m_forms.insert(m_forms.begin(), &form);
}

void HeadlessDesktop::Remove(TWSForm &form)
{
    std::erase(m_forms, &form);
}

void HeadlessDesktop::BringToFront(TWSForm &form)
{
    std::erase(m_forms, &form);
    m_forms.push_back(&form);
}

TWSForm *HeadlessDesktop::Front() const
{
    const auto front = std::find_if(m_forms.rbegin(), m_forms.rend(),
                                    [](const TWSForm *form) { return form->Visible(); });
    return front == m_forms.rend() ? nullptr : *front;
}

void HeadlessDesktop::PaintLater()
{
    if (m_paintPending)
        return;
    m_paintPending = true;
    // The windows are looked up when the event comes: one may be gone by then. A window paints
    // only what was damaged, and only where it shows.
    Post([this] {
        m_paintPending = false;
        for (TWSForm *form : std::vector(m_forms))
            form->Repaint();
    });
}

void HeadlessDesktop::SetWorkAreas(std::vector<TRect> areas)
{
    m_workAreas = std::move(areas);
    for (TWSForm *form : std::vector(m_forms))
        static_cast<HeadlessForm *>(form)->Form().DesktopChanged();
}
