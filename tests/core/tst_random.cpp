#include "random.h"

#include <doctest/doctest.h>

#include <cstdint>

// The first values the program draws, in this process before any other draw: the same map at
// every start, on every widget set.
TEST_CASE("the process-wide generator: MT19937 seeded with 0, the high bits of the product")
{
    const std::uint32_t expected[] = {4, 4, 5, 6, 4, 6, 4, 6, 3, 4, 5, 3};
    for (std::uint32_t value : expected)
        CHECK(Random(8) == value);
}
