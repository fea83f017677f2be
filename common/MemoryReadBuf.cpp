#include "common/MemoryReadBuf.h"

#include "common/HelperTeam.h"
#include "platform/system/FreshMemory.h"
#include "platform/system/TextStream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <atomic>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace {

using traits_type = std::streambuf::traits_type;
constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

// The memory for the bytes, made ready a block at a time by helper threads
// a little ahead of the reader, which fills it from the start up. A block is
// either readied by a helper or filled by the reader, never both at once.
// The helpers keep at most kLead blocks ahead, so that a likely size far
// above the real one costs little.
class ReadyMemory {
public:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    static constexpr std::size_t kLead = 16;

    ReadyMemory(char* bytes, std::size_t size, HelperTeam& team)
        : bytes_(bytes), size_(size), blocks_((size + kBlock - 1) / kBlock), states_(blocks_), team_(team)
    {
        for (auto& state : states_)
            state.store(kFree, std::memory_order_relaxed);
        team_.Start([this] { Help(); });
    }
    ~ReadyMemory()
    {
        stop_.store(true);
        team_.Wait();
    }
    ReadyMemory(const ReadyMemory&) = delete;
    ReadyMemory& operator=(const ReadyMemory&) = delete;

    // Called before the reader writes into [from, to): waits for the
    // helpers working on blocks there.
    void Claim(std::size_t from, std::size_t to)
    {
        for (std::size_t b = from / kBlock; b < blocks_ && b * kBlock < to; ++b) {
            reader_.store(b, std::memory_order_relaxed);
            State expected = kFree;
            if (states_[b].compare_exchange_strong(expected, kFilled, std::memory_order_acq_rel))
                continue;
            while (states_[b].load(std::memory_order_acquire) == kReadying)
                std::this_thread::yield();
        }
    }

private:
    enum State : unsigned char { kFree, kReadying, kReady, kFilled };

    void Help()
    {
        for (;;) {
            const std::size_t b = next_.fetch_add(1);
            if (b >= blocks_)
                return;
            while (b > reader_.load(std::memory_order_relaxed) + kLead) {
                if (stop_.load())
                    return;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            if (stop_.load())
                return;
            State expected = kFree;
            if (!states_[b].compare_exchange_strong(expected, kReadying, std::memory_order_acq_rel))
                continue; // the reader is there already
            ReadyForWriting(bytes_ + b * kBlock, std::min(kBlock, size_ - b * kBlock));
            states_[b].store(kReady, std::memory_order_release);
        }
    }

    char* const bytes_;
    const std::size_t size_;
    const std::size_t blocks_;
    std::vector<std::atomic<State>> states_;
    std::atomic<std::size_t> next_{1}; // the reader starts at once on block 0
    std::atomic<std::size_t> reader_{0};
    std::atomic<bool> stop_{false};
    HelperTeam& team_;
};

constexpr std::size_t kReadyFrom = std::size_t{2} << 20;

} // namespace

StreamRest StreamRest::Take(std::streambuf& buffer, std::size_t expected, HelperTeam* team, bool largePages)
{
    StreamRest rest;
    // One more than expected, so that the read that shows the end needs no
    // more memory.
    std::size_t capacity = expected ? expected + 1 : 0;
    if (capacity && largePages) {
        // Whole large pages, the first and the last too.
        capacity = (capacity + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
        void* bytes = nullptr;
        if (posix_memalign(&bytes, kLargePageBytes, capacity) == 0) {
            rest.bytes.reset(static_cast<char*>(bytes));
            AskForLargePages(bytes, capacity);
        }
    } else if (capacity) {
        rest.bytes.reset(static_cast<char*>(std::malloc(capacity)));
    }
    if (!rest.bytes)
        capacity = 0;
    // The text-mode layer turns a large read into text in place; any other
    // buffer is read a get area at a time.
    const bool large = dynamic_cast<TextModeReadBuf*>(&buffer) != nullptr;
    std::optional<ReadyMemory> ready;
    if (capacity >= kReadyFrom && team && team->Size() > 0)
        ready.emplace(rest.bytes.get(), capacity, *team);
    for (;;) {
        if (rest.size == capacity) {
            // Doubling: large blocks grow in place (the allocator remaps
            // them), so the bytes are not copied again.
            ready.reset();
            const std::size_t grown = capacity ? capacity * 2 : kFirstBlock;
            char* const bytes = static_cast<char*>(std::realloc(rest.bytes.get(), grown));
            if (!bytes)
                throw std::bad_alloc();
            rest.bytes.release();
            rest.bytes.reset(bytes);
            capacity = grown;
        }
        // A block at a time where helpers ready the memory, else all at once.
        std::size_t wanted = capacity - rest.size;
        if (ready)
            wanted = std::min(wanted, ReadyMemory::kBlock - rest.size % ReadyMemory::kBlock);
        std::streamsize got = 0;
        try {
            if (!large) {
                // Only what the buffer holds, so that a read that throws
                // has taken nothing: what came before it is all here.
                if (traits_type::eq_int_type(buffer.sgetc(), traits_type::eof()))
                    break;
                const std::streamsize held = buffer.in_avail();
                wanted = std::min(wanted, held > 0 ? static_cast<std::size_t>(held) : std::size_t{1});
            }
            if (ready)
                ready->Claim(rest.size, rest.size + wanted);
            got = buffer.sgetn(rest.bytes.get() + rest.size, static_cast<std::streamsize>(wanted));
        } catch (...) {
            rest.error = std::current_exception();
            break;
        }
        if (got > 0)
            rest.size += static_cast<std::size_t>(got);
        if (large && static_cast<std::size_t>(got) < wanted)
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
