/*
 * Samples are timed by a steady clock read during static initialisation and kept newest first in a
 * deque. Running sums change on each add and removal, so each statistic is read without a pass
 * over the samples.
 */
#include "common/Statistics.h"

#include <chrono>

namespace {

// Taken when the program's static objects are built, which stands for the
// start of the process.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

} // namespace

std::uint32_t ProcessClockMs()
{
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void StatsCalc::Add(std::uint32_t time, double value)
{
    if (!samples.empty() && time < samples.front().time)
        Reset();
    samples.emplace_front(time, value);
    sumOfValues += value;
    sumOfTimes += time;
    Trim();
}

void StatsCalc::Reset()
{
    // Swapping with an empty deque frees its blocks, which clear() need not do.
    std::deque<StatsSample>().swap(samples);
    sumOfTimes = 0;
    sumOfValues = 0.0;
}

void StatsRollingAverage::Trim()
{
    while (!samples.empty()) {
        // For example, with a window of 1000, the oldest sample at 500 and the newest at 1600, the
        // span 1100 is not below 1000, so the sample at 500 goes.
        if (samples.front().time - samples.back().time < window)
            return;
        sumOfTimes -= samples.back().time;
        sumOfValues -= samples.back().value;
        samples.pop_back();
    }
}

double StatsRollingAverage::GetValue() const
{
    if (samples.empty())
        return 0.0;
    return sumOfValues / static_cast<double>(samples.size());
}

double StatsSysUsage::GetValue() const
{
    if (samples.empty())
        return 0.0;
    const std::uint32_t span = samples.front().time - samples.back().time;
    if (span == 0)
        return 0.0;
    // The oldest sample's value counts even though the span starts at it: 250 ms busy over a 1000
    // ms span gives 25.
    return sumOfValues / static_cast<double>(span) * 100.0;
}

void StatsSysUsage::AddNow(double value)
{
    Add(ProcessClockMs(), value);
}
