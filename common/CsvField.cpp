#include "common/CsvField.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <locale>
#include <new>
#include <sstream>
#include <vector>

#include "common/NumberConversion.h"
#include "common/TextUtils.h"

namespace {

using Traits = std::istream::traits_type;

constexpr int kEof = Traits::eof();

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsClassicSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The window of the last marker-length characters, compared in upper case
// unless the comparison is case-sensitive.
bool WindowMatches(const std::string& window, const std::string& marker, bool caseSensitive)
{
    if (window.size() != marker.size())
        return false;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const char a = caseSensitive ? window[i] : UpperAscii(window[i]);
        if (a != marker[i])
            return false;
    }
    return true;
}

std::string UpperMarker(const std::string& marker, bool caseSensitive)
{
    std::string m = marker;
    if (!caseSensitive)
        for (char& c : m)
            c = UpperAscii(c);
    return m;
}

// Formats a number with the stream's own settings but always in the classic
// locale, whatever locale the stream was given.
template <class T>
std::ostream& WriteQuotedNumber(std::ostream& out, T value, bool leadingComma)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.flags(out.flags());
    text.precision(out.precision());
    text << value;
    std::string field;
    if (leadingComma)
        field += ',';
    field += '"';
    field += text.str();
    field += '"';
    return out.write(field.data(), static_cast<std::streamsize>(field.size()));
}

} // namespace

namespace {

// The get area of any stream buffer: its protected members, reached through
// pointers to members that a derived class names.
struct GetArea : std::streambuf
{
    static char* Next(std::streambuf& b) { return (b.*&GetArea::gptr)(); }
    static char* End(std::streambuf& b) { return (b.*&GetArea::egptr)(); }
    static void Advance(std::streambuf& b, int n) { (b.*&GetArea::gbump)(n); }
};

// Which bytes end a run of plain field characters, inside quotes and out.
struct StopTable
{
    bool quoted[256] = {};
    bool plain[256] = {};
    constexpr StopTable()
    {
        quoted['"'] = plain['"'] = true;
        quoted[0xC2] = plain[0xC2] = true;
        plain[','] = plain['\n'] = plain['\r'] = true;
    }
};
constexpr StopTable stops;

// Reads the buffer's get area in place, a block at a time; the buffer's own
// calls (which may fill it again) are made only at the end of a block or for
// a buffer without a get area. The buffer's position follows the reader's
// at every such call and at the end.
class BlockReader
{
public:
    explicit BlockReader(std::streambuf& buffer) : buffer_(buffer) { Reload(); }
    ~BlockReader() { Commit(); }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // The next character without taking it, or kEof.
    int Peek()
    {
        if (p_ < end_)
            return static_cast<unsigned char>(*p_);
        Commit();
        const int c = buffer_.sgetc();
        Reload();
        return c;
    }
    // Takes the character that Peek answered (not at the end).
    void Skip()
    {
        if (p_ < end_) {
            ++p_;
            return;
        }
        Commit();
        buffer_.sbumpc();
        Reload();
    }
    // Takes and answers the next character, or kEof.
    int Take()
    {
        if (p_ < end_)
            return static_cast<unsigned char>(*p_++);
        Commit();
        const int c = buffer_.sbumpc();
        Reload();
        return c;
    }
    // The characters from here up to the first stop (or the block's end),
    // taken.
    template <class Sink>
    void TakeRun(const bool (&stop)[256], Sink& sink)
    {
        const char* const from = p_;
        while (p_ < end_ && !stop[static_cast<unsigned char>(*p_)])
            ++p_;
        if (p_ != from)
            sink.Append(from, static_cast<std::size_t>(p_ - from));
    }

private:
    void Commit()
    {
        if (p_ != base_)
            GetArea::Advance(buffer_, static_cast<int>(p_ - base_));
        base_ = p_;
    }
    void Reload() { base_ = p_ = GetArea::Next(buffer_), end_ = GetArea::End(buffer_); }

