/*
 * Keeps each block as one zeroed allocation: a header with the byte count and lock count, then the
 * caller's bytes. A handle is the header's address, and GlobalLock hands out the address just past
 * it. Locks are only counted; GlobalFree releases the block whatever the count.
 */
#include "platform/framework/GlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A block: its size, then the bytes, aligned for any object.
struct alignas(std::max_align_t) BlockHeader
{
    std::size_t size;
    int locks;
};

BlockHeader* Header(HGLOBAL block)
{
    return static_cast<BlockHeader*>(const_cast<void*>(block));
}

} // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t size)
{
    if (size == 0)
        return nullptr;
    void* raw = std::calloc(1, sizeof(BlockHeader) + size);
    if (!raw)
        return nullptr;
    BlockHeader* h = new (raw) BlockHeader{size, 0};
    return h;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block)
        return nullptr;
    ++Header(block)->locks;
    return Header(block) + 1;
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || Header(block)->locks == 0)
        return FALSE;
    // TRUE while other locks remain, FALSE once the last one is released.
    return --Header(block)->locks > 0 ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL block)
{
    return block ? Header(block)->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    std::free(const_cast<void*>(block));
    return nullptr;
}
