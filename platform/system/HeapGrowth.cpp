#include "platform/system/HeapGrowth.h"
#include "platform/system/FreshMemory.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

void AskForLargePagesWhereThisThreadsHeapGrows(std::size_t bytes)
{
    // A thread's first block starts its heap, and the top of a heap, from
    // which the blocks after it come, follows the last block taken. The
    // heap's start is written already (by the allocator itself), so its
    // large page is made one at once.
    void* const probe = std::malloc(1);
    if (!probe) return;
    const auto at = reinterpret_cast<std::uintptr_t>(probe);
    const std::uintptr_t first = at / kLargePageBytes * kLargePageBytes;
    AskForLargePages(reinterpret_cast<void*>(first), at - first + bytes);
    MakeLargePageAt(probe);
    std::free(probe);
}
