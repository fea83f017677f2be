/*
 * Tests the text-mode streams. TextModeReadBuf filters another stream buffer's bytes, turning CR
 * LF into LF and stopping at a 0x1A byte. TextViewStream reads a string in place. TextOutputFile
 * and TextInputFile write CR LF files and read them back, in the classic locale. The fixture gives
 * each file test a fresh temporary file, and a fault probe hook lets one test fail or throw inside
 * file reads.
 */
#include "platform/system/TextStream.h"
#include "platform/system/LastError.h"
#include "platform/system/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <unistd.h>
#include <sys/stat.h>

namespace {

// Runs raw bytes through the text-mode filter and returns all it yields; the istreambuf_iterator
// pair reads to the end without skipping whitespace, so line ends survive for comparison.
std::string Translate(const std::string& raw)
{
    std::stringbuf source(raw);
    TextModeReadBuf text(&source);
    std::istream in(&text);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own empty file: mkstemp replaces the X's with a unique suffix and creates the
// file, the descriptor is closed at once because the tests reopen by path, and TearDown deletes
// it.
class TextFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qm_textstream_XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = pattern;
    }
    void TearDown() override { std::remove(path_.c_str()); }

    std::string RawBytes() const
    {
        std::ifstream in(path_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void WriteRaw(const std::string& bytes) const
    {
        std::ofstream out(path_, std::ios::binary);
        out << bytes;
    }

    std::string path_;
};

TEST(TextModeReadBuf, LineEndTranslation)
{
    // Only a CR directly before an LF is dropped: a lone CR, an LF followed by CR, and the first
    // CR of CR CR LF all pass through, and a 0x1A byte ends the text, discarding the bytes after
    // it.
    const struct
    {
        const char* raw;
        const char* text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\nb", "a\nb"},
        {"a\rb\r", "a\rb\r"},
        {"a\r\r\nb", "a\r\nb"},
        {"a\n\rb", "a\n\rb"},
        {"ab\x1A"
         "cd",
         "ab"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translate(c.raw), c.text) << c.raw;
}

TEST(TextModeReadBuf, CrLfAcrossTheBufferBoundary)
{
    // The CR is byte 4096 and its LF byte 4097, so a reader filling 4096 bytes at a time gets the
    // pair split across two fills and must still join it into one LF.
    std::string raw(4095, 'x');
    raw += "\r\ny";
    std::string text(4095, 'x');
    text += "\ny";
    EXPECT_EQ(Translate(raw), text);
}

TEST(TextModeReadBuf, PutBackAfterARefill)
{
    std::string raw(5000, 'x');
    std::stringbuf source(raw);
    TextModeReadBuf text(&source);
    std::istream in(&text);
    in.ignore(4096);
    // After 4096 characters are consumed, unget must still step back onto the last one even if the
    // buffer was refilled in between.
    EXPECT_TRUE(in.unget());
    EXPECT_EQ(in.get(), 'x');
}

// A text read in place reads as a copy of it would: every character, a
// put-back anywhere, the end; a put-back of another character than the one
// read fails rather than changing the text; numbers in the classic locale.
TEST(TextViewStream, ReadsTheTextAsACopyWould)
{
    const std::string text = "a,\"b\"\n1234.5\n";
    TextViewStream in(text);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);

    TextViewStream again(text);
    EXPECT_EQ(again.get(), 'a');
    EXPECT_TRUE(again.unget());
    EXPECT_EQ(again.get(), 'a');
    EXPECT_EQ(again.rdbuf()->sputbackc('x'), std::char_traits<char>::eof());
    EXPECT_EQ(text, "a,\"b\"\n1234.5\n");
    // After the 'a' already read, this skips the five characters ,"b" and the newline, so the next
    // extraction starts at 1234.5.
    again.ignore(5);
    double number = 0;
    EXPECT_TRUE(again >> number);
    EXPECT_EQ(number, 1234.5);
    EXPECT_EQ(again.get(), '\n');
    EXPECT_EQ(again.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(again.eof());

    TextViewStream empty("");
    EXPECT_EQ(empty.get(), std::char_traits<char>::eof());
}

TEST_F(TextFiles, WritesCrLfAndReadsItBack)
{
    {
        TextOutputFile out(path_);
        ASSERT_TRUE(out.is_open());
        // Each '\n' written becomes CR LF on disk, even one right after a written '\r', which
        // gives the CR CR LF below; 12345.67 comes out as 12345.7 under the default six
        // significant digits.
        out << "\"Pack Template\"\n" << 12345.67 << ",\r\n" << 1234567 << "\n";
        out.close();
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(RawBytes(), "\"Pack Template\"\r\n12345.7,\r\r\n1234567\r\n");

    TextInputFile in(path_);
    ASSERT_TRUE(in.is_open());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "\"Pack Template\"");
    double d = 0;
    in >> d;
    EXPECT_EQ(d, 12345.7);
    // Seeking to 0 returns to the file's start, so the first line reads again after parsing moved
    // past it.
    in.seekg(0);
    std::getline(in, line);
    EXPECT_EQ(line, "\"Pack Template\"");
}

TEST_F(TextFiles, UsesTheClassicLocaleWhateverTheGlobalOne)
{
    // Comma decimals and dot thousands grouping; if the file stream took this global locale,
    // 1234567 would be written as 1.234.567.
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
        char do_thousands_sep() const override { return '.'; }
    };
    // locale::global returns the old locale, which is put back before the check so later tests run
    // under it; the inner scope closes the file so its bytes are on disk when read.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    {
        TextOutputFile out(path_);
        out << 1234.5 << ' ' << 1234567 << '\n';
    }
    std::locale::global(saved);
    EXPECT_EQ(RawBytes(), "1234.5 1234567\r\n");
}

TEST_F(TextFiles, OpenFailures)
{
    TextInputFile missing("/nonexistent/folder/file.csv");
    EXPECT_FALSE(missing.is_open());
    EXPECT_TRUE(missing.fail());
    TextOutputFile unwritable("/nonexistent/folder/file.csv");
    EXPECT_FALSE(unwritable.is_open());
    EXPECT_TRUE(unwritable.fail());
    unwritable << "x";
    // Writing to a stream whose open failed leaves it failed.
    EXPECT_TRUE(unwritable.fail());
}

TEST_F(TextFiles, ReadsRawFileAsTextMode)
{
    WriteRaw("a,b\r\nc\rd\r\n");
    TextInputFile in;
    ASSERT_TRUE(in.open(path_));
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "a,b\nc\rd\n");
}

} // namespace

