#include "platform/system/Sleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

SleepObserver& Observer()
{
    static SleepObserver observer;
    return observer;
}

}  // namespace

void Sleep(std::uint32_t milliseconds)
{
    if (const SleepObserver& observer = Observer()) observer(milliseconds);
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SleepObserver SetSleepObserver(SleepObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}
