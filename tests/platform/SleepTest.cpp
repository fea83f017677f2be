// Pauses: replaceable, and recorded without waiting on the headless backend.
#include "platform/headless/HeadlessUi.h"
#include "platform/system/Sleep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A day's pause, which no test could wait for.
constexpr std::uint32_t aDay = 24u * 60u * 60u * 1000u;

TEST(SleepTest, ASleeperCanStandInForTests)
{
    std::vector<std::uint32_t> pauses;
    Sleeper previous = SetSleeper([&](std::uint32_t milliseconds) { pauses.push_back(milliseconds); });
    Sleep(aDay);
    Sleep(0);
    SetSleeper(std::move(previous));
    EXPECT_EQ((std::vector<std::uint32_t>{aDay, 0}), pauses);
    Sleep(1); // the real one again
    EXPECT_EQ(2u, pauses.size());
}

TEST(SleepTest, TheHeadlessBackendRecordsPausesWithoutWaiting)
{
    HeadlessUi ui;
    Sleep(aDay);
    EXPECT_EQ((std::vector<HeadlessUi::Sound>{{HeadlessUi::Sound::Pause, 0, aDay}}), ui.Sounds());
}

} // namespace
