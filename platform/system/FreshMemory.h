#pragma once
// Fresh memory for large blocks that are filled at once (a large
// catalogue's read): taken straight from the system, and what the system is
// told of it.

#include <cstddef>

// The size of a large page, and the boundary it begins on.
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Zeroed memory straight from the system, `bytes` of it: no page has
// memory until it is first written, so that the first writes can be shared
// out among threads, and nothing is written to zero it. nullptr when the
// system refuses. Given back with GiveBackFreshMemory, with the same size.
void* TakeFreshMemory(std::size_t bytes);
void GiveBackFreshMemory(void* memory, std::size_t bytes);
// The bytes taken so and not yet given back, process-wide (the allocator's
// own account of what it holds leaves them out).
std::size_t FreshMemoryHeld();

// Asks the system to back [begin, begin + length) with large pages (2 MB)
// wherever whole ones fit inside it: one fault then maps 2 MB where it would
// map 4 KB, and on systems whose page faults are dear (virtual machines) the
// faults are much of what filling fresh memory costs. Parts that are not
// mapped are passed over; nothing changes where no large page fits or the
// system has none. Only for memory that is filled soon and wholly: a large
// page takes its 2 MB at its first write.
void AskForLargePages(void* begin, std::size_t length);

// Makes the large page that holds `at` one large page now, what is already
// written there kept, where the system can: for memory that was written in
// small pages before large ones were asked for. Only advice too.
void MakeLargePageAt(const void* at);

// Gives the pages of [bytes, bytes + length) their memory now: all at once
// where the system can (cheaper than a fault per page), else by writing a
// byte in each. What the bytes held is not kept.
void ReadyForWriting(char* bytes, std::size_t length);
