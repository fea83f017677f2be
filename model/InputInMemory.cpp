#include "model/InputInMemory.h"

InputInMemory::InputInMemory(std::streambuf& source)
{
    try {
        // What the source holds in its buffer at a time, so that a read that
        // throws has taken nothing: every byte before the throw is here.
        while (!traits_type::eq_int_type(source.sgetc(), traits_type::eof())) {
            const std::streamsize held = source.in_avail();
            const std::size_t at = bytes_.size();
            bytes_.resize(at + static_cast<std::size_t>(held > 0 ? held : 1));
            const std::streamsize got = source.sgetn(&bytes_[at], static_cast<std::streamsize>(bytes_.size() - at));
            bytes_.resize(at + static_cast<std::size_t>(got > 0 ? got : 0));
        }
    } catch (...) {
        errorAtEnd_ = std::current_exception();
    }
    char* const first = bytes_.data();
    setg(first, first, first + bytes_.size());
}

InputInMemory::int_type InputInMemory::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (errorAtEnd_)
        std::rethrow_exception(errorAtEnd_);
    return traits_type::eof();
}