    std::streambuf& buffer_;
    char* base_ = nullptr; // where the buffer's own position stands
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// Where a field's characters go: a string, or a small buffer for a number.
struct StringSink
{
    std::string& text;
    void Clear() { text.clear(); }
    void Append(const char* data, std::size_t n) { text.append(data, n); }
    void Append(char c) { text += c; }
};

class NumberSink
{
public:
    void Clear() { size_ = 0, long_.clear(); }
    void Append(const char* data, std::size_t n)
    {
        if (long_.empty() && size_ + n <= sizeof small_) {
            std::memcpy(small_ + size_, data, n);
            size_ += n;
            return;
        }
        if (long_.empty())
            long_.assign(small_, size_);
        long_.append(data, n);
    }
    void Append(char c) { Append(&c, 1); }
    const char* Data() const { return long_.empty() ? small_ : long_.data(); }
    std::size_t Size() const { return long_.empty() ? size_ : long_.size(); }

private:
    char small_[64];
    std::size_t size_ = 0;
    std::string long_;
};

// The first byte from p on that ends a run of field characters (a quote or
// 0xC2; outside quotes also a comma, LF or CR), or end. Sixteen bytes at a
// time where the buffer holds them, without a branch per byte.
template <bool Quoted>
inline __attribute__((always_inline)) const char* FindStopIn(const char* p, const char* end)
{
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xC2))));
        if (!Quoted)
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')),
                                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                                              _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    const bool(&stop)[256] = Quoted ? stops.quoted : stops.plain;
    while (p < end && !stop[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

inline __attribute__((always_inline)) const char* FindStop(const char* p, const char* end, bool quoted)
{
    return quoted ? FindStopIn<true>(p, end) : FindStopIn<false>(p, end);
}

// The field at p, in [p, end), in the plain form TakePlainField takes: sets
// its text and length and gives where its ending comma or LF stands; null
// when the field has not that form there.
inline __attribute__((always_inline)) const char* FindPlainField(const char* p, const char* end, const char*& text,
                                                                 std::size_t& length)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p == end)
        return nullptr;
    const bool quoted = *p == '"';
    if (quoted)
        ++p;
    text = p;
    p = FindStop(p, end, quoted);
    length = static_cast<std::size_t>(p - text);
    if (quoted) {
        // The closing quote, then the end of the field.
        if (p + 1 >= end || *p != '"')
            return nullptr;
        ++p;
    } else if (p == end) {
        return nullptr;
    }
    if (*p != ',' && *p != '\n')
        return nullptr;
    return p;
}

// A field that lies whole in the buffer's get area, in its plain form: one
// quoted or unquoted run without doubled quotes, cedillas or CR, ended by a
// comma or LF that is also in the get area. Answers whether the field had
// that form; if so its text is [text, text + length), the buffer stands after
// the comma or LF, and nothing could have met the end of the input. Otherwise
// nothing is taken.
bool TakePlainField(std::streambuf& buffer, const char*& text, std::size_t& length, bool& endOfRecord)
{
    const char* const start = GetArea::Next(buffer);
    const char* const stop = FindPlainField(start, GetArea::End(buffer), text, length);
    if (!stop)
        return false;
    endOfRecord = *stop == '\n';
    GetArea::Advance(buffer, static_cast<int>(stop + 1 - start));
    return true;
}

// The field reader. It sets the stream's state exactly as reading with get()
// and peek() would: end of input found by a read sets eofbit and failbit,
// found by a look-ahead eofbit alone. (A sentry per character costs more than
// the rest of the field reading together.) The sink is cleared only once a
// field is there to be read.
template <class Sink>
std::istream& ReadField(std::istream& in, Sink& field, bool& endOfRecord)
{
    endOfRecord = false;
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return in;
    }
    if (in.tie())
        in.tie()->flush();
    std::ios::iostate state = std::ios::goodbit;
    try {
        BlockReader reader(*in.rdbuf());
        // Reads one character; the end of the input fails the read.
        const auto read = [&]() {
            const int c = reader.Take();
            if (c == kEof)
                state |= std::ios::eofbit | std::ios::failbit;
            return c;
        };
        const auto look = [&]() {
            const int c = reader.Peek();
            if (c == kEof)
                state |= std::ios::eofbit;
            return c;
        };
        for (;;) {
            const int c = reader.Peek();
            if (c == kEof) {
                state |= std::ios::eofbit | std::ios::failbit;
                break;
            }
            if (c != ' ' && c != '\t')
                break;
            reader.Skip();
        }
        if (state & std::ios::failbit) {
            in.setstate(state);
            return in;
        }

        bool quoted = false;
        if (reader.Peek() == '"') {
            reader.Skip();
            quoted = true;
        }
        field.Clear();
        while (!(state & std::ios::failbit)) {
            // A look-ahead that found the end makes the next read fail.
            if (state & std::ios::eofbit) {
                state |= std::ios::failbit;
                break;
            }
            reader.TakeRun(quoted ? stops.quoted : stops.plain, field);
            const int c = read();
            if (c == kEof)
                break;
            if (!quoted && (c == '\n' || c == '\r')) {
                endOfRecord = true;
                if (c == '\r') {
                    // At the end of the input one look is enough; a second would
                    // mark the stream as failed after a complete record.
                    int next = look();
                    if (next == '\r') {
                        reader.Skip();
                        next = look();
                    }
                    if (next == '\n')
                        reader.Skip();
                }
                break;
            }
            if (!quoted && c == ',')
                break;
            if (c == '"') {
                if (look() == '"') {
                    reader.Skip();
                    field.Append('"');
                } else {
                    quoted = !quoted;
                }
            } else if (c == 0xC2 && look() == 0xB8) {
                reader.Skip();
                field.Append(',');
            } else {
                field.Append(static_cast<char>(c));
            }
        }
    } catch (const std::bad_alloc&) {
        // Memory running out is no state of the input: the reader's caller
        // must learn of it, or a field cut short would pass for the end of
        // the data.
        throw;
    } catch (...) {
        state |= std::ios::badbit;
    }
    if (state != std::ios::goodbit)
        in.setstate(state);
    return in;
}

