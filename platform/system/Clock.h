#pragma once
// The system's monotonic clock, for what is timed between two user actions.

#include <cstdint>
#include <functional>

// Milliseconds since some fixed moment (the system's start); never goes back.
std::uint64_t TickMilliseconds();

// Replaces the clock (window tests set the time themselves rather than wait
// for it); returns the former one. An empty one restores the system's.
using TickSource = std::function<std::uint64_t()>;
TickSource SetTickSource(TickSource source);
