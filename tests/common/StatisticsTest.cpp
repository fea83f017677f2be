/*
 * Tests the windowed accumulators. StatsRollingAverage gives the mean of the samples it keeps.
 * StatsSysUsage gives the sum of the values over the time span of the samples, as a percentage.
 * Each Add takes a millisecond time and a value. Samples are dropped from the oldest once the span
 * from oldest to newest reaches the window. A time earlier than the newest throws the earlier
 * samples away.
 */
#include "common/Statistics.h"

#include <gtest/gtest.h>

TEST(Statistics, EmptyAccumulatorsGiveZero)
{
    StatsRollingAverage average(1000);
    StatsSysUsage usage(1000);
    EXPECT_EQ(average.GetValue(), 0.0);
    EXPECT_EQ(usage.GetValue(), 0.0);
}

TEST(Statistics, OneSampleHasAnAverageButNoSpan)
{
    StatsRollingAverage average(1000);
    StatsSysUsage usage(1000);
    average.Add(40, 7);
    usage.Add(40, 7);
    EXPECT_EQ(average.GetValue(), 7.0);
    EXPECT_EQ(usage.GetValue(), 0.0);
}

TEST(Statistics, WindowDropsTheOldestOnceTheSpanReachesIt)
{
    StatsRollingAverage average(1000);
    StatsSysUsage usage(1000);
    for (StatsCalc* s : {static_cast<StatsCalc*>(&average), static_cast<StatsCalc*>(&usage)}) {
        s->Add(0, 10);
        s->Add(500, 20);
    }
    EXPECT_EQ(average.GetValue(), 15.0);
    EXPECT_EQ(usage.GetValue(), 6.0); // 30 / 500 x 100

    // Time 1000 makes the span 1000, equal to the window, so the sample at 0 goes. The samples at
    // 500 and 1000 remain, with values summing to 20 and times to 1500.
    usage.Add(1000, 0);
    EXPECT_EQ(usage.GetSampleCount(), 2u);
    EXPECT_EQ(usage.GetSumOfValues(), 20.0);
    EXPECT_EQ(usage.GetSumOfTimes(), 1500);
    EXPECT_EQ(usage.GetValue(), 4.0); // 20 / 500 x 100

    // A span just below the window keeps everything.
    StatsRollingAverage justBelow(1000);
    justBelow.Add(0, 1);
    justBelow.Add(999, 3);
    EXPECT_EQ(justBelow.GetSampleCount(), 2u);
}

TEST(Statistics, ClockGoingBackDiscardsTheHistory)
{
    StatsRollingAverage average(1000);
    average.Add(300, 1);
    average.Add(400, 2);
    // 100 is earlier than 400, so both earlier samples are thrown away and only this one counts.
    average.Add(100, 9);
    EXPECT_EQ(average.GetSampleCount(), 1u);
    EXPECT_EQ(average.GetValue(), 9.0);
    EXPECT_EQ(average.GetSumOfTimes(), 100);
}

TEST(Statistics, EqualTimesAreAllKeptAndWindowZeroKeepsNothing)
{
    StatsRollingAverage average(1000);
    for (int i = 0; i < 4; ++i)
        average.Add(50, i);
    EXPECT_EQ(average.GetSampleCount(), 4u);
    EXPECT_EQ(average.GetValue(), 1.5);

    // With a window of 0 every span reaches the window, even the zero span of a lone sample, so
    // each Add leaves the accumulator empty.
    StatsSysUsage none(0);
    for (std::uint32_t t : {0u, 0u, 10u}) {
        none.Add(t, 5);
        EXPECT_EQ(none.GetSampleCount(), 0u);
        EXPECT_EQ(none.GetSumOfValues(), 0.0);
    }
}

TEST(Statistics, ResetEmptiesAndAddNowUsesTheProcessClock)
{
    StatsSysUsage usage(600000);
    usage.Add(5, 3);
    usage.Reset();
    EXPECT_EQ(usage.GetSampleCount(), 0u);
    EXPECT_EQ(usage.GetSumOfTimes(), 0);

    const std::uint32_t before = ProcessClockMs();
    usage.AddNow(0.0);
    EXPECT_EQ(usage.GetSampleCount(), 1u);
    // With one sample the sum of times is that sample's time, so it must lie between the clock
    // readings taken before and after AddNow.
    EXPECT_GE(static_cast<std::uint32_t>(usage.GetSumOfTimes()), before);
    EXPECT_LE(static_cast<std::uint32_t>(usage.GetSumOfTimes()), ProcessClockMs());
}
