#pragma once
// The rest of an input taken into memory and read from there: a read-only
// stream buffer whose get area holds every byte at once, so that the block
// field reader finds each field whole where it stands.

#include <exception>
#include <streambuf>
#include <string>

class InputInMemory : public std::streambuf
{
public:
    // Takes every byte that source still holds, up to the point where it
    // answers the end of the data or throws.
    explicit InputInMemory(std::streambuf& source);
    InputInMemory(const InputInMemory&) = delete;
    InputInMemory& operator=(const InputInMemory&) = delete;

protected:
    // After the last byte: the end of the data, or again what the source
    // threw there, so that a reader fails at the same place.
    int_type underflow() override;

private:
    std::string bytes_;
    std::exception_ptr errorAtEnd_;
};
