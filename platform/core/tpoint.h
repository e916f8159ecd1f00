/*
 * Holds a pair of signed 32-bit coordinates that start at 0.
 */
#ifndef TPOINT_H
#define TPOINT_H

#include <cstdint>

struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

#endif // TPOINT_H
