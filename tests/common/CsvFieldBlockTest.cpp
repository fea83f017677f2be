// The field readers take the stream buffer's characters without the stream's
// own reads. They must give exactly what reading one character at a time
// through the stream would: the same fields, the same end-of-record answers,
// the same numbers and the same stream states after every read, wherever the
// buffer's blocks begin and end, and through the text-mode layer too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "common/CsvField.h"
#include "common/NumberConversion.h"
#include "platform/system/TextStream.h"

namespace {

using Traits = std::istream::traits_type;

// The dialect's rules written out plainly, one character at a time through
// the buffer's own calls: the reference.
std::istream& ReferenceField(std::istream& in, std::string& field, bool& endOfRecord)
{
    endOfRecord = false;
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return in;
    }
    std::streambuf* const buffer = in.rdbuf();
    std::ios::iostate state = std::ios::goodbit;
    const int eof = Traits::eof();
    const auto read = [&]() {
        const int c = buffer->sbumpc();
        if (c == eof)
            state |= std::ios::eofbit | std::ios::failbit;
        return c;
    };
    const auto look = [&]() {
        const int c = buffer->sgetc();
        if (c == eof)
            state |= std::ios::eofbit;
        return c;
    };
    for (;;) {
        const int c = buffer->sgetc();
        if (c == eof) {
            state |= std::ios::eofbit | std::ios::failbit;
            break;
        }
        if (c != ' ' && c != '\t')
            break;
        buffer->sbumpc();
    }
    if (state & std::ios::failbit) {
        in.setstate(state);
        return in;
    }
    bool quoted = false;
    if (buffer->sgetc() == '"') {
        buffer->sbumpc();
        quoted = true;
    }
    field.clear();
    while (!(state & std::ios::failbit)) {
        const int c = (state & std::ios::eofbit) ? (state |= std::ios::failbit, eof) : read();
        if (c == eof)
            break;
        if (!quoted && (c == '\n' || c == '\r')) {
            endOfRecord = true;
            if (c == '\r') {
                int next = look();
                if (next == '\r') {
                    buffer->sbumpc();
                    next = look();
                }
                if (next == '\n')
                    buffer->sbumpc();
            }
            break;
        }
        if (!quoted && c == ',')
            break;
        if (c == '"') {
            if (look() == '"') {
                buffer->sbumpc();
                field += '"';
            } else {
                quoted = !quoted;
            }
        } else if (c == 0xC2 && look() == 0xB8) {
            buffer->sbumpc();
            field += ',';
        } else {
            field += static_cast<char>(c);
        }
    }
    if (state != std::ios::goodbit)
        in.setstate(state);
    return in;
}

// A buffer that shows its bytes a few at a time (sizes from a list, round),
// so that fields meet the end of a block anywhere. Each block is a copy
// followed by bytes that a reader must never look at (a comma, a line end).
class ChunkBuf : public std::streambuf
{
public:
    ChunkBuf(std::string bytes, std::vector<std::size_t> chunks) : bytes_(std::move(bytes)), chunks_(std::move(chunks))
    {
        setg(block_, block_ + 1, block_ + 1);
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return Traits::to_int_type(*gptr());
        if (at_ >= bytes_.size())
            return Traits::eof();
        const std::size_t n = std::min({chunks_[next_++ % chunks_.size()], bytes_.size() - at_, sizeof block_ - 3});
        // One byte before the block stays readable for put-back.
        block_[0] = at_ > 0 ? bytes_[at_ - 1] : '\0';
        std::memcpy(block_ + 1, bytes_.data() + at_, n);
        block_[n + 1] = ',';
        block_[n + 2] = '\n';
        at_ += n;
        setg(block_, block_ + 1, block_ + 1 + n);
        return Traits::to_int_type(*gptr());
    }

private:
    std::string bytes_;
    std::vector<std::size_t> chunks_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
    char block_[4099];
};

