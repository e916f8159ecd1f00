#include "reachable.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// A rectangle in wide numbers, right and bottom edges excluded: a frame's edge may lie past what
// an int holds.
struct Box
{
    std::int64_t Left, Top, Right, Bottom;
};

Box ToBox(const TRect &rect)
{
    return {rect.Left, rect.Top, std::int64_t(rect.Left) + rect.Width,
            std::int64_t(rect.Top) + rect.Height};
}

// Whether every point of box lies in one area or another. The area edges that cross it cut it
// into pieces that each lie wholly inside an area or wholly outside it.
bool Covered(const Box &box, const std::vector<Box> &areas)
{
    std::vector<std::int64_t> xs {box.Left, box.Right};
    std::vector<std::int64_t> ys {box.Top, box.Bottom};
    for (const Box &area : areas) {
        for (std::int64_t x : {area.Left, area.Right})
            if (x > box.Left && x < box.Right)
                xs.push_back(x);
        for (std::int64_t y : {area.Top, area.Bottom})
            if (y > box.Top && y < box.Bottom)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const auto holds = [&](const Box &area) {
                return area.Left <= xs[i] && xs[i + 1] <= area.Right && area.Top <= ys[j]
                    && ys[j + 1] <= area.Bottom;
            };
            if (std::none_of(areas.begin(), areas.end(), holds))
                return false;
        }
    }
    return true;
}

// The position nearest from where a part of width x height, at the frame's top-left, lies wholly
// on the areas; none where nowhere. The positions where it does are boxes whose edges are an
// area's left or top edge, or its right or bottom edge less the part: the nearest point of a box
// takes the frame's own coordinate or one of those.
std::optional<TPoint> Nearest(const TRect &frame, std::int64_t width, std::int64_t height,
                              const std::vector<Box> &areas)
{
    std::vector<std::int64_t> xs {frame.Left};
    std::vector<std::int64_t> ys {frame.Top};
    for (const Box &area : areas) {
        xs.insert(xs.end(), {area.Left, area.Right - width});
        ys.insert(ys.end(), {area.Top, area.Bottom - height});
    }
    std::optional<TPoint> nearest;
    std::int64_t shortest = 0;
    for (std::int64_t y : ys) {
        for (std::int64_t x : xs) {
            const std::int64_t dx = x - frame.Left;
            const std::int64_t dy = y - frame.Top;
            const std::int64_t distance = dx * dx + dy * dy;
            if ((!nearest || distance < shortest)
                && Covered({x, y, x + width, y + height}, areas)) {
                nearest = TPoint {std::int32_t(x), std::int32_t(y)};
                shortest = distance;
            }
        }
    }
    return nearest;
}

} // namespace

TPoint ReachablePosition(const TRect &frame, int titleHeight, const std::vector<TRect> &workAreas)
{
    std::vector<Box> areas;
    for (const TRect &area : workAreas)
        if (area.Width > 0 && area.Height > 0)
            areas.push_back(ToBox(area));
    if (areas.empty())
        return {frame.Left, frame.Top};

    // The largest of 1 to most for which fits holds, or 1: a part that fits somewhere, all
    // smaller ones fit there too.
    const auto largest = [](std::int64_t most, const auto &fits) {
        std::int64_t yes = 1, no = most + 1;
        while (no - yes > 1) {
            const std::int64_t middle = yes + (no - yes) / 2;
            (fits(middle) ? yes : no) = middle;
        }
        return yes;
    };
    // The whole title bar where it can lie on the desktop; else, where no area is as tall, as many
    // of its rows from the top as can; where the frame is wider than the desktop anywhere, the
    // longest part from its left end.
    const std::int64_t height = largest(std::max(titleHeight, 1), [&](std::int64_t rows) {
        return Nearest(frame, 1, rows, areas).has_value();
    });
    const std::int64_t width = largest(std::max(frame.Width, 1), [&](std::int64_t columns) {
        return Nearest(frame, columns, height, areas).has_value();
    });
    return *Nearest(frame, width, height, areas);
}
