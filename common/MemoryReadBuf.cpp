#include "common/MemoryReadBuf.h"

#include <new>

namespace {

constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

} // namespace

StreamRest StreamRest::Take(std::streambuf& buffer)
{
    StreamRest rest;
    std::size_t capacity = 0;
    for (;;) {
        if (rest.size == capacity) {
            // Doubling: large blocks grow in place (the allocator remaps
            // them), so the bytes are not copied again.
            const std::size_t grown = capacity ? capacity * 2 : kFirstBlock;
            char* const bytes = static_cast<char*>(std::realloc(rest.bytes.get(), grown));
            if (!bytes)
                throw std::bad_alloc();
            rest.bytes.release();
            rest.bytes.reset(bytes);
            capacity = grown;
        }
        const std::streamsize wanted = static_cast<std::streamsize>(capacity - rest.size);
        std::streamsize got = 0;
        try {
            got = buffer.sgetn(rest.bytes.get() + rest.size, wanted);
        } catch (...) {
            rest.error = std::current_exception();
            break;
        }
        if (got > 0)
            rest.size += static_cast<std::size_t>(got);
        if (got < wanted)
            break;
    }
    return rest;
}

MemoryReadBuf::MemoryReadBuf(const char* begin, const char* end, std::exception_ptr errorAtEnd)
    : errorAtEnd_(std::move(errorAtEnd))
{
    // The get area is only read from; the buffer's interface wants it writable.
    char* const first = const_cast<char*>(begin);
    setg(first, first, const_cast<char*>(end));
}

void MemoryReadBuf::SetOffset(std::size_t offset)
{
    setg(eback(), eback() + (offset < Size() ? offset : Size()), egptr());
}

MemoryReadBuf::int_type MemoryReadBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (errorAtEnd_)
        std::rethrow_exception(errorAtEnd_);
    return traits_type::eof();
}

MemoryReadBuf::pos_type MemoryReadBuf::seekoff(off_type offset, std::ios_base::seekdir dir,
                                               std::ios_base::openmode which)
{
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    off_type from = 0;
    if (dir == std::ios_base::cur)
        from = static_cast<off_type>(Offset());
    else if (dir == std::ios_base::end)
        from = static_cast<off_type>(Size());
    const off_type target = from + offset;
    if (target < 0 || target > static_cast<off_type>(Size()))
        return pos_type(off_type(-1));
    SetOffset(static_cast<std::size_t>(target));
    return pos_type(target);
}

MemoryReadBuf::pos_type MemoryReadBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}
