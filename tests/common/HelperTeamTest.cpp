#include "common/HelperTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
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

// A helper set aside runs its chore once, on a thread of its own, beside
// the steps that follow on the others; those steps no longer run on it, and
// the team's end waits for the chore.
TEST(HelperTeam, HelperSetAsideRunsItsChoreBesideTheSteps)
{
    std::atomic<bool> choreDone{false};
    std::atomic<int> choreRuns{0};
    std::thread::id choreThread;
    std::atomic<bool> stepRan{false};
    {
        HelperTeam team(3);
        std::set<std::thread::id> all;
        std::mutex lock;
        team.Start([&] {
            std::lock_guard<std::mutex> hold(lock);
            all.insert(std::this_thread::get_id());
        });
        team.Wait();
        ASSERT_EQ(all.size(), 3u);

        // The chore waits for a step that runs after it was set aside: it
        // can only end if the two run at the same time.
        ASSERT_TRUE(team.Aside([&] {
            ++choreRuns;
            choreThread = std::this_thread::get_id();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stepRan.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            choreDone = stepRan.load();
        }));
        EXPECT_EQ(team.Size(), 2u);
        for (int step = 0; step < 5; ++step) {
            std::set<std::thread::id> ids;
            std::atomic<unsigned> runs{0};
            team.Start([&] {
                ++runs;
                stepRan = true;
                std::lock_guard<std::mutex> hold(lock);
                ids.insert(std::this_thread::get_id());
            });
            team.Wait();
            EXPECT_EQ(runs.load(), 2u);
            EXPECT_EQ(ids.size(), 2u);
            for (const std::thread::id& id : ids)
                EXPECT_EQ(all.count(id), 1u);
        }
    }
    EXPECT_EQ(choreRuns.load(), 1);
    EXPECT_TRUE(choreDone.load());
    EXPECT_NE(choreThread, std::this_thread::get_id());
}

// Every helper may be set aside; then a step runs on none (and Wait returns
// at once), and a further chore is refused and not run, as by a team that
// has no helper or was released.
TEST(HelperTeam, ChoresBeyondTheHelpersAreRefused)
{
    std::atomic<int> chores{0};
    {
        HelperTeam team(2);
        EXPECT_TRUE(team.Aside([&] { ++chores; }));
        EXPECT_TRUE(team.Aside([&] { ++chores; }));
        EXPECT_EQ(team.Size(), 0u);
        EXPECT_FALSE(team.Aside([&] { chores += 100; }));
        std::atomic<int> runs{0};
        team.Start([&] { ++runs; });
        team.Wait();
        EXPECT_EQ(runs.load(), 0);
    }
    EXPECT_EQ(chores.load(), 2);
    HelperTeam none(0);
    EXPECT_FALSE(none.Aside([&] { chores += 100; }));
    HelperTeam released(1);
    released.Release();
    EXPECT_FALSE(released.Aside([&] { chores += 100; }));
    EXPECT_EQ(chores.load(), 2);
}

// The team ends without waiting for the system to end its threads: they
// must not look at it once it has let them go (the sanitizer build sees any
// that does). Teams made and ended in quick turns, some with a step still
// running, some with a helper set aside or released early.
TEST(HelperTeam, ThreadsLeaveTheTeamBeforeItEnds)
{
    std::atomic<int> runs{0};
    std::atomic<int> chores{0};
    int expectedRuns = 0;
    for (int round = 0; round < 200; ++round) {
        auto team = std::make_unique<HelperTeam>(1 + round % 4);
        const int helpers = static_cast<int>(team->Size());
        if (round % 3 == 1) {
            ASSERT_TRUE(team->Aside([&] { ++chores; }));
        }
        team->Start([&] { ++runs; });
        expectedRuns += static_cast<int>(team->Size());
        if (round % 5 == 2)
            team->Release();
        else if (round % 2)
            team->Wait();
        team.reset();
        EXPECT_EQ(runs.load(), expectedRuns) << "round " << round << ", " << helpers << " helpers";
    }
    EXPECT_EQ(chores.load(), 67);
}
