/*
 * Times batches of calls on the steady clock and condenses the rounds into medians, so that a few
 * disturbed rounds barely move the result.
 */
#include "ratio.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double Median(std::vector<double> values)
{
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3. The vector must
    // hold at least one value.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double TimeCalls(const std::function<void()> &work, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        work();
    const std::chrono::duration<double, std::micro> elapsed
        = std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

} // namespace

Ratio MeasureRatio(const std::function<void()> &measured, const std::function<void()> &reference,
                   int rounds, int callsPerRound)
{
    // Warm caches and lazily built state first.
    TimeCalls(measured, callsPerRound);
    TimeCalls(reference, callsPerRound);

    std::vector<double> ratios, measuredTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        const double a = TimeCalls(measured, callsPerRound);
        const double b = TimeCalls(reference, callsPerRound);
        // The ratio is taken within each round, so its median can differ from the quotient of the
        // two median times.
        ratios.push_back(a / b);
        measuredTimes.push_back(a);
        referenceTimes.push_back(b);
    }
    return {Median(ratios), Median(measuredTimes), Median(referenceTimes)};
}