// A buffer without a get area: every character through underflow and uflow.
class UnbufferedBuf : public std::streambuf
{
public:
    explicit UnbufferedBuf(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
    int_type underflow() override { return at_ < bytes_.size() ? Traits::to_int_type(bytes_[at_]) : Traits::eof(); }
    int_type uflow() override { return at_ < bytes_.size() ? Traits::to_int_type(bytes_[at_++]) : Traits::eof(); }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// What a reader saw: per field its text, end of record and stream state.
struct Step
{
    std::string text;
    bool endOfRecord;
    std::ios::iostate state;
    bool operator==(const Step& o) const { return text == o.text && endOfRecord == o.endOfRecord && state == o.state; }
};

std::ostream& operator<<(std::ostream& out, const Step& s)
{
    return out << '"' << s.text << "\" end " << s.endOfRecord << " state " << s.state;
}

template <class Read>
std::vector<Step> Fields(std::istream& in, Read read)
{
    std::vector<Step> steps;
    for (int guard = 0; guard < 10000; ++guard) {
        std::string field = "(before)";
        bool end = false;
        read(in, field, end);
        steps.push_back(Step{field, end, in.rdstate()});
        if (in.fail())
            break;
    }
    return steps;
}

// The typed readers against the reference field read into a fresh string
// and converted, field by field in the order of the kinds given.
enum class Typed
{
    Reference,
    Readers
};

std::vector<std::string> TypedValues(std::istream& in, Typed how)
{
    const bool reference = how == Typed::Reference;
    std::vector<std::string> out;
    for (int i = 0; i < 10000 && !in.fail(); ++i) {
        std::ostringstream value;
        value.precision(17);
        std::string field;
        bool end = false;
        switch (i % 6) {
        case 0: {
            std::int32_t v = -7;
            if (reference) {
                ReferenceField(in, field, end);
                StringToInt(field, v);
            } else {
                ReadCsvInt(in, v);
            }
            value << "i" << v;
            break;
        }
        case 1: {
            std::uint32_t v = 7;
            if (reference) {
                ReferenceField(in, field, end);
                StringToUInt(field, v);
            } else {
                ReadCsvUnsigned(in, v);
            }
            value << "u" << v;
            break;
        }
        case 2: {
            double v = -0.5;
            if (reference) {
                ReferenceField(in, field, end);
                StringToDouble(field, v);
            } else {
                ReadCsvDouble(in, v);
            }
            value << "d" << v;
            break;
        }
        case 3: {
            bool v = true;
            if (reference) {
                ReferenceField(in, field, end);
                std::int32_t n = 0;
                StringToInt(field, n);
                v = n != 0;
            } else {
                ReadCsvBool(in, v);
            }
            value << "b" << v;
            break;
        }
        case 5: {
            std::string v = "(before)";
            if (reference)
                ReferenceField(in, v, end);
            else
                ReadCsvField(in, v);
            value << "s" << v;
            break;
        }
        default: {
            Money v(123);
            if (reference) {
                ReferenceField(in, field, end);
                double pounds = 0.0;
                StringToDouble(field, pounds);
                v = Money(Money::ToPence(pounds * 100.0, 0));
            } else {
                ReadCsvMoney(in, v);
            }
            value << "m" << v.GetPence();
            break;
        }
        }
        value << " state " << in.rdstate();
        out.push_back(value.str());
    }
    return out;
}

// Inputs that meet every rule of the dialect, and its ends.
std::vector<std::string> TrickyInputs()
{
    std::vector<std::string> inputs = {
        "",
        "a",
        "\"a\"",
        "\"a\",\"b\"\n",
        "  \t\"x\"\"y\",z\r\nnext\rthird\r\r\nfourth\r\r",
        "\"unclosed",
        "\"closed\"",
        "\"a\"b\"c\",d",
        "\"\"\"\",\"\",,\n\n",
        "\xC2\xB8,\"\xC2\xB8\",\xC2,\xC2\"x\"",
        "\xC2",
        "1,-2,+3,(4),4294967295,4294967296,2147483648,-2147483648,1e-400,1e400,1.5e3,.5,5.,\"12\"\"3\",007\n",
        "  12  , 34\t,\"  56\",\"7 8\",0x10,1e,-,(,()\r\n",
        "\"1\",\"2\",\"3\",\"4\",\"5\"\n\"6\",\"7\",\"8\",\"9\",\"0\"",
        "last\r",
        "last\r\r",
        "last\n",
        " ",
        "\"a\" ,b",
        "a\"b\"c",
        "123456789,1234567890,12345678901234567890,\"0000000001\"\n",
    };
    // Random mixes of the dialect's pieces, long enough to cross blocks.
    std::mt19937 random(1103);
    const char* const pieces[] = {"\"",   "\"\"", ",",  "\n",  "\r",  "\r\n", " ", "\t", "\xC2\xB8",
                                  "\xC2", "7",    "-1", "2.5", "abc", "(",    ")", "e9", "\x1A"};
    for (int n = 0; n < 60; ++n) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(1, 400)(random);
        for (int i = 0; i < count; ++i)
            text += pieces[std::uniform_int_distribution<int>(0, 17)(random)];
        inputs.push_back(text);
    }
    return inputs;
}

const std::vector<std::vector<std::size_t>> chunkings = {{1}, {2}, {3, 1, 7}, {5, 2}, {64}, {4096}};

} // namespace

