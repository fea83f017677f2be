#pragma once
// Bytes held in memory, read as a stream: the rest of a stream taken whole,
// and a read-only stream buffer over such bytes.

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <streambuf>

class HelperTeam;

// What was left in a stream buffer, taken up to its end (the point where it
// answered the end of the data or threw).
struct StreamRest {
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> bytes;
    std::size_t size = 0;
    // What the buffer threw where the bytes end, if it threw.
    std::exception_ptr error;

    const char* begin() const { return bytes.get(); }
    const char* end() const { return bytes.get() + size; }

    // Takes every byte the buffer still holds, in large blocks. expected,
    // when not 0, is how many bytes there are likely to be at most; the
    // memory for them is then made ready by the team's helpers while the
    // bytes are read (fresh memory costs the system more than the read);
    // with largePages, in large pages where the system has them.
    static StreamRest Take(std::streambuf& buffer, std::size_t expected = 0, HelperTeam* team = nullptr,
                           bool largePages = false);
};

// A read-only stream buffer over bytes it does not own. Its get area is the
// whole of them, so a reader that works on the get area in place sees every
// byte at once. At the end it answers the end of the data, or throws again
// what the stream the bytes came from threw there.
class MemoryReadBuf : public std::streambuf {
public:
    MemoryReadBuf(const char* begin, const char* end, std::exception_ptr errorAtEnd = nullptr);

    // The offset of the next byte from the beginning.
    std::size_t Offset() const { return static_cast<std::size_t>(gptr() - eback()); }
    // Makes the byte at offset the next one (at most the size).
    void SetOffset(std::size_t offset);
    std::size_t Size() const { return static_cast<std::size_t>(egptr() - eback()); }

protected:
    int_type underflow() override;
    // Only seeks within the bytes, counted from the beginning.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::exception_ptr errorAtEnd_;
};