// A number field read in place: a field that could not be read parses as
// the empty text (0).
template <class T>
std::istream& ReadNumberField(std::istream& in, T& value, bool (*parse)(const char*, std::size_t, T&),
                              bool& endOfRecord)
{
    if (in.good() && !in.tie()) {
        const char* text = nullptr;
        std::size_t length = 0;
        if (TakePlainField(*in.rdbuf(), text, length, endOfRecord)) {
            parse(text, length, value);
            return in;
        }
    }
    NumberSink field;
    ReadField(in, field, endOfRecord);
    parse(field.Data(), field.Size(), value);
    return in;
}

} // namespace

std::istream& ReadCsvField(std::istream& in, std::string& field, bool& endOfRecord)
{
    if (in.good() && !in.tie()) {
        const char* text = nullptr;
        std::size_t length = 0;
        if (TakePlainField(*in.rdbuf(), text, length, endOfRecord)) {
            field.assign(text, length);
            return in;
        }
    }
    StringSink sink{field};
    return ReadField(in, sink, endOfRecord);
}

std::istream& ReadCsvField(std::istream& in, std::string& field)
{
    bool endOfRecord = false;
    return ReadCsvField(in, field, endOfRecord);
}

std::istream& ReadCsvBool(std::istream& in, bool& value, bool& endOfRecord)
{
    std::int32_t number = 0;
    ReadNumberField(in, number, StringToInt, endOfRecord);
    value = number != 0;
    return in;
}

std::istream& ReadCsvBool(std::istream& in, bool& value)
{
    bool endOfRecord = false;
    return ReadCsvBool(in, value, endOfRecord);
}

std::istream& ReadCsvInt(std::istream& in, std::int32_t& value)
{
    bool endOfRecord = false;
    return ReadNumberField(in, value, StringToInt, endOfRecord);
}

std::istream& ReadCsvUnsigned(std::istream& in, std::uint32_t& value)
{
    bool endOfRecord = false;
    return ReadNumberField(in, value, StringToUInt, endOfRecord);
}

std::istream& ReadCsvDouble(std::istream& in, double& value)
{
    bool endOfRecord = false;
    return ReadNumberField(in, value, StringToDouble, endOfRecord);
}

std::istream& ReadCsvMoney(std::istream& in, Money& value)
{
    double pounds = 0.0;
    ReadCsvDouble(in, pounds);
    value = Money(Money::ToPence(pounds * 100.0, 0));
    return in;
}

CsvRowReader::CsvRowReader(std::istream& in) : in_(in), buffer_(in.rdbuf()), direct_(!in.tie() && in.rdbuf())
{
    Reload();
}

CsvRowReader::~CsvRowReader()
{
    Commit();
}

void CsvRowReader::Commit()
{
    if (next_ != base_)
        GetArea::Advance(*buffer_, static_cast<int>(next_ - base_));
    base_ = next_;
}

