#include "common/HelperTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

// Each step runs once on every helper, on threads other than the caller's,
// the same threads for every step; Wait sees all of a step's work.
TEST(HelperTeam, RunsEachStepOnceOnEveryHelper)
{
    for (unsigned helpers : {0u, 1u, 5u}) {
        HelperTeam team(helpers);
        EXPECT_EQ(team.Size(), helpers);
        std::set<std::thread::id> firstStep;
        for (int step = 0; step < 20; ++step) {
            std::atomic<unsigned> runs{0};
            std::mutex lock;
            std::set<std::thread::id> ids;
            team.Start([&] {
                ++runs;
                std::lock_guard<std::mutex> hold(lock);
                ids.insert(std::this_thread::get_id());
            });
            team.Wait();
            EXPECT_EQ(runs.load(), helpers);
            EXPECT_EQ(ids.size(), helpers);
            EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
            if (step == 0)
                firstStep = ids;
            EXPECT_EQ(ids, firstStep);
        }
    }
}

// The team ends with a step still running: it waits for it.
TEST(HelperTeam, EndsAfterTheRunningStep)
{
    std::atomic<int> finished{0};
    {
        HelperTeam team(3);
        team.Start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++finished;
        });
    }
    EXPECT_EQ(finished.load(), 3);
}

// Released, the team runs no further step; its end still waits for the
// threads.
TEST(HelperTeam, ReleasedTeamRunsNoFurtherStep)
{
    std::atomic<int> runs{0};
    HelperTeam team(2);
    team.Start([&] { ++runs; });
    team.Release();
    EXPECT_EQ(runs.load(), 2);
    team.Start([&] { ++runs; });
    team.Wait();
    EXPECT_EQ(runs.load(), 2);
}
