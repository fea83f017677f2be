#include "platform/system/TextStream.h"

#include <algorithm>
#include <cstring>
#include <locale>

#include "platform/system/LastError.h"
#include "platform/system/SafeFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kCtrlZ = 0x1A;

} // namespace

TextModeReadBuf::TextModeReadBuf(std::streambuf* raw)
    : raw_(raw), buffer_(new char[kSize + 1]), rawBlock_(new char[kRawSize])
{
    setg(buffer_.get(), buffer_.get() + 1, buffer_.get() + 1);
}

void TextModeReadBuf::SetRaw(std::streambuf* raw)
{
    raw_ = raw;
    ended_ = false;
    rawNext_ = rawEnd_ = nullptr;
    setg(buffer_.get(), buffer_.get() + 1, buffer_.get() + 1);
}

bool TextModeReadBuf::FillRaw()
{
    const std::streamsize n = raw_->sgetn(rawBlock_.get(), kRawSize);
    rawNext_ = rawBlock_.get();
    rawEnd_ = rawNext_ + (n > 0 ? n : 0);
    return n > 0;
}

TextModeReadBuf::int_type TextModeReadBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!raw_ || ended_)
        return traits_type::eof();

    char* const text = buffer_.get();
    // Keep the last character read so that one put-back always works.
    if (gptr() > eback())
        text[0] = gptr()[-1];
    char* out = text + 1;
    char* const end = text + 1 + kSize;
    while (out < end) {
        if (rawNext_ == rawEnd_ && !FillRaw()) {
            ended_ = true;
            break;
        }
        // Bytes up to the next CR or Ctrl-Z go across as they are.
        const char* in = rawNext_;
        const std::size_t room = static_cast<std::size_t>(end - out);
        const std::size_t held = static_cast<std::size_t>(rawEnd_ - in);
        const char* stop = in + (room < held ? room : held);
        if (const void* cr = std::memchr(in, '\r', static_cast<std::size_t>(stop - in)))
            stop = static_cast<const char*>(cr);
        if (const void* z = std::memchr(in, kCtrlZ, static_cast<std::size_t>(stop - in)))
            stop = static_cast<const char*>(z);
        std::memcpy(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        in = stop;
        rawNext_ = in;
        if (in == rawEnd_ || out == end)
            continue;
        ++rawNext_;
        if (*in == static_cast<char>(kCtrlZ)) {
            ended_ = true;
            break;
        }
        // A CR: CR LF becomes LF, also across two blocks; a lone CR stays.
        if (rawNext_ == rawEnd_)
            FillRaw();
        if (rawNext_ < rawEnd_ && *rawNext_ == '\n') {
            ++rawNext_;
            *out++ = '\n';
        } else {
            *out++ = '\r';
        }
    }
    setg(text, text + 1, out);
    return out > text + 1 ? traits_type::to_int_type(text[1]) : traits_type::eof();
}

std::size_t TextModeReadBuf::TextInPlace(char* from, std::size_t count)
{
    if (const void* z = std::memchr(from, kCtrlZ, count)) {
        count = static_cast<std::size_t>(static_cast<const char*>(z) - from);
        ended_ = true;
    }
    const char* in = from;
    const char* const end = from + count;
    char* out = from;
    for (;;) {
        const void* cr = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
        const char* const stop = cr ? static_cast<const char*>(cr) : end;
        if (out != in)
            std::memmove(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        in = stop;
        if (in == end)
            break;
        ++in;
        // A CR: CR LF becomes LF, also when the LF is the raw buffer's next
        // byte; a lone CR stays (also one just before the Ctrl-Z).
        bool lineFeed = false;
        if (in < end) {
            lineFeed = *in == '\n';
            if (lineFeed)
                ++in;
        } else if (!ended_) {
            lineFeed = raw_->sgetc() == '\n';
            if (lineFeed)
                raw_->sbumpc();
        }
        *out++ = lineFeed ? '\n' : '\r';
    }
    return static_cast<std::size_t>(out - from);
}

std::streamsize TextModeReadBuf::xsgetn(char* data, std::streamsize count)
{
    const std::streamsize held = egptr() - gptr();
    const std::streamsize pending = ended_ ? 0 : rawEnd_ - rawNext_;
    // Small reads the ordinary way, through the get area.
    if (count - held - pending < kSize)
        return std::streambuf::xsgetn(data, count);

    // The text in the get area, the raw bytes taken but not yet turned into
    // text, then blocks of raw bytes read straight into the caller's memory;
    // each turned into text where it lies.
    std::memcpy(data, gptr(), static_cast<std::size_t>(held));
    std::streamsize done = held;
    if (pending > 0) {
        std::memcpy(data + done, rawNext_, static_cast<std::size_t>(pending));
        rawNext_ = rawEnd_;
        done += static_cast<std::streamsize>(TextInPlace(data + done, static_cast<std::size_t>(pending)));
    }
    constexpr std::streamsize kBlock = 256 * 1024;
    while (done < count && raw_ && !ended_) {
        const std::streamsize got = raw_->sgetn(data + done, std::min(count - done, kBlock));
        if (got <= 0) {
            ended_ = true;
            break;
        }
        done += static_cast<std::streamsize>(TextInPlace(data + done, static_cast<std::size_t>(got)));
    }
    if (done > 0) {
        // The last character stays for put-back, as after underflow.
        buffer_[0] = data[done - 1];
        setg(buffer_.get(), buffer_.get() + 1, buffer_.get() + 1);
    }
    return done;
}

TextModeReadBuf::pos_type TextModeReadBuf::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                   std::ios_base::openmode which)
{
    if (offset == 0 && dir == std::ios_base::beg)
        return seekpos(pos_type(0), which);
    return pos_type(off_type(-1));
}

