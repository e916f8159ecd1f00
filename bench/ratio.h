#ifndef RATIO_H
#define RATIO_H

#include <functional>

// Times two pieces of work side by side, alternating, so that both see the same machine load,
// and returns the median over the rounds of (time of measured) / (time of reference).
struct Ratio
{
    double value = 0;
    double measuredMicroseconds = 0; // median per call
    double referenceMicroseconds = 0; // median per call
};

Ratio MeasureRatio(const std::function<void()> &measured, const std::function<void()> &reference,
                   int rounds = 201, int callsPerRound = 10);

#endif // RATIO_H