namespace {

TEST(TextFilesByName, PathsAreUsedAsTheFileSystemSpellsThem)
{
    char pattern[] = "/tmp/qm_textdir_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // UTF-8 with a character that Windows-1252 lacks, and a name that is no UTF-8.
    for (const std::string name : {"/Cena-\xC5\x82.csv", "/caf\xE9.csv"}) {
        SCOPED_TRACE(name);
        {
            TextOutputFile out(folder + name);
            ASSERT_TRUE(out.is_open());
            out << "x\n";
        }
        // An ifstream given the exact path bytes shows the file was made under that name and not
        // under a converted spelling.
        std::ifstream exact(folder + name, std::ios::binary);
        EXPECT_TRUE(exact.is_open());
        TextInputFile in(folder + name);
        EXPECT_TRUE(in.is_open());
        EXPECT_EQ(std::remove((folder + name).c_str()), 0);
    }
    EXPECT_EQ(rmdir(pattern), 0); // and nothing else was made
}

} // namespace

TEST(TextModeFiles, FailedOpenRecordsTheSystemReason)
{
    // Zeroed first so the ENOENT checked below can only come from the failed open.
    SetLastError(0);
    TextInputFile in("/nonexistent-folder/none.csv");
    EXPECT_FALSE(in.good());
    EXPECT_EQ(GetLastError(), static_cast<std::uint32_t>(ENOENT));

    SetLastError(0);
    TextOutputFile out("/nonexistent-folder/none.csv");
    EXPECT_FALSE(out.good());
    EXPECT_EQ(GetLastError(), static_cast<std::uint32_t>(ENOENT));
    std::string reason;
    EXPECT_TRUE(FormatSystemMessage(GetLastError(), reason));
    EXPECT_FALSE(reason.empty());
}

