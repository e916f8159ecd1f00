#ifndef RANDOM_H
#define RANDOM_H

#include <cstdint>

// The process-wide pseudo-random generator: a 32-bit Mersenne Twister that seeds itself with 0
// on first use and is never reseeded. Returns a value from 0 to Range - 1.
std::uint32_t Random(std::uint32_t Range);

#endif // RANDOM_H
