#include "common/HelperTeam.h"

#include <system_error>

#include "platform/system/BackgroundThread.h"

HelperTeam::HelperTeam(unsigned helpers)
{
    threads_.reserve(helpers);
    chores_.resize(helpers);
    // Before the threads start: a helper whose index is not below it is
    // one set aside.
    active_.store(helpers);
    try {
        for (unsigned i = 0; i < helpers; ++i)
            threads_.push_back(StartBackgroundThread([this, i] { Run(i); }));
    } catch (const std::system_error&) {
        // fewer helpers, then
        active_.store(static_cast<unsigned>(threads_.size()));
    }
}

HelperTeam::~HelperTeam()
{
    Release();
    for (std::thread& thread : threads_)
        thread.join();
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
    if (Size() == 0 || ending_.load())
        return false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const unsigned index = active_.load() - 1;
        chores_[index] = std::move(chore);
        active_.store(index);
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
        if (ending_.load())
            return;
        done = started_.load();
        // step_ stays as it is until every helper has finished with it.
        step_();
        if (running_.fetch_sub(1) == 1) {
            { std::lock_guard<std::mutex> hold(lock_); }
            changed_.notify_all();
        }
    }
}
