#include "reachable.h"

#include <algorithm>
#include <cstdint>

namespace {

// Where frame stands so that its title bar is reachable in area.
TPoint Fit(const TRect &frame, int titleHeight, const TRect &area)
{
    const int x = frame.Width <= area.Width
        ? std::clamp(frame.Left, area.Left, area.Left + area.Width - frame.Width)
        : area.Left;
    const int y = std::clamp(frame.Top, area.Top,
                             area.Top + std::max(area.Height - std::max(titleHeight, 1), 0));
    return {x, y};
}

std::int64_t Overlap(const TRect &a, const TRect &b)
{
    const std::int64_t width
        = std::min<std::int64_t>(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    const std::int64_t height
        = std::min<std::int64_t>(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The squared distance between two rectangles; 0 where they meet.
std::int64_t Distance(const TRect &a, const TRect &b)
{
    const std::int64_t dx = std::max<std::int64_t>(
        {0, std::int64_t(b.Left) - (a.Left + a.Width), std::int64_t(a.Left) - (b.Left + b.Width)});
    const std::int64_t dy = std::max<std::int64_t>(
        {0, std::int64_t(b.Top) - (a.Top + a.Height), std::int64_t(a.Top) - (b.Top + b.Height)});
    return dx * dx + dy * dy;
}

} // namespace

TPoint ReachablePosition(const TRect &frame, int titleHeight, const std::vector<TScreen> &screens)
{
    const TPoint asLaid {frame.Left, frame.Top};
    if (screens.empty())
        return asLaid;
    for (const TScreen &screen : screens) {
        const TPoint fitted = Fit(frame, titleHeight, screen.Work);
        if (fitted.X == asLaid.X && fitted.Y == asLaid.Y)
            return asLaid;
    }
    const auto closer = [&frame](const TScreen &a, const TScreen &b) {
        const std::int64_t overlapA = Overlap(frame, a.Whole);
        const std::int64_t overlapB = Overlap(frame, b.Whole);
        if (overlapA != overlapB)
            return overlapA > overlapB;
        return Distance(frame, a.Whole) < Distance(frame, b.Whole);
    };
    return Fit(frame, titleHeight, std::min_element(screens.begin(), screens.end(), closer)->Work);
}
