/*
 * Pauses the calling thread through a replaceable sleeper held in one function-local static; while
 * that sleeper is non-empty, Sleep hands it every pause instead of waiting.
 */
#include "platform/system/Sleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

Sleeper& Replacement()
{
    static Sleeper sleeper;
    return sleeper;
}

} // namespace

void Sleep(std::uint32_t milliseconds)
{
    if (const Sleeper& sleeper = Replacement())
        return sleeper(milliseconds);
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Sleeper SetSleeper(Sleeper sleeper)
{
    return std::exchange(Replacement(), std::move(sleeper));
}