void CsvRowReader::Reload()
{
    // Only the readers of the stream change its state; the fields taken
    // here never do.
    good_ = direct_ && in_.rdstate() == std::ios::goodbit;
    if (!direct_)
        return;
    base_ = next_ = GetArea::Next(*buffer_);
    end_ = GetArea::End(*buffer_);
}

// As TakePlainField, on the reader's own view of the get area; a quoted
// field first, the form the lab writes.
inline __attribute__((always_inline)) bool CsvRowReader::TakePlain(const char*& text, std::size_t& length)
{
    if (!good_)
        return false;
    const char* p = next_;
    const char* const end = end_;
    if (p < end && *p == '"') {
        text = p + 1;
        const char* const close = FindStopIn<true>(p + 1, end);
        if (close + 1 >= end || *close != '"' || (close[1] != ',' && close[1] != '\n'))
            return false;
        length = static_cast<std::size_t>(close - text);
        next_ = const_cast<char*>(close + 2);
        return true;
    }
    const char* const stop = FindPlainField(p, end, text, length);
    if (!stop)
        return false;
    next_ = const_cast<char*>(stop + 1);
    return true;
}

void CsvRowReader::Read(std::string& field)
{
    const char* text = nullptr;
    std::size_t length = 0;
    if (TakePlain(text, length)) {
        field.assign(text, length);
        return;
    }
    Commit();
    ReadCsvField(in_, field);
    Reload();
}

void CsvRowReader::Read(bool& value)
{
    const char* text = nullptr;
    std::size_t length = 0;
    if (TakePlain(text, length)) {
        // One digit: the form of nearly every flag.
        if (length == 1 && IsDigitChar(*text)) {
            value = *text != '0';
            return;
        }
        std::int32_t number = 0;
        StringToInt(text, length, number);
        value = number != 0;
        return;
    }
    Commit();
    ReadCsvBool(in_, value);
    Reload();
}

// The parse and the stream reader are template arguments so that each Read
// below compiles to direct calls, as written out by hand.
template <class T, bool (*Parse)(const char*, std::size_t, T&), std::istream& (*ReadField)(std::istream&, T&)>
inline void CsvRowReader::ReadNumber(T& value)
{
    const char* text = nullptr;
    std::size_t length = 0;
    if (TakePlain(text, length)) {
        // One digit, as the parser reads it: the commonest number field.
        if (length == 1 && IsDigitChar(*text))
            value = static_cast<T>(*text - '0');
        else
            Parse(text, length, value);
        return;
    }
    Commit();
    ReadField(in_, value);
    Reload();
}

void CsvRowReader::Read(std::int32_t& value)
{
    ReadNumber<std::int32_t, StringToInt, ReadCsvInt>(value);
}

void CsvRowReader::Read(std::uint32_t& value)
{
    ReadNumber<std::uint32_t, StringToUInt, ReadCsvUnsigned>(value);
}

void CsvRowReader::Read(double& value)
{
    ReadNumber<double, StringToDouble, ReadCsvDouble>(value);
}

void CsvRowReader::Read(Money& value)
{
    double pounds = 0.0;
    Read(pounds);
    value = Money(Money::ToPence(pounds * 100.0, 0));
}

bool SkipPastMarker(std::istream& in, const std::string& marker, bool ignoreCase)
{
    if (!in.good())
        return false;
    const std::string wanted = UpperMarker(marker, !ignoreCase);
    std::string window;
    while (!WindowMatches(window, wanted, !ignoreCase)) {
        const int c = in.get();
        if (c == kEof)
            return false;
        window += static_cast<char>(c);
        if (window.size() > wanted.size())
            window.erase(0, 1);
    }
    return true;
}

std::istream& SkipCsvRecord(std::istream& in)
{
    std::string scratch;
    bool endOfRecord = false;
    while (!endOfRecord && !in.fail())
        ReadCsvField(in, scratch, endOfRecord);
    return in;
}

std::istream& SkipWhitespace(std::istream& in)
{
    while (in.good()) {
        const int c = in.get();
        if (c == kEof)
            break;
        if (!IsClassicSpace(c)) {
            in.unget();
            break;
        }
    }
    return in;
}

bool SkipTagEnds(std::istream& in, int count)
{
    for (int seen = 0; seen < count;) {
        const int c = in.get();
        if (c == kEof)
            break;
        if (c == '>')
            ++seen;
    }
    return in.good();
}

