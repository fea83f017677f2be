/*
 * Reads and writes the comma-separated dialect described in the header. ReadCsvField is the core:
 * it works on the stream buffer directly, and the typed readers, ReadCsvRecord and SkipCsvRecord
 * all build on it. The marker helpers scan with a sliding window of the marker's length, built by
 * UpperMarker and compared by WindowMatches. The writers build each quoted field in a string and
 * send it in one write, formatting numbers through a classic-locale stream.
 */
#include "common/CsvField.h"

#include <cmath>
#include <cstring>
#include <locale>
#include <new>
#include <sstream>

#include "common/NumberConversion.h"
#include "common/TextUtils.h"

namespace {

using Traits = std::istream::traits_type;

constexpr int kEof = Traits::eof();

// The window of the last marker-length characters, compared in upper case
// unless the comparison is case-sensitive.
bool WindowMatches(const std::string& window, const std::string& marker, bool caseSensitive)
{
    // Only the window is folded, so the marker must come from UpperMarker with the same
    // caseSensitive value; otherwise a lower-case marker letter never matches.
    if (window.size() != marker.size())
        return false;
    for (std::size_t i = 0; i < window.size(); ++i) {
        const char a = caseSensitive ? window[i] : ToUpperChar(window[i]);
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
            c = ToUpperChar(c);
    return m;
}

// Formats a number with the stream's own settings but always in the classic
// locale, whatever locale the stream was given.
template <class T>
std::ostream& WriteQuotedNumber(std::ostream& out, T value, bool leadingComma)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Copying the flags and precision keeps fixed, scientific, base and digit count from out; the
    // classic locale keeps a point as the decimal separator and adds no digit grouping.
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

// The field reader: one character at a time from the stream's buffer, with
// one character of look-ahead. It sets the stream's state exactly as reading
// with get() and peek() would: the end of the input found by a read sets
// eofbit and failbit, found by a look-ahead eofbit alone. (The buffer is
// read without a sentry per character, which would cost more than the rest
// of the reading together.)
std::istream& ReadCsvField(std::istream& in, std::string& field, bool& endOfRecord)
{
    endOfRecord = false;
    // As with a sentry, a stream that is not good at the call only gains failbit and field is left
    // untouched; endOfRecord has already been cleared.
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return in;
    }
    // Flushing the tied stream, as a sentry does, makes text written to it appear before input is
    // awaited.
    if (in.tie())
        in.tie()->flush();
    std::streambuf& buffer = *in.rdbuf();
    std::ios::iostate state = std::ios::goodbit;
    try {
        // Reads one character; the end of the input fails the read.
        const auto read = [&]() {
            const int c = buffer.sbumpc();
            if (c == kEof)
                state |= std::ios::eofbit | std::ios::failbit;
            return c;
        };
        const auto look = [&]() {
            const int c = buffer.sgetc();
            if (c == kEof)
                state |= std::ios::eofbit;
            return c;
        };
        // Leading blanks and tabs are consumed. Reaching the end here means there is no field at
        // all, so eofbit and failbit are set at once.
        for (;;) {
            const int c = buffer.sgetc();
            if (c == kEof) {
                state |= std::ios::eofbit | std::ios::failbit;
                break;
            }
            if (c != ' ' && c != '\t')
                break;
            buffer.sbumpc();
        }
        if (state & std::ios::failbit) {
            in.setstate(state);
            return in;
        }

        // Only a quote right after the blanks opens the field quoted; any later quote toggles the
        // state in the loop below.
        bool quoted = false;
        if (buffer.sgetc() == '"') {
            buffer.sbumpc();
            quoted = true;
        }
        // Cleared only once a field is known to start, so the caller's string survives input that
        // holds nothing but blanks.
        field.clear();
        while (!(state & std::ios::failbit)) {
            // A look-ahead that found the end makes the next read fail.
            if (state & std::ios::eofbit) {
                state |= std::ios::failbit;
                break;
            }
            const int c = read();
            if (c == kEof)
                break;
            // Line ends count only outside quotes. Inside quotes a CR or LF is kept as field text,
            // so a quoted field may span lines.
            if (!quoted && (c == '\n' || c == '\r')) {
                endOfRecord = true;
                if (c == '\r') {
                    // At the end of the input one look is enough; a second
                    // would mark the stream as failed after a complete record.
                    int next = look();
                    if (next == '\r') {
                        buffer.sbumpc();
                        next = look();
                    }
                    if (next == '\n')
                        buffer.sbumpc();
                }
                break;
            }
            if (!quoted && c == ',')
                break;
            // A doubled quote adds one quote in either state; a single quote only toggles. For
            // "ab""c"d the field is ab"cd: the first quote opens, the pair gives one quote, the
            // quote before d closes, and d joins unquoted.
            if (c == '"') {
                if (look() == '"') {
                    buffer.sbumpc();
                    field += '"';
                } else {
                    quoted = !quoted;
                }
            } else if (c == 0xC2 && look() == 0xB8) {
                buffer.sbumpc();
                field += ',';
            } else {
                field += static_cast<char>(c);
            }
        }
    } catch (const std::bad_alloc&) {
        // Memory running out is no state of the input: the reader's caller
        // must learn of it, or a field cut short would pass for the end of
        // the data.
        throw;
    } catch (...) {
        // The state gathered so far is kept and badbit added; field holds what was read before the
        // exception.
        state |= std::ios::badbit;
    }
    // All bits go in through one setstate, so an exception mask on the stream fires once, after
    // the buffer work is finished.
    if (state != std::ios::goodbit)
        in.setstate(state);
    return in;
}

std::istream& ReadCsvField(std::istream& in, std::string& field)
{
    bool endOfRecord = false;
    return ReadCsvField(in, field, endOfRecord);
}

namespace {

// A number field: the field read into a fresh string, so that one that could
// not be read parses as the empty text (0).
template <class T>
std::istream& ReadNumberField(std::istream& in, T& value, bool (*parse)(const std::string&, T&), bool& endOfRecord)
{
    // The stream is returned in the state ReadCsvField left, whatever parse made of the text.
    std::string field;
    ReadCsvField(in, field, endOfRecord);
    parse(field, value);
    return in;
}

} // namespace

std::istream& ReadCsvBool(std::istream& in, bool& value, bool& endOfRecord)
{
    // Starting at 0 makes a field that is no number read as false. Any non-zero integer is true,
    // so "2" and "-1" both give true.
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

std::istream& ReadCsvInt(std::istream& in, std::int32_t& value, bool& endOfRecord)
{
    return ReadNumberField(in, value, StringToInt, endOfRecord);
}

std::istream& ReadCsvInt(std::istream& in, std::int32_t& value)
{
    bool endOfRecord = false;
    return ReadCsvInt(in, value, endOfRecord);
}

std::istream& ReadCsvUnsigned(std::istream& in, std::uint32_t& value, bool& endOfRecord)
{
    return ReadNumberField(in, value, StringToUInt, endOfRecord);
}

std::istream& ReadCsvUnsigned(std::istream& in, std::uint32_t& value)
{
    bool endOfRecord = false;
    return ReadCsvUnsigned(in, value, endOfRecord);
}

std::istream& ReadCsvDouble(std::istream& in, double& value, bool& endOfRecord)
{
    return ReadNumberField(in, value, StringToDouble, endOfRecord);
}

std::istream& ReadCsvDouble(std::istream& in, double& value)
{
    bool endOfRecord = false;
    return ReadCsvDouble(in, value, endOfRecord);
}

std::istream& ReadCsvMoney(std::istream& in, Money& value, bool& endOfRecord)
{
    // pounds stays 0 for a field that is no number, which gives 0 pence; 1.5 pounds passes 150.0
    // to ToPence.
    double pounds = 0.0;
    ReadCsvDouble(in, pounds, endOfRecord);
    value = Money(Money::ToPence(pounds * 100.0, 0));
    return in;
}

std::istream& ReadCsvMoney(std::istream& in, Money& value)
{
    bool endOfRecord = false;
    return ReadCsvMoney(in, value, endOfRecord);
}

bool ReadCsvRecord(std::istream& in, CsvRecord& record)
{
    record.lineEnded = false;
    record.cut = false;
    std::vector<std::string>& fields = record.fields;
    // peek at the end sets eofbit. The fields are emptied, so an earlier record's fields do not
    // linger.
    if (!in.good() || in.peek() == Traits::eof()) {
        fields.clear();
        return false;
    }
    // The fields of the last record keep their storage for this one's.
    std::size_t count = 0;
    while (in.good()) {
        // A slot is added only when the last record had fewer fields; existing strings are
        // overwritten in place.
        if (count == fields.size())
            fields.emplace_back();
        std::string& field = fields[count];
        bool endOfRecord = false;
        ReadCsvField(in, field, endOfRecord);
        // At the end of the input a last field that holds nothing is not
        // counted: the input may have been cut just before its text.
        if (in.fail() && field.empty() && !endOfRecord)
            break;
        ++count;
        if (endOfRecord) {
            record.lineEnded = true;
            break;
        }
        // A field that ended at the end of the input, failing without endOfRecord, is counted
        // above and then ends the record as cut.
        if (in.fail())
            break;
    }
    // Drops the leftover fields of a longer earlier record: reading "a,b" after "x,y,z" leaves two
    // fields.
    fields.resize(count);
    record.cut = !record.lineEnded;
    return count > 0;
}

const std::string& CsvRecord::Field(std::size_t index) const
{
    static const std::string none;
    // Being a function-local static, the empty string returned for a missing field stays valid
    // after the call.
    return index < fields.size() ? fields[index] : none;
}

bool CsvRecord::HoldsTextFrom(std::size_t index) const
{
    for (std::size_t i = index; i < fields.size(); ++i)
        if (!fields[i].empty())
            return true;
    return false;
}

namespace {

// NaN or infinity in the words tools write them ("nan", "NaN", "inf",
// "-Infinity"), which the number reader would take for no number (0).
bool NamesNoFiniteNumber(const std::string& field)
{
    std::string word;
    // Blanks, tabs and signs are dropped wherever they stand and only A-Z are lowered, so " -Inf "
    // and "+NaN" match while "infinite" does not.
    for (char c : field)
        if (c != ' ' && c != '\t' && c != '+' && c != '-')
            word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return word == "nan" || word == "inf" || word == "infinity";
}

} // namespace

bool ReadPounds(const std::string& field, Money& amount)
{
    if (NamesNoFiniteNumber(field))
        return false;
    double pounds = 0.0;
    StringToDouble(field, pounds);
    // 21474836.47 pounds gives 2147483647 pence, the largest accepted; 21474836.48 gives
    // 2147483648 and is refused.
    const double pence = Round(pounds * 100.0, 0);
    // NaN fails both comparisons.
    if (!(pence >= -2147483647.0 && pence <= 2147483647.0))
        return false;
    amount = Money(static_cast<std::int32_t>(pence));
    return true;
}

bool ReadFiniteNumber(const std::string& field, double& value)
{
    if (NamesNoFiniteNumber(field))
        return false;
    // Starting from value, a field that is no number hands value back as it was and still answers
    // true.
    double number = value;
    StringToDouble(field, number);
    if (!std::isfinite(number))
        return false;
    value = number;
    return true;
}

bool SkipPastMarker(std::istream& in, const std::string& marker, bool ignoreCase)
{
    if (!in.good())
        return false;
    // UpperMarker takes whether case matters, hence !ignoreCase.
    const std::string wanted = UpperMarker(marker, !ignoreCase);
    std::string window;
    // The window keeps the last marker-length characters read. An empty marker matches at once and
    // nothing is read.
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
    // Fields go into one scratch string; the loop stops at a line end or once the stream fails.
    while (!endOfRecord && !in.fail())
        ReadCsvField(in, scratch, endOfRecord);
    return in;
}

std::istream& SkipPastLineEnd(std::istream& in)
{
    // A line longer than MaxSkippedLine stops after that many characters, still inside the line.
    for (std::streamsize n = 0; n < MaxSkippedLine; ++n) {
        const int c = in.get();
        if (c == kEof || c == '\n')
            break;
        // A CR takes an optional second CR and then an optional LF with it, as ReadCsvField ends a
        // record; a peek at the end only sets eofbit.
        if (c == '\r') {
            if (in.peek() == '\r')
                in.get();
            if (in.peek() == '\n')
                in.get();
            break;
        }
    }
    return in;
}

std::istream& SkipWhitespace(std::istream& in)
{
    while (in.good()) {
        const int c = in.get();
        if (c == kEof)
            break;
        // unget puts back the non-space just read. The end of input leaves the eofbit and failbit
        // that get() set.
        if (!IsSpaceChar(static_cast<char>(c))) {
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
    // Reaching the end before the count-th ">" leaves the stream failed, so the answer is false; a
    // count of 0 or less reads nothing.
    return in.good();
}

int ReadUntilMarker(std::istream& in, char* outBuffer, const char* marker, std::size_t maxCount, bool caseSensitive,
                    bool convertBreaks, char* lastWindow)
{
    // A null marker acts as the empty one: zero characters are read, the empty window matches, and
    // 2 is returned with an empty outBuffer.
    const std::string wanted = UpperMarker(marker ? marker : "", caseSensitive);
    const std::size_t m = wanted.size();
    std::string raw(m, '\0');
    in.read(&raw[0], static_cast<std::streamsize>(m));
    // When the input is too short for one window, outBuffer and lastWindow stay untouched, though
    // the characters read are consumed.
    if (static_cast<std::size_t>(in.gcount()) != m)
        return 0;

    std::size_t count = 0; // characters read after the first window
    int result = 0;
    // raw keeps every character read; the current window is always its last m characters,
    // raw.substr(count).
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
            // The limit is tested before the match, so a marker completed by the maxCount-th
            // character is reported as 1, not 2.
            if (count == maxCount) {
                result = 1;
                break;
            }
            // Marker "END", maxCount 5, input "abcEND": the windows are bcE, cEN, END; count is 3
            // at the match and outBuffer gets "abc".
            if (WindowMatches(raw.substr(count), wanted, caseSensitive)) {
                result = 2;
                break;
            }
        }
    }
    // Only a result of 1 fills lastWindow; at 2 the window is the marker, and at 0 the input
    // ended.
    if (result == 1 && lastWindow) {
        std::string window = raw.substr(count);
        if (!caseSensitive)
            for (char& c : window)
                c = ToUpperChar(c);
        std::memcpy(lastWindow, window.c_str(), m + 1);
    }

    // The last window is never part of the text, even when the input ended; with maxCount 0 the
    // text is empty.
    std::string text = raw.substr(0, count);
    if (convertBreaks) {
        std::string converted;
        for (std::size_t i = 0; i < text.size();) {
            // Only these two spellings convert, and "<BR>" followed by LF becomes a single LF.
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
    // Conversion only shortens the text, so it still fits the maxCount + 1 bytes of outBuffer.
    std::memcpy(outBuffer, text.c_str(), text.size() + 1);
    return result;
}

bool CopyUntilMarker(std::ostream& out, std::istream& in, const std::string& marker, bool caseSensitive)
{
    const std::string wanted = UpperMarker(marker, caseSensitive);
    const std::size_t m = wanted.size();
    std::string window(m, '\0');
    in.read(&window[0], static_cast<std::streamsize>(m));
    // An input shorter than the marker answers false, as a found marker does, and the characters
    // read are not copied.
    if (static_cast<std::size_t>(in.gcount()) != m)
        return false;
    // Each step writes the oldest character of the window and slides the window on by one, so out
    // stays m characters behind the input.
    while (!WindowMatches(window, wanted, caseSensitive)) {
        out.put(window[0]);
        const int c = in.get();
        // At the end, the window's other m - 1 characters are still unwritten; they go out before
        // the answer of true.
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
    // Leaves room for the comma and both quotes; doubled quotes may grow the string past it.
    field.reserve(text.size() + 3);
    if (leadingComma)
        field += ',';
    field += '"';
    // he said "hi" goes out as "he said ""hi""".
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
    // A null pointer writes an empty quoted field.
    return WriteCsvField(out, std::string(text ? text : ""), leadingComma);
}

std::ostream& WriteCsvField(std::ostream& out, const CString& text, bool leadingComma)
{
    return WriteCsvField(out, text.str(), leadingComma);
}

std::ostream& WriteCsvBool(std::ostream& out, bool value, bool leadingComma)
{
    // Written as the quoted digit "1" or "0", which ReadCsvBool reads back as true or false.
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