TEST(CsvFieldBlockTest, FieldsAndStatesAsReadOneCharacterAtATime)
{
    for (const std::string& text : TrickyInputs()) {
        std::istringstream reference(text);
        const std::vector<Step> expected = Fields(reference, ReferenceField);

        std::istringstream whole(text);
        EXPECT_EQ(Fields(whole, [](std::istream& in, std::string& f, bool& e) { ReadCsvField(in, f, e); }), expected)
            << '"' << text << '"';
        for (const auto& chunks : chunkings) {
            ChunkBuf buffer(text, chunks);
            std::istream in(&buffer);
            EXPECT_EQ(Fields(in, [](std::istream& i, std::string& f, bool& e) { ReadCsvField(i, f, e); }), expected)
                << '"' << text << "\" in blocks of " << chunks[0];
        }
        UnbufferedBuf unbuffered(text);
        std::istream in(&unbuffered);
        EXPECT_EQ(Fields(in, [](std::istream& i, std::string& f, bool& e) { ReadCsvField(i, f, e); }), expected)
            << '"' << text << "\" unbuffered";
    }
}

TEST(CsvFieldBlockTest, NumbersAsTheFieldReadIntoAStringAndConverted)
{
    for (const std::string& text : TrickyInputs()) {
        std::istringstream reference(text);
        const std::vector<std::string> expected = TypedValues(reference, Typed::Reference);
        for (const auto& chunks : chunkings) {
            ChunkBuf buffer(text, chunks);
            std::istream in(&buffer);
            EXPECT_EQ(TypedValues(in, Typed::Readers), expected) << '"' << text << "\" in blocks of " << chunks[0];
        }
    }
}

TEST(CsvFieldBlockTest, TheReadersWorkAfterOtherReadsOfTheSameStream)
{
    // Formatted and unformatted reads between fields see the position the
    // field readers left.
    std::istringstream in("\"12\",x y\n\"3\"");
    std::int32_t a = 0;
    ReadCsvInt(in, a);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(in.get(), 'x');
    in.unget();
    std::string word;
    in >> word;
    EXPECT_EQ(word, "x");
    std::string rest;
    ReadCsvField(in, rest);
    EXPECT_EQ(rest, "y");
    std::uint32_t b = 0;
    ReadCsvUnsigned(in, b);
    // The last field ends with the data: read, and the read failed.
    EXPECT_EQ(b, 3u);
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(in.fail());
}

