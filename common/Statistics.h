#pragma once
// Accumulators of timed samples that give one statistic over a moving time
// window: the average value, or the share of the window that busy times fill.

#include <cstddef>
#include <cstdint>
#include <deque>

// Milliseconds since the process started, as an unsigned 32-bit count (it
// wraps after about 49 days, as the run-time clock it stands for does).
std::uint32_t ProcessClockMs();

struct StatsSample
{
    StatsSample(std::uint32_t time, double value) : time(time), value(value) {}

    std::uint32_t time; // ProcessClockMs of the sample
    double value;
};

// Holds the samples, newest at the front, and their running sums.
class StatsCalc
{
public:
    StatsCalc() = default;
    StatsCalc(const StatsCalc&) = delete;
    StatsCalc& operator=(const StatsCalc&) = delete;
    virtual ~StatsCalc() = default;

    virtual double GetValue() const = 0;
    // A time below the newest sample's discards the history first (the clock
    // went back); then the sample is added and the window trimmed.
    virtual void Add(std::uint32_t time, double value);
    // Removes every sample and releases their storage.
    virtual void Reset();
    virtual void Trim() = 0;

    std::size_t GetSampleCount() const { return samples.size(); }
    std::int32_t GetSumOfTimes() const { return static_cast<std::int32_t>(sumOfTimes); }
    double GetSumOfValues() const { return sumOfValues; }

protected:
    std::deque<StatsSample> samples;
    // Kept for the comms code; no statistic uses it. Unsigned so that it
    // wraps without overflow.
    std::uint32_t sumOfTimes = 0;
    double sumOfValues = 0.0;
};

// The average value of the samples in the window.
class StatsRollingAverage : public StatsCalc
{
public:
    explicit StatsRollingAverage(std::uint32_t windowMs) : window(windowMs) {}

    double GetValue() const override;
    // Drops the oldest samples until the span from the oldest to the newest is
    // below the window; a window of 0 keeps nothing.
    void Trim() override;

protected:
    std::uint32_t window;
};

// The percentage of the window's elapsed time that the samples' values (busy
// times in milliseconds) account for.
class StatsSysUsage : public StatsRollingAverage
{
public:
    explicit StatsSysUsage(std::uint32_t windowMs) : StatsRollingAverage(windowMs) {}

    double GetValue() const override;
    // Add at the current ProcessClockMs. A reader first adds 0.0 so that the
    // window moves up to now.
    virtual void AddNow(double value);
};