TEST(TextModeFiles, OnlyRegularFilesOpenForReading)
{
    char pattern[] = "/tmp/qm_textfifo_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string fifo = std::string(pattern) + "/fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO without a writer and an endless device fail at once.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string(pattern)}) {
        SCOPED_TRACE(path);
        SetLastError(0);
        TextInputFile in(path);
        EXPECT_FALSE(in.is_open());
        EXPECT_TRUE(in.fail());
        // The third path is the folder itself, refused with EISDIR; the FIFO and the device give
        // EINVAL.
        EXPECT_EQ(GetLastError(), static_cast<std::uint32_t>(path == pattern ? EISDIR : EINVAL));
    }
    std::remove(fifo.c_str());
    rmdir(pattern);
}

// A file larger than any the program reads is refused before it is read,
// by a link too, with its size; one of the largest size opens.
TEST_F(TextFiles, AFileAboveTheLargestSizeIsRefusedWithItsSize)
{
    WriteRaw("\"2.453\",\"ProductCatalog\"\r\n");
    const std::string link = path_ + ".link";
    // The link is opened as well as the file, so the size check must see the target's size, not
    // the link's.
    ASSERT_EQ(::symlink(path_.c_str(), link.c_str()), 0);
    struct Case
    {
        std::uint64_t size;
        bool opens;
    };
    // MaxSize is 64 MiB, 67108864 bytes: exactly that opens, one byte more is refused, and 4 GiB
    // checks a size beyond 32 bits.
    for (const Case c : {Case{TextInputFile::MaxSize, true}, Case{TextInputFile::MaxSize + 1, false},
                         Case{std::uint64_t{4} << 30, false}}) {
        for (const std::string& name : {path_, link}) {
            SCOPED_TRACE(std::to_string(c.size) + " " + name);
            ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(c.size)), 0);
            SetLastError(0);
            TextInputFile in(name);
            EXPECT_EQ(in.is_open(), c.opens);
            EXPECT_EQ(in.good(), c.opens);
            // FileSize reports the size whether or not the open was allowed, so a refusal can name
            // it.
            EXPECT_EQ(in.FileSize(), c.size);
            if (!c.opens) {
                EXPECT_EQ(GetLastError(), static_cast<std::uint32_t>(EFBIG));
            }
        }
    }
    std::remove(link.c_str());
    EXPECT_EQ(TextInputFile::MaxSize, 64u << 20);
    TextInputFile missing("/nonexistent-folder/none.csv");
    EXPECT_EQ(missing.FileSize(), 0u);
}

// The reads of an open file take the tests' fault probe: an error ends the
// data where it strikes, and what the probe throws reaches the reader.
TEST_F(TextFiles, AFaultInjectedIntoTheReadEndsItOrIsThrown)
{
    WriteRaw(std::string(40000, 'a'));
    int reads = 0;
    const auto readAll = [this] {
        TextInputFile in(path_);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // This probe only counts reads; 40000 bytes need at least three of them.
    SetFileFaultProbe([&](FileStep step) {
        if (step == FileStep::StreamRead)
            ++reads;
        return 0;
    });
    EXPECT_EQ(readAll().size(), 40000u);
    EXPECT_GE(reads, 3);
    reads = 0;
    // EIO on the second read ends the data there: what the first read gave is kept, the rest is
    // lost.
    SetFileFaultProbe([&](FileStep step) {
        if (step == FileStep::StreamRead && ++reads == 2)
            return EIO;
        return 0;
    });
    const std::string cut = readAll();
    EXPECT_GT(cut.size(), 0u);
    EXPECT_LT(cut.size(), 40000u);
    SetFileFaultProbe([](FileStep step) -> int {
        if (step == FileStep::StreamRead)
            throw std::bad_alloc();
        return 0;
    });
    TextInputFile in(path_);
    // The probe's exception passes out of sgetc rather than being turned into an end of data.
    EXPECT_THROW(in.rdbuf()->sgetc(), std::bad_alloc);
    SetFileFaultProbe({});
}
