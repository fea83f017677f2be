#pragma once
// Pausing the calling thread.

#include <cstdint>
#include <functional>

// Waits that many milliseconds (0: gives up the rest of the time slice).
void Sleep(std::uint32_t milliseconds);

// Something that hears of every pause before it is waited (tests record
// them), on the thread that pauses; returns the former one. An empty
// observer removes it.
using SleepObserver = std::function<void(std::uint32_t milliseconds)>;
SleepObserver SetSleepObserver(SleepObserver observer);
