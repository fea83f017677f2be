#include "platform/system/HeapGrowth.h"

#include <malloc.h>

#include <algorithm>
#include <mutex>

void GrowHeapsInStepsOf(std::size_t bytes)
{
    constexpr std::size_t mostBytes = std::size_t{32} << 20;
    static std::mutex lock;
    static std::size_t step = 0;
    bytes = std::min(bytes, mostBytes);
    std::lock_guard<std::mutex> hold(lock);
    if (bytes <= step) return;
    // glibc's top pad: the room a new or growing heap is given beyond what
    // the allocation that made it grow asked for.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 1) step = bytes;
}
