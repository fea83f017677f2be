#pragma once
// Text-mode files as the original platform writes and reads them: "\n" goes
// to the file as CR LF, and CR LF comes back as "\n"; a lone CR is kept and
// a Ctrl-Z byte (0x1A) ends the data, as the platform's text mode does.
// Every stream here uses the classic locale, whatever the process locale is.

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Reading side over any byte buffer (a file, or a string buffer in tests).
class TextModeReadBuf : public std::streambuf
{
public:
    explicit TextModeReadBuf(std::streambuf* raw = nullptr);
    void SetRaw(std::streambuf* raw);

protected:
    int_type underflow() override;
    // A large read is turned into text straight in the caller's memory, the
    // raw bytes taken in large blocks; the text is the same as underflow's.
    std::streamsize xsgetn(char* data, std::streamsize count) override;
    // Only a rewind to the start is supported; any other seek fails.
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    // Takes the next block of bytes from the raw buffer; false at its end.
    bool FillRaw();
    // Turns [from, from + count) of raw bytes, just taken from the raw
    // buffer into the caller's memory, into text in place; answers the
    // length of the text.
    std::size_t TextInPlace(char* from, std::size_t count);

    // The bytes are taken from the raw buffer a block at a time and turned
    // into text a block at a time.
    static constexpr int kSize = 16384;
    static constexpr int kRawSize = 16384;
    std::streambuf* raw_;
    std::unique_ptr<char[]> buffer_;   // kSize + 1; [0] keeps the last character for put-back
    std::unique_ptr<char[]> rawBlock_; // kRawSize
    const char* rawNext_ = nullptr;    // the raw bytes taken but not yet turned into text
    const char* rawEnd_ = nullptr;
    bool ended_ = false;
};

// A text read in place, as an istringstream reads its own copy of it: the
// text must stay as it is while the stream reads it.
class TextViewStream : public std::istream
{
public:
    explicit TextViewStream(std::string_view text);

private:
    class ViewBuf : public std::streambuf
    {
    public:
        explicit ViewBuf(std::string_view text);
    };
    ViewBuf view_;
};

// Writing side over any byte buffer.
class TextModeWriteBuf : public std::streambuf
{
public:
    explicit TextModeWriteBuf(std::streambuf* raw = nullptr);
    void SetRaw(std::streambuf* raw);

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf* raw_;
};

// The files are opened by a path as the file system spells it, its bytes
// used exactly as given.

// A text-mode input file opened by path. Only a regular file opens (links
// followed): anything else fails with the reason of OpenRegularFileForReading.
// Nor does one larger than MaxSize (EFBIG), which is refused before a byte
// of it is read.
class TextInputFile : public std::istream
{
public:
    // Some hundred times the largest catalogue or pack template there is:
    // reading a larger file whole would take minutes and gigabytes.
    static constexpr std::uint64_t MaxSize = std::uint64_t{64} << 20;

    TextInputFile();
    explicit TextInputFile(const std::string& path);
    bool open(const std::string& path);
    bool is_open() const { return file_.is_open(); }
    void close();
    // The size of the regular file that open found, whether it opened or
    // was too large; 0 when it found none.
    std::uint64_t FileSize() const { return size_; }

private:
    // The file's bytes; each block read first asks the tests' fault probe
    // (FileStep::StreamRead).
    class FileBuf : public std::filebuf
    {
    protected:
        std::streamsize xsgetn(char* data, std::streamsize count) override;
    };
    FileBuf file_;
    TextModeReadBuf text_;
    std::uint64_t size_ = 0;
};

// A text-mode output file opened by path (created or truncated).
class TextOutputFile : public std::ostream
{
public:
    TextOutputFile();
    explicit TextOutputFile(const std::string& path);
    ~TextOutputFile() override;
    bool open(const std::string& path);
    bool is_open() const { return file_.is_open(); }
    // Flushes and closes; a failure sets the stream's fail state.
    void close();

private:
    std::filebuf file_;
    TextModeWriteBuf text_;
};
