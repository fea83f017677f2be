#pragma once
// Pausing the calling thread.

#include <cstdint>
#include <functional>

// Waits that many milliseconds (0: gives up the rest of the time slice).
void Sleep(std::uint32_t milliseconds);

// Replaces how the thread pauses (tests record the pause instead of
// waiting); returns the former sleeper. An empty sleeper restores the real
// one.
using Sleeper = std::function<void(std::uint32_t milliseconds)>;
Sleeper SetSleeper(Sleeper sleeper);
