#include "platform/system/TextStream.h"

#include <locale>

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/SafeFile.h"

#include <unistd.h>

namespace {

constexpr int kCtrlZ = 0x1A;

}  // namespace

TextModeReadBuf::TextModeReadBuf(std::streambuf* raw) : raw_(raw)
{
    setg(buffer_, buffer_ + 1, buffer_ + 1);
}

void TextModeReadBuf::SetRaw(std::streambuf* raw)
{
    raw_ = raw;
    ended_ = false;
    setg(buffer_, buffer_ + 1, buffer_ + 1);
}

TextModeReadBuf::int_type TextModeReadBuf::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!raw_ || ended_) return traits_type::eof();

    // Keep the last character read so that one put-back always works.
    if (gptr() > eback()) buffer_[0] = gptr()[-1];
    char* out = buffer_ + 1;
    char* const end = buffer_ + 1 + kSize;
    while (out < end) {
        const int_type c = raw_->sbumpc();
        if (traits_type::eq_int_type(c, traits_type::eof()) || c == kCtrlZ) {
            ended_ = true;
            break;
        }
        if (c == '\r' && raw_->sgetc() == '\n') {
            raw_->sbumpc();
            *out++ = '\n';
        } else {
            *out++ = traits_type::to_char_type(c);
        }
    }
    setg(buffer_, buffer_ + 1, out);
    return out > buffer_ + 1 ? traits_type::to_int_type(buffer_[1]) : traits_type::eof();
}

TextModeReadBuf::pos_type TextModeReadBuf::seekoff(off_type offset, std::ios_base::seekdir dir,
                                                   std::ios_base::openmode which)
{
    if (offset == 0 && dir == std::ios_base::beg) return seekpos(pos_type(0), which);
    return pos_type(off_type(-1));
}

TextModeReadBuf::pos_type TextModeReadBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    if (!raw_ || position != pos_type(0) || !(which & std::ios_base::in)) return pos_type(off_type(-1));
    if (raw_->pubseekpos(0, std::ios_base::in) != pos_type(0)) return pos_type(off_type(-1));
    ended_ = false;
    setg(buffer_, buffer_ + 1, buffer_ + 1);
    return pos_type(0);
}

TextModeWriteBuf::TextModeWriteBuf(std::streambuf* raw) : raw_(raw) {}

void TextModeWriteBuf::SetRaw(std::streambuf* raw) { raw_ = raw; }

TextModeWriteBuf::int_type TextModeWriteBuf::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (!raw_) return traits_type::eof();
    if (ch == '\n' && traits_type::eq_int_type(raw_->sputc('\r'), traits_type::eof())) return traits_type::eof();
    if (traits_type::eq_int_type(raw_->sputc(traits_type::to_char_type(ch)), traits_type::eof()))
        return traits_type::eof();
    return ch;
}

std::streamsize TextModeWriteBuf::xsputn(const char* data, std::streamsize count)
{
    std::streamsize done = 0;
    while (done < count) {
        if (traits_type::eq_int_type(overflow(traits_type::to_int_type(data[done])), traits_type::eof())) break;
        ++done;
    }
    return done;
}

int TextModeWriteBuf::sync() { return raw_ ? raw_->pubsync() : -1; }

TextInputFile::TextInputFile() : std::istream(nullptr)
{
    text_.SetRaw(&file_);
    rdbuf(&text_);
    imbue(std::locale::classic());
}

TextInputFile::TextInputFile(const std::string& path) : TextInputFile() { open(path); }

bool TextInputFile::open(const std::string& path)
{
    if (file_.is_open()) file_.close();
    text_.SetRaw(&file_);
    // Only a regular file is read: a FIFO would stall the program and a
    // device could fill its memory.
    const std::string systemPath = ToSystemPath(path);
    const int descriptor = OpenRegularFileForReading(systemPath);
    if (descriptor >= 0) {
        // The very file that was checked, opened again by the stream.
        const bool opened = file_.open(NameOfOpenFile(descriptor), std::ios_base::in | std::ios_base::binary) ||
                            file_.open(systemPath, std::ios_base::in | std::ios_base::binary);
        if (!opened) CaptureLastError();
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
    if (!file_.close()) setstate(std::ios_base::failbit);
}

TextOutputFile::TextOutputFile() : std::ostream(nullptr)
{
    text_.SetRaw(&file_);
    rdbuf(&text_);
    imbue(std::locale::classic());
}

TextOutputFile::TextOutputFile(const std::string& path) : TextOutputFile() { open(path); }

TextOutputFile::~TextOutputFile()
{
    if (file_.is_open()) file_.close();
}

bool TextOutputFile::open(const std::string& path)
{
    if (file_.is_open()) close();
    if (file_.open(ToSystemPath(path), std::ios_base::out | std::ios_base::trunc | std::ios_base::binary)) {
        clear();
        return true;
    }
    CaptureLastError();  // the caller reports the system's reason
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
