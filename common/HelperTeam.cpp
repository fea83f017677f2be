#include "common/HelperTeam.h"

#include <chrono>
#include <system_error>

#include "platform/system/BackgroundThread.h"

HelperTeam::HelperTeam(unsigned helpers)
{
    threads_.reserve(helpers);
    chores_.resize(helpers);
    // Before the threads start: a helper whose index is not below it is
    // one set aside.
    active_.store(helpers);
    looping_.store(helpers);
    try {
        for (unsigned i = 0; i < helpers; ++i)
            threads_.push_back(StartBackgroundThread([this, i] { Run(i); }));
    } catch (const std::system_error&) {
        // fewer helpers, then
        active_.store(static_cast<unsigned>(threads_.size()));
        looping_.store(static_cast<unsigned>(threads_.size()));
    }
}

HelperTeam::~HelperTeam()
{
    Release();
    // The chores of helpers set aside are waited for; the other helpers
    // only until they no longer look at the team: the end of a thread costs
    // the system a while, and nothing needs to wait for it.
    const unsigned active = active_.load();
    for (unsigned i = active; i < threads_.size(); ++i)
        threads_[i].join();
    for (unsigned idle = 0; looping_.load() != 0; ++idle) {
        if (idle < 1000)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    for (unsigned i = 0; i < active && i < threads_.size(); ++i)
        threads_[i].detach();
}

void HelperTeam::Release()
{
    Wait();
    {
        std::lock_guard<std::mutex> hold(lock_);
        ending_.store(true);
    }
    changed_.notify_all();
}

bool HelperTeam::Aside(std::function<void()> chore)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (active_.load() == 0 || ending_.load())
            return false;
        const unsigned index = active_.load() - 1;
        chores_[index] = std::move(chore);
        active_.store(index);
        // It leaves by its chore, joined at the team's end.
        looping_.fetch_sub(1);
    }
    changed_.notify_all();
    return true;
}

void HelperTeam::Start(std::function<void()> step)
{
    if (Size() == 0 || ending_.load())
        return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        step_ = std::move(step);
        running_.store(Size());
        started_.fetch_add(1);
    }
    changed_.notify_all();
}

void HelperTeam::Wait()
{
    if (WatchBriefly([this] { return running_.load() == 0; }))
        return;
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return running_.load() == 0; });
}

void HelperTeam::Run(unsigned index)
{
    std::uint64_t done = 0;
    const auto aside = [&] { return index >= active_.load(); };
    const auto next = [&] { return ending_.load() || started_.load() != done || aside(); };
    for (;;) {
        if (!WatchBriefly(next)) {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, next);
        }
        if (aside()) {
            // Set under the lock before active_ moved, and never again.
            std::function<void()> chore;
            {
                std::lock_guard<std::mutex> hold(lock_);
                chore = std::move(chores_[index]);
            }
            chore();
            return;
        }
        if (ending_.load()) {
            // The last look at the team: it may be gone from here on.
            looping_.fetch_sub(1);
            return;
        }
        done = started_.load();
        // step_ stays as it is until every helper has finished with it.
        step_();
        if (running_.fetch_sub(1) == 1) {
            { std::lock_guard<std::mutex> hold(lock_); }
            changed_.notify_all();
        }
    }
}
