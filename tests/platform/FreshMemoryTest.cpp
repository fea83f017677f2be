#include "platform/system/HeapGrowth.h"
#include "platform/system/FreshMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kLarge = kLargePageBytes;
constexpr std::size_t kPage = 4096;

// The kernel's own account of the mapping that holds an address.
struct Mapping {
    std::uintptr_t begin = 0, end = 0;
    bool largePagesAsked = false;  // "hg" among its flags
    std::size_t largePageKb = 0;   // AnonHugePages
};

Mapping MappingAt(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    Mapping found;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find(':') > line.find(' ')) {
            if (inside)
                break;
            inside = begin <= at && at < end;
            if (inside)
                found = Mapping{begin, end};
            continue;
        }
        if (!inside)
            continue;
        if (line.rfind("VmFlags:", 0) == 0)
            found.largePagesAsked = (" " + line.substr(8) + " ").find(" hg ") != std::string::npos;
        else if (line.rfind("AnonHugePages:", 0) == 0)
            found.largePageKb = std::strtoul(line.c_str() + 14, nullptr, 10);
    }
    return found;
}

bool SystemHasLargePages()
{
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

// Fresh memory of its own, beginning on a large page.
struct Region {
    char* raw = nullptr;
    std::size_t rawSize = 0;
    char* bytes = nullptr;
    explicit Region(std::size_t largePages)
    {
        rawSize = (largePages + 1) * kLarge;
        raw = static_cast<char*>(mmap(nullptr, rawSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (raw == MAP_FAILED)
            raw = nullptr;
        const auto at = reinterpret_cast<std::uintptr_t>(raw);
        bytes = reinterpret_cast<char*>((at + kLarge - 1) / kLarge * kLarge);
    }
    ~Region()
    {
        if (raw)
            munmap(raw, rawSize);
    }
};

} // namespace

// Fresh memory reads as zeros and has no page until one is written, and is
// counted as held; once given back, it is no longer mapped nor counted.
TEST(FreshMemory, TakenZeroedWithoutPagesAndGivenBack)
{
    constexpr std::size_t bytes = 300 * 1024 + 5;
    const std::size_t heldBefore = FreshMemoryHeld();
    char* const memory = static_cast<char*>(TakeFreshMemory(bytes));
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(FreshMemoryHeld(), heldBefore + bytes);
    const std::size_t pages = (bytes + kPage - 1) / kPage;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(memory, bytes, resident.data()), 0);
    for (std::size_t p = 0; p < pages; ++p)
        EXPECT_FALSE(resident[p] & 1) << "page " << p;
    memory[5 * kPage] = 1;
    ASSERT_EQ(mincore(memory, bytes, resident.data()), 0);
    for (std::size_t p = 0; p < pages; ++p)
        EXPECT_EQ(resident[p] & 1, p == 5 ? 1 : 0) << "page " << p;
    for (std::size_t at = 0; at < bytes; ++at)
        ASSERT_EQ(memory[at], at == 5 * kPage ? 1 : 0) << at;
    GiveBackFreshMemory(memory, bytes);
    EXPECT_EQ(FreshMemoryHeld(), heldBefore);
    EXPECT_EQ(mincore(memory, bytes, resident.data()), -1);
    EXPECT_EQ(errno, ENOMEM);
}

// Only the whole large pages inside the range take the advice: the memory
// around them, in the same mapping, keeps its small pages; a range that
// holds no whole large page changes nothing.
TEST(FreshMemory, LargePagesAreAskedForTheWholeLargePagesInsideTheRange)
{
    if (!SystemHasLargePages())
        GTEST_SKIP() << "the system has no large pages";
    Region region(4);
    ASSERT_NE(region.raw, nullptr);
    char* const inside = region.bytes + kLarge;
    // From the middle of the first large page to the middle of the fourth.
    AskForLargePages(region.bytes + kLarge / 2, 3 * kLarge);
    const Mapping advised = MappingAt(inside);
    EXPECT_TRUE(advised.largePagesAsked);
    EXPECT_EQ(advised.begin, reinterpret_cast<std::uintptr_t>(inside));
    EXPECT_EQ(advised.end, reinterpret_cast<std::uintptr_t>(inside + 2 * kLarge));
    EXPECT_FALSE(MappingAt(region.bytes).largePagesAsked);
    EXPECT_FALSE(MappingAt(inside + 2 * kLarge).largePagesAsked);

    Region small(2);
    ASSERT_NE(small.raw, nullptr);
    AskForLargePages(small.bytes + kPage, kLarge);
    const Mapping untouched = MappingAt(small.bytes + kPage);
    EXPECT_FALSE(untouched.largePagesAsked);
    EXPECT_EQ(untouched.begin, reinterpret_cast<std::uintptr_t>(small.raw));
}

// A hole in the range does not keep the advice from the memory around it.
TEST(FreshMemory, LargePagesAreAskedAroundAHoleInTheRange)
{
    if (!SystemHasLargePages())
        GTEST_SKIP() << "the system has no large pages";
    Region region(3);
    ASSERT_NE(region.raw, nullptr);
    ASSERT_EQ(munmap(region.bytes + kLarge, kLarge), 0);
    AskForLargePages(region.bytes, 3 * kLarge);
    EXPECT_TRUE(MappingAt(region.bytes).largePagesAsked);
    EXPECT_TRUE(MappingAt(region.bytes + 2 * kLarge).largePagesAsked);
}

// Memory written in small pages becomes one large page with what it held,
// where the system can make one now.
TEST(FreshMemory, ALargePageMadeAtOnceKeepsWhatWasWritten)
{
    if (!SystemHasLargePages())
        GTEST_SKIP() << "the system has no large pages";
    Region region(1);
    ASSERT_NE(region.raw, nullptr);
    for (std::size_t at = 0; at < kLarge; at += 3 * kPage + 7)
        region.bytes[at] = static_cast<char>(at % 251 + 1);
    AskForLargePages(region.bytes, kLarge);
    MakeLargePageAt(region.bytes + kLarge / 3);
    for (std::size_t at = 0; at < kLarge; ++at)
        ASSERT_EQ(region.bytes[at], at % (3 * kPage + 7) == 0 ? static_cast<char>(at % 251 + 1) : 0) << at;

    // Whether the system makes one now is its own affair: asked directly,
    // it tells; then the page made through the program's call is large too.
    Region check(1);
    ASSERT_NE(check.raw, nullptr);
    check.bytes[0] = 1;
#ifdef MADV_COLLAPSE
    const int collapse = MADV_COLLAPSE;
#else
    const int collapse = 25;
#endif
    if (madvise(check.bytes, kLarge, collapse) == 0) {
        EXPECT_EQ(MappingAt(region.bytes).largePageKb, kLarge / 1024);
    }
}

// Every page of the range has its memory, the partial pages at both ends too.
TEST(FreshMemory, ReadyForWritingGivesEveryPageItsMemory)
{
    for (const std::size_t offset : {std::size_t{0}, std::size_t{100}}) {
        for (const std::size_t length : {std::size_t{1}, kPage, 5 * kPage + 3, 64 * kPage}) {
            Region region(1);
            ASSERT_NE(region.raw, nullptr);
            ReadyForWriting(region.bytes + offset, length);
            const std::size_t pages = (offset + length + kPage - 1) / kPage;
            std::vector<unsigned char> resident(pages + 1);
            ASSERT_EQ(mincore(region.bytes, (pages + 1) * kPage, resident.data()), 0);
            for (std::size_t p = 0; p < pages; ++p)
                EXPECT_TRUE(resident[p] & 1) << "offset " << offset << ", length " << length << ", page " << p;
            EXPECT_FALSE(resident[pages] & 1) << "offset " << offset << ", length " << length;
        }
    }
}

#ifndef __SANITIZE_ADDRESS__ // the sanitizer has an allocator of its own
// A thread's next blocks, in a heap of its own, lie in memory that takes
// large pages.
TEST(FreshMemory, AThreadsHeapGrowsIntoLargePages)
{
    if (!SystemHasLargePages())
        GTEST_SKIP() << "the system has no large pages";
    constexpr std::size_t step = 8 << 20;
    GrowHeapsInStepsOf(step);
    std::vector<Mapping> blocks;
    std::thread([&] {
        AskForLargePagesWhereThisThreadsHeapGrows(step);
        std::vector<void*> taken;
        for (std::size_t bytes = 0; bytes < step / 2; bytes += 200) {
            taken.push_back(std::malloc(200));
            if (bytes % (1 << 20) == 0)
                blocks.push_back(MappingAt(taken.back()));
        }
        for (void* block : taken)
            std::free(block);
    }).join();
    ASSERT_FALSE(blocks.empty());
    for (const Mapping& mapping : blocks)
        EXPECT_TRUE(mapping.largePagesAsked);
}
#endif