namespace {

// The text-mode reading as it was, one byte at a time: the reference.
std::string ReferenceTextMode(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1A')
            break;
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

TEST(CsvFieldBlockTest, TextModeBlocksAsByteByByte)
{
    std::mt19937 random(77);
    std::vector<std::string> inputs = {"", "\r", "\r\n", "\n\r", "a\r\rb", "\r\r\n\n", "x\x1Ay\r\n", "\x1A", "end\r"};
    // Long texts with CR LF pairs and lone CRs at and around every block edge
    // of the text-mode layer and of the raw buffer's chunks.
    for (std::size_t edge : {16383u, 16384u, 16385u, 32767u, 32768u}) {
        std::string text(edge - 1, 'a');
        text += "\r\n";
        text += std::string(100, 'b');
        text += "\r";
        inputs.push_back(text);
        std::string lone(edge, 'c');
        lone += "\rd";
        inputs.push_back(lone);
    }
    for (int n = 0; n < 20; ++n) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(1, 40000)(random);
        for (int i = 0; i < count; ++i) {
            const int k = std::uniform_int_distribution<int>(0, 30)(random);
            text += k == 0 ? '\r' : k == 1 ? '\n' : (n % 4 == 0 && k == 2 && i > count / 2) ? '\x1A' : 'p';
        }
        inputs.push_back(text);
    }
    for (const std::string& bytes : inputs) {
        const std::string expected = ReferenceTextMode(bytes);
        for (const auto& chunks : chunkings) {
            ChunkBuf raw(bytes, chunks);
            TextModeReadBuf text(&raw);
            std::istream in(&text);
            std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_EQ(got, expected) << "size " << bytes.size() << " chunks " << chunks[0];
        }
        // Put-back of the last character read always works, also right
        // after a new block was made.
        std::stringbuf raw(bytes);
        TextModeReadBuf text(&raw);
        std::istream in(&text);
        std::string got;
        for (int c; (c = in.get()) != EOF;) {
            got += static_cast<char>(c);
            if (got.size() % 4096 == 0) {
                in.unget();
                ASSERT_EQ(in.get(), c);
            }
        }
        ASSERT_EQ(got, expected);
    }
}

// Large reads turn the bytes into text in the reader's memory: the same text
// as the byte-by-byte reading, whatever was read before in small steps, with
// CR LF pairs and lone CRs at the edges of the large blocks, Ctrl-Z inside
// one, and put-back after.
TEST(CsvFieldBlockTest, TextModeLargeReadsAsByteByByte)
{
    std::vector<std::string> inputs;
    for (std::size_t edge : {262143u, 262144u, 262145u, 1048575u, 1048576u, 1048577u}) {
        std::string text(edge - 1, 'a');
        text += "\r\n";
        text += std::string(300, 'b');
        text += "\r";
        inputs.push_back(text);
        std::string lone(edge, 'c');
        lone += "\rd\r\r\n";
        inputs.push_back(lone);
    }
    std::mt19937 random(78);
    for (int n = 0; n < 6; ++n) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(20000, 700000)(random);
        for (int i = 0; i < count; ++i) {
            const int k = std::uniform_int_distribution<int>(0, 30)(random);
            text += k == 0 ? '\r' : k == 1 ? '\n' : (n % 3 == 0 && k == 2 && i > count / 2) ? '\x1A' : 'p';
        }
        inputs.push_back(text);
    }
    const std::vector<std::vector<std::size_t>> rawChunkings = {{4096}, {3, 1, 7}, {1000000}};
    for (const std::string& bytes : inputs) {
        const std::string expected = ReferenceTextMode(bytes);
        for (const auto& chunks : rawChunkings) {
            for (std::size_t first : {0u, 1u, 5000u, 16385u}) {
                for (std::streamsize step :
                     {std::streamsize{16384}, std::streamsize{100000}, std::streamsize{1} << 22}) {
                    ChunkBuf raw(bytes, chunks);
                    TextModeReadBuf text(&raw);
                    std::istream in(&text);
                    std::string got;
                    for (std::size_t i = 0; i < first; ++i) {
                        const int c = in.get();
                        if (c == EOF)
                            break;
                        got += static_cast<char>(c);
                    }
                    std::string block(static_cast<std::size_t>(step), '\0');
                    for (;;) {
                        const std::streamsize n = text.sgetn(&block[0], step);
                        got.append(block, 0, static_cast<std::size_t>(n));
                        if (n < step)
                            break;
                        // The last character read can be put back.
                        ASSERT_EQ(text.sungetc(), static_cast<unsigned char>(got.back()));
                        ASSERT_EQ(text.sbumpc(), static_cast<unsigned char>(got.back()));
                    }
                    ASSERT_EQ(text.sgetc(), EOF);
                    ASSERT_EQ(got, expected) << "size " << bytes.size() << " raw chunks " << chunks[0] << " first "
                                             << first << " step " << step;
                }
            }
        }
    }
}
