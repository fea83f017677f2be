#include "platform/system/FreshMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>

namespace {
constexpr std::uintptr_t kPage = 4096;
std::atomic<std::size_t> held{0};
} // namespace

void* TakeFreshMemory(std::size_t bytes)
{
    void* const memory = mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    held.fetch_add(bytes, std::memory_order_relaxed);
    return memory;
}

void GiveBackFreshMemory(void* memory, std::size_t bytes)
{
    if (!memory)
        return;
    munmap(memory, bytes ? bytes : 1);
    held.fetch_sub(bytes, std::memory_order_relaxed);
}

std::size_t FreshMemoryHeld() { return held.load(std::memory_order_relaxed); }

void AskForLargePages(void* begin, std::size_t length)
{
#ifdef MADV_HUGEPAGE
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (from + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    const std::uintptr_t last = (from + length) / kLargePageBytes * kLargePageBytes;
    // Only the whole large pages: advice on a part of one would split the
    // mapping for nothing. Where some of the range is not mapped, the rest
    // still takes the advice (and the call answers ENOMEM).
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)length;
#endif
}

void MakeLargePageAt(const void* at)
{
    // Newer systems only; older ones refuse it.
#ifndef MADV_COLLAPSE
    constexpr int MADV_COLLAPSE = 25;
#endif
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(at) / kLargePageBytes * kLargePageBytes;
    madvise(reinterpret_cast<void*>(first), kLargePageBytes, MADV_COLLAPSE);
}

void ReadyForWriting(char* bytes, std::size_t length)
{
    const auto from = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (from + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = (from + length) / kPage * kPage;
    std::size_t touchFrom = 0;
#ifdef MADV_POPULATE_WRITE
    if (first < last && madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE) == 0)
        touchFrom = last - from; // the pages before first and from last on are touched below
#endif
    volatile char* const block = bytes;
    if (first > from)
        block[0] = 0;
    for (std::size_t at = touchFrom; at < length; at += kPage)
        block[at] = 0;
    if (length > 0)
        block[length - 1] = 0;
}