int ReadUntilMarker(std::istream& in, char* outBuffer, const char* marker, std::size_t maxCount, bool caseSensitive,
                    bool convertBreaks, char* lastWindow)
{
    const std::string wanted = UpperMarker(marker ? marker : "", caseSensitive);
    const std::size_t m = wanted.size();
    std::string raw(m, '\0');
    in.read(&raw[0], static_cast<std::streamsize>(m));
    if (static_cast<std::size_t>(in.gcount()) != m)
        return 0;

    std::size_t count = 0; // characters read after the first window
    int result = 0;
    if (WindowMatches(raw, wanted, caseSensitive)) {
        result = 2;
    } else if (maxCount == 0) {
        result = 1;
    } else {
        for (;;) {
            const int c = in.get();
            if (c == kEof) {
                result = 0;
                break;
            }
            raw += static_cast<char>(c);
            ++count;
            if (count == maxCount) {
                result = 1;
                break;
            }
            if (WindowMatches(raw.substr(count), wanted, caseSensitive)) {
                result = 2;
                break;
            }
        }
    }
    if (result == 1 && lastWindow) {
        std::string window = raw.substr(count);
        if (!caseSensitive)
            for (char& c : window)
                c = UpperAscii(c);
        std::memcpy(lastWindow, window.c_str(), m + 1);
    }

    std::string text = raw.substr(0, count);
    if (convertBreaks) {
        std::string converted;
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, 4, "<BR>") == 0 || text.compare(i, 4, "<br>") == 0) {
                converted += '\n';
                i += 4;
                if (i < text.size() && text[i] == '\n')
                    ++i;
            } else {
                converted += text[i++];
            }
        }
        text = converted;
    }
    std::memcpy(outBuffer, text.c_str(), text.size() + 1);
    return result;
}

bool CopyUntilMarker(std::ostream& out, std::istream& in, const std::string& marker, bool caseSensitive)
{
    const std::string wanted = UpperMarker(marker, caseSensitive);
    const std::size_t m = wanted.size();
    std::string window(m, '\0');
    in.read(&window[0], static_cast<std::streamsize>(m));
    if (static_cast<std::size_t>(in.gcount()) != m)
        return false;
    while (!WindowMatches(window, wanted, caseSensitive)) {
        out.put(window[0]);
        const int c = in.get();
        if (c == kEof) {
            out.write(window.data() + 1, static_cast<std::streamsize>(m - 1));
            return true;
        }
        window.erase(0, 1);
        window += static_cast<char>(c);
    }
    return false;
}

std::ostream& WriteCsvField(std::ostream& out, std::string_view text, bool leadingComma)
{
    std::string field;
    field.reserve(text.size() + 3);
    if (leadingComma)
        field += ',';
    field += '"';
    for (const char c : text) {
        field += c;
        if (c == '"')
            field += '"';
    }
    field += '"';
    return out.write(field.data(), static_cast<std::streamsize>(field.size()));
}

std::ostream& WriteCsvField(std::ostream& out, const std::string& text, bool leadingComma)
{
    return WriteCsvField(out, std::string_view(text), leadingComma);
}

std::ostream& WriteCsvField(std::ostream& out, const char* text, bool leadingComma)
{
    return WriteCsvField(out, std::string(text ? text : ""), leadingComma);
}

std::ostream& WriteCsvField(std::ostream& out, const CString& text, bool leadingComma)
{
    return WriteCsvField(out, text.str(), leadingComma);
}

std::ostream& WriteCsvBool(std::ostream& out, bool value, bool leadingComma)
{
    return WriteQuotedNumber(out, value ? 1 : 0, leadingComma);
}

std::ostream& WriteCsvUnsigned(std::ostream& out, std::uint32_t value, bool leadingComma)
{
    return WriteQuotedNumber(out, value, leadingComma);
}

std::ostream& WriteCsvInt(std::ostream& out, std::int32_t value, bool leadingComma)
{
    return WriteQuotedNumber(out, value, leadingComma);
}

std::ostream& WriteCsvDouble(std::ostream& out, double value, bool leadingComma)
{
    return WriteQuotedNumber(out, value, leadingComma);
}

std::ostream& WriteCsvMoney(std::ostream& out, const Money& value, bool leadingComma)
{
    return WriteCsvDouble(out, value.GetPounds(), leadingComma);
}
