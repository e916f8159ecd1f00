/*
 * Runs ReachablePosition over a table of frames, title bar heights and screen areas, and compares
 * the position it returns with the one written in the row. The loop at the end puts every row
 * through the same two checks, so a new situation needs only a new row. A title bar that already
 * lies wholly on the areas keeps its place, even across a border between two of them.
 */
#include "reachable.h"

#include <doctest/doctest.h>

#include <string>

TEST_CASE("a window's title bar is kept on the desktop, moved the least")
{
    // Areas are x, y, width and height, so far edges are sums: the panelled right screen below
    // ends at 2560 across and 1024 down.
    const std::vector<TRect> screen {{0, 0, 1280, 1024}};
    // Two screens side by side, the right one with a panel along its top.
    const std::vector<TRect> panelled {{0, 0, 1280, 1024}, {1280, 30, 1280, 994}};
    // Monitors of unequal heights, tops aligned: 800 x 600 and 800 x 1024.
    const std::vector<TRect> unequal {{0, 0, 800, 600}, {800, 0, 800, 1024}};
    const std::vector<TRect> twins {{0, 0, 800, 600}, {800, 0, 800, 600}};
    // Two monitors with a gap of 100 between them.
    const std::vector<TRect> apart {{0, 0, 800, 600}, {900, 0, 800, 600}};
    struct Case
    {
        std::string name;
        TRect frame;
        // With 0 the frame's top row still counts, hence 1023 on a screen 1024 high.
        int titleHeight;
        std::vector<TRect> areas;
        // The expected top left corner.
        int x, y;
    };
    // Past the right edge, 1280 - 700 gives x 580; below the bottom, 1024 - 23 gives y 1001, and
    // the rest of the frame may hang off. Where two moves would do, the shorter wins: from (700,
    // 700) on the unequal monitors, 100 to the right beats 123 up, and over the gap, 150 to the
    // left beats 250 to the right.
    const Case cases[] = {
        {"where it fits, exactly as laid out", {196, 131, 663, 530}, 23, screen, 196, 131},
        {"at the screen's corner", {0, 0, 1280, 1024}, 23, screen, 0, 0},
        {"past the right edge", {712, 144, 700, 500}, 23, screen, 580, 144},
        {"below the bottom, its whole title bar brought up",
         {100, 1010, 300, 200},
         23,
         screen,
         100,
         1001},
        {"above the top", {100, -50, 300, 200}, 23, screen, 100, 0},
        {"wider than the screen, its left end on it", {392, 262, 1400, 900}, 23, screen, 0, 262},
        {"past a corner", {1200, 1100, 300, 200}, 23, screen, 980, 1001},
        {"no title bar, its top row kept on", {100, 1100, 300, 200}, 0, screen, 100, 1023},
        {"a title bar taller than the screen, its top on it",
         {100, 50, 300, 200},
         23,
         {{0, 0, 800, 10}},
         100,
         0},
        {"on the second screen, where it fits", {1300, 100, 500, 400}, 23, panelled, 1300, 100},
        {"under the second screen's panel", {1300, 10, 500, 400}, 23, panelled, 1300, 30},
        {"across the border, as laid out", {1100, 900, 500, 400}, 23, panelled, 1100, 900},
        {"below both, brought up across the border",
         {1000, 1100, 500, 400},
         23,
         panelled,
         1000,
         1001},
        {"off both, onto the nearest", {3000, 100, 500, 400}, 23, panelled, 2060, 100},
        {"across the border of unequal monitors, as laid out",
         {700, 300, 300, 200},
         23,
         unequal,
         700,
         300},
        {"partly below the shorter monitor, brought up the least",
         {700, 590, 300, 200},
         23,
         unequal,
         700,
         577},
        {"below the shorter monitor, onto the taller the least",
         {700, 700, 300, 200},
         23,
         unequal,
         800,
         700},
        {"on the taller monitor below the shorter one's bottom",
         {900, 800, 300, 200},
         23,
         unequal,
         900,
         800},
        {"wider than either monitor, on both", {300, 100, 1000, 400}, 23, twins, 300, 100},
        {"wider than both, its left end at the desktop's",
         {300, 100, 1700, 400},
         23,
         twins,
         0,
         100},
        {"wider than the monitors beside it there, onto both higher up",
         {300, 700, 1000, 400},
         23,
         unequal,
         300,
         577},
        {"across a gap between monitors, off it the least",
         {650, 100, 300, 200},
         23,
         apart,
         500,
         100},
        {"no screen known", {3000, 100, 500, 400}, 23, {}, 3000, 100},
    };
    for (const Case &c : cases) {
        // The checks are shared by all rows, so a failure needs the name to tell which one it was.
        CAPTURE(c.name);
        const TPoint position = ReachablePosition(c.frame, c.titleHeight, c.areas);
        CHECK(position.X == c.x);
        CHECK(position.Y == c.y);
    }
}