TextModeReadBuf::pos_type TextModeReadBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    if (!raw_ || position != pos_type(0) || !(which & std::ios_base::in))
        return pos_type(off_type(-1));
    if (raw_->pubseekpos(0, std::ios_base::in) != pos_type(0))
        return pos_type(off_type(-1));
    ended_ = false;
    rawNext_ = rawEnd_ = nullptr;
    setg(buffer_.get(), buffer_.get() + 1, buffer_.get() + 1);
    return pos_type(0);
}

TextModeWriteBuf::TextModeWriteBuf(std::streambuf* raw) : raw_(raw)
{}

void TextModeWriteBuf::SetRaw(std::streambuf* raw)
{
    raw_ = raw;
}

TextModeWriteBuf::int_type TextModeWriteBuf::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    if (!raw_)
        return traits_type::eof();
    if (ch == '\n' && traits_type::eq_int_type(raw_->sputc('\r'), traits_type::eof()))
        return traits_type::eof();
    if (traits_type::eq_int_type(raw_->sputc(traits_type::to_char_type(ch)), traits_type::eof()))
        return traits_type::eof();
    return ch;
}

std::streamsize TextModeWriteBuf::xsputn(const char* data, std::streamsize count)
{
    std::streamsize done = 0;
    while (done < count) {
        if (traits_type::eq_int_type(overflow(traits_type::to_int_type(data[done])), traits_type::eof()))
            break;
        ++done;
    }
    return done;
}

int TextModeWriteBuf::sync()
{
    return raw_ ? raw_->pubsync() : -1;
}

TextViewStream::ViewBuf::ViewBuf(std::string_view text)
{
    // The get area is only read: a put-back of another character fails
    // rather than writing.
    char* const begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
}

TextViewStream::TextViewStream(std::string_view text) : std::istream(nullptr), view_(text)
{
    rdbuf(&view_);
    imbue(std::locale::classic());
}

TextInputFile::TextInputFile() : std::istream(nullptr)
{
    text_.SetRaw(&file_);
    rdbuf(&text_);
    imbue(std::locale::classic());
}

TextInputFile::TextInputFile(const std::string& path) : TextInputFile()
{
    open(path);
}

std::streamsize TextInputFile::FileBuf::xsgetn(char* data, std::streamsize count)
{
    if (const int fault = InjectedFileFault(FileStep::StreamRead)) {
        // As a failed read: the stream sees the end of the data.
        errno = fault;
        CaptureLastError();
        return 0;
    }
    return std::filebuf::xsgetn(data, count);
}

bool TextInputFile::open(const std::string& path)
{
    if (file_.is_open())
        file_.close();
    text_.SetRaw(&file_);
    size_ = 0;
    // Only a regular file is read: a FIFO would stall the program and a
    // device could fill its memory.
    int descriptor = OpenRegularFileForReading(path);
    struct stat st;
    if (descriptor >= 0 && ::fstat(descriptor, &st) == 0) {
        size_ = static_cast<std::uint64_t>(st.st_size);
        if (size_ > MaxSize) {
            ::close(descriptor);
            descriptor = -1;
            errno = EFBIG;
            CaptureLastError();
        }
    }
    if (descriptor >= 0) {
        // The very file that was checked, opened again by the stream.
        const bool opened = file_.open(NameOfOpenFile(descriptor), std::ios_base::in | std::ios_base::binary) ||
                            file_.open(path, std::ios_base::in | std::ios_base::binary);
        if (!opened)
            CaptureLastError();
        ::close(descriptor);
        if (opened) {
            clear();
            return true;
        }
    }
    // The last error holds the system's reason, which the caller reports.
    setstate(std::ios_base::failbit);
    return false;
}

void TextInputFile::close()
{
    if (!file_.close())
        setstate(std::ios_base::failbit);
}

TextOutputFile::TextOutputFile() : std::ostream(nullptr)
{
    text_.SetRaw(&file_);
    rdbuf(&text_);
    imbue(std::locale::classic());
}

TextOutputFile::TextOutputFile(const std::string& path) : TextOutputFile()
{
    open(path);
}

TextOutputFile::~TextOutputFile()
{
    if (file_.is_open())
        file_.close();
}

bool TextOutputFile::open(const std::string& path)
{
    if (file_.is_open())
        close();
    if (file_.open(path, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary)) {
        clear();
        return true;
    }
    CaptureLastError(); // the caller reports the system's reason
    setstate(std::ios_base::failbit);
    return false;
}

void TextOutputFile::close()
{
    if (!file_.is_open()) {
        setstate(std::ios_base::failbit);
        return;
    }
    if (file_.pubsync() != 0) {
        CaptureLastError();
        setstate(std::ios_base::badbit);
    }
    if (!file_.close()) {
        CaptureLastError();
        setstate(std::ios_base::failbit);
    }
}
