// The rest of an input taken into memory: every byte the source still held,
// read back as the source gives it, and a failure of the source at the same
// place.

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "common/CsvField.h"
#include "model/InputInMemory.h"
#include "platform/system/TextStream.h"

namespace {

std::string ReadAll(std::streambuf& buffer)
{
    std::istream in(&buffer);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A buffer whose read throws after its bytes.
class ThrowingBuf : public std::streambuf
{
public:
    explicit ThrowingBuf(std::string bytes) : bytes_(std::move(bytes))
    {
        setg(&bytes_[0], &bytes_[0], &bytes_[0] + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("read failed"); }

private:
    std::string bytes_;
};

} // namespace

// Taking the rest of a buffer whole, from where it was read up to; also
// through the text-mode layer, whose blocks are far smaller than the input.
TEST(InputInMemoryTest, TakesEverythingLeft)
{
    std::string bytes(5'000'000, 'x');
    for (std::size_t i = 0; i < bytes.size(); i += 977)
        bytes[i] = static_cast<char>('a' + i % 26);
    std::stringbuf source(bytes);
    source.sbumpc();
    InputInMemory memory(source);
    EXPECT_EQ(ReadAll(memory), bytes.substr(1));

    std::stringbuf empty;
    InputInMemory none(empty);
    EXPECT_EQ(ReadAll(none), "");

    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "\"row " + std::to_string(i) + "\"\r\n";
    std::stringbuf raw(lines);
    TextModeReadBuf text(&raw);
    InputInMemory taken(text);
    std::string expected;
    for (int i = 0; i < 20000; ++i)
        expected += "\"row " + std::to_string(i) + "\"\n";
    EXPECT_EQ(ReadAll(taken), expected);
}

// What the buffer threw at the end of its bytes is thrown again there by the
// memory buffer, so a reader sees the same failure at the same place.
TEST(InputInMemoryTest, ThrowsWhereTheStreamThrew)
{
    ThrowingBuf source("\"a\",\"b");
    InputInMemory memory(source);

    ThrowingBuf again("\"a\",\"b");
    std::istream direct(&again);
    std::istream taken(&memory);
    std::string a, b, c, d;
    ReadCsvField(direct, a);
    ReadCsvField(taken, b);
    EXPECT_EQ(a, b);
    ReadCsvField(direct, c);
    ReadCsvField(taken, d);
    EXPECT_EQ(c, d);
    EXPECT_EQ(d, "b");
    EXPECT_EQ(direct.rdstate(), taken.rdstate());
    EXPECT_TRUE(taken.bad());
}
