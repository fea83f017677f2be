#pragma once
// How the allocator takes memory from the system for its heaps.

#include <cstddef>

// From here on, each heap the allocator starts (one for each thread that
// allocates beside the others) is made usable `bytes` at a time rather than
// a page or two at a time, and the main heap grows by as much. Only the
// pages written take memory; what changes is how often the address space is
// changed, which stops every thread of the process while it is. Threads that
// fill fresh heaps side by side (a large catalogue's read) so stop queueing
// on one another. Never lowers the step; at most 32 MB.
void GrowHeapsInStepsOf(std::size_t bytes);

// Asks for large pages (FreshMemory.h) for the next `bytes` of the heap of
// the calling thread, where what it allocates next lies: for a thread about
// to fill a fresh heap of its own at once, whose heap grows in steps of at
// least that much. Only advice: where the heap lies elsewhere, nothing is
// lost but the gain.
void AskForLargePagesWhereThisThreadsHeapGrows(std::size_t bytes);
