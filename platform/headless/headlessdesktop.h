#ifndef HEADLESSDESKTOP_H
#define HEADLESSDESKTOP_H

#include "formlayout.h"

#include <deque>
#include <functional>
#include <vector>

class TWSForm;

// The desktop in memory: its windows, back to front, and the event loop's queue of posted
// actions and repaints.
class HeadlessDesktop
{
public:
    void Post(std::function<void()> action) { m_events.push_back(std::move(action)); }
    // Runs the next event; false where there is none.
    bool RunNext();
    // Drops the events not yet run.
    void Clear();
    std::size_t Pending() const { return m_events.size(); }

    void Add(TWSForm &form);
    void Remove(TWSForm &form);
    void BringToFront(TWSForm &form);
    // The window in front of the others that shows, or nullptr.
    TWSForm *Front() const;
    // Some window needs painting: the loop repaints the windows, once.
    void PaintLater();

    // The monitors' work areas; none at first, a desktop without bounds.
    const std::vector<TRect> &WorkAreas() const { return m_workAreas; }
    // The monitors change, as when one is unplugged: each window, shown or hidden, is told.
    void SetWorkAreas(std::vector<TRect> areas);

private:
    std::deque<std::function<void()>> m_events;
    bool m_paintPending = false;
    std::vector<TWSForm *> m_forms;
    std::vector<TRect> m_workAreas;
};

#endif // HEADLESSDESKTOP_H
