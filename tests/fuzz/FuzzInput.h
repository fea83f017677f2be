#pragma once
// Support for the fuzz targets: each target is one LLVMFuzzerTestOneInput,
// linked with libFuzzer in a fuzzing build and with ReplayMain.cpp, which
// runs it over the saved inputs, everywhere else.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>

#include "platform/system/TextStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input as the program reads a file: through the text-mode buffer, so
// CR LF arrives as LF and a Ctrl-Z ends the data.
class TextFile
{
public:
    explicit TextFile(std::string bytes) : raw_(std::move(bytes)), text_(&raw_), in_(&text_) {}
    std::istream& Stream() { return in_; }

private:
    std::stringbuf raw_;
    TextModeReadBuf text_;
    std::istream in_;
};

// A broken promise of the code under test: report it and stop, so that the
// fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool holds, const char* what)
{
    if (!holds)
        Fail(what);
}

} // namespace fuzz
