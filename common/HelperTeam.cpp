#include "common/HelperTeam.h"

#include <system_error>

#include "platform/system/BackgroundThread.h"

HelperTeam::HelperTeam(unsigned helpers)
{
    threads_.reserve(helpers);
    try {
        for (unsigned i = 0; i < helpers; ++i)
            threads_.push_back(StartBackgroundThread([this] { Run(); }));
    } catch (const std::system_error&) {
        // fewer helpers, then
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

void HelperTeam::Start(std::function<void()> step)
{
    if (threads_.empty() || ending_.load())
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

void HelperTeam::Run()
{
    std::uint64_t done = 0;
    const auto next = [&] { return ending_.load() || started_.load() != done; };
    for (;;) {
        if (!WatchBriefly(next)) {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, next);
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
