#include "reachable.h"

#include <doctest/doctest.h>

TEST_CASE("a window's title bar is kept on a screen, moved the least")
{
    const TScreen screen {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
    // Two screens side by side, the right one with a panel along its top.
    const TScreen left {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}};
    const TScreen right {{1280, 0, 1280, 1024}, {1280, 30, 1280, 994}};
    struct Case
    {
        const char *name;
        TRect frame;
        int titleHeight;
        std::vector<TScreen> screens;
        int x, y;
    };
    const Case cases[] = {
        {"where it fits, exactly as laid out", {196, 131, 663, 530}, 23, {screen}, 196, 131},
        {"at the screen's corner", {0, 0, 1280, 1024}, 23, {screen}, 0, 0},
        {"past the right edge", {712, 144, 700, 500}, 23, {screen}, 580, 144},
        {"below the bottom, its whole title bar brought up",
         {100, 1010, 300, 200},
         23,
         {screen},
         100,
         1001},
        {"above the top", {100, -50, 300, 200}, 23, {screen}, 100, 0},
        {"wider than the screen, its left end on it", {392, 262, 1400, 900}, 23, {screen}, 0, 262},
        {"past a corner", {1200, 1100, 300, 200}, 23, {screen}, 980, 1001},
        {"no title bar, its top row kept on", {100, 1100, 300, 200}, 0, {screen}, 100, 1023},
        {"on the second screen, where it fits",
         {1300, 100, 500, 400},
         23,
         {left, right},
         1300,
         100},
        {"under the second screen's panel", {1300, 10, 500, 400}, 23, {left, right}, 1300, 30},
        {"on the screen it overlaps most", {1100, 900, 500, 400}, 23, {left, right}, 1280, 900},
        {"below both, onto the first of the nearest",
         {1000, 1100, 500, 400},
         23,
         {left, right},
         780,
         1001},
        {"off both, onto the nearest", {3000, 100, 500, 400}, 23, {left, right}, 2060, 100},
        {"no screen known", {3000, 100, 500, 400}, 23, {}, 3000, 100},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const TPoint position = ReachablePosition(c.frame, c.titleHeight, c.screens);
        CHECK(position.X == c.x);
        CHECK(position.Y == c.y);
    }
}
