#include "common/HelperTeam.h"

#include <system_error>

HelperTeam::HelperTeam(unsigned helpers)
{
    threads_.reserve(helpers);
    try {
        for (unsigned i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { Run(); });
    } catch (const std::system_error&) {
        // fewer helpers, then
    }
}

HelperTeam::~HelperTeam()
{
    Wait();
    {
        std::lock_guard<std::mutex> hold(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void HelperTeam::Start(std::function<void()> step)
{
    if (threads_.empty())
        return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        step_ = std::move(step);
        running_ = Size();
        ++started_;
    }
    changed_.notify_all();
}

void HelperTeam::Wait()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return running_ == 0; });
}

void HelperTeam::Run()
{
    std::uint64_t done = 0;
    for (;;) {
        std::function<void()> step;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [&] { return ending_ || started_ != done; });
            if (ending_)
                return;
            done = started_;
            step = step_;
        }
        step();
        bool last = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            last = --running_ == 0;
        }
        if (last)
            changed_.notify_all();
    }
}
