#include "random.h"

#include <random>

std::uint32_t Random(std::uint32_t Range)
{
    static std::mt19937 generator(0);
    // The high 32 bits of the 64-bit product: uniform enough, and no division.
    return static_cast<std::uint32_t>((std::uint64_t(generator()) * Range) >> 32);
}
