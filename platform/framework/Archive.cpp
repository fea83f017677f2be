/*
 * Serialises numbers and framework strings to and from a byte buffer that an archive either
 * appends to (storing) or reads from a cursor (loading). Every typed operator goes through
 * PutInteger or GetInteger, which fix little-endian order byte by byte whatever the host. Floating
 * values travel as their raw bit patterns, and strings carry a variable-width length prefix. A
 * wrong-direction call or a read past the end throws CArchiveException; the mode check comes
 * first, before any byte moves.
 */
#include "platform/framework/Archive.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/system/CodePage.h"

namespace {

// genericException, and any value outside the enum, fall through to the generic text.
const char* CauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::none: return "No error occurred.";
    case CArchiveException::readOnly: return "Tried to write into an archive opened for loading.";
    case CArchiveException::endOfFile: return "Reached end of file while reading an object.";
    case CArchiveException::writeOnly: return "Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return "Invalid file format.";
    case CArchiveException::badClass: return "Tried to read an object into an object of the wrong type.";
    case CArchiveException::badSchema: return "Tried to read an object with a different version of the class.";
    case CArchiveException::genericException: break;
    }
    return "An unexpected error occurred.";
}

// One UTF-16 unit outside the surrogates, as UTF-8.
void AppendUnitAsUtf8(std::string& out, char16_t unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
        return;
    }
    if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

} // namespace

CArchiveException::CArchiveException(Cause cause) : std::runtime_error(CauseText(cause)), m_cause(cause)
{}

CArchive::CArchive() : mode_(store)
{}

CArchive::CArchive(Mode mode, std::vector<std::uint8_t> bytes) : mode_(mode), bytes_(std::move(bytes))
{}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::Write(const void* data, std::size_t count)
{
    // Always appends at the end; a storing archive never moves position_.
    CheckStoring();
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
}

std::size_t CArchive::Read(void* data, std::size_t count)
{
    CheckLoading();
    // Clamped to what is left, so a short read returns fewer bytes instead of throwing; nothing is
    // copied when nothing remains.
    const std::size_t n = std::min(count, Remaining());
    if (n)
        std::memcpy(data, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void CArchive::ReadExactly(void* data, std::size_t count)
{
    CheckLoading();
    // Checked before reading, so a failed typed read leaves the cursor unmoved and can be retried
    // or reported.
    if (count > Remaining()) {
        // The archive is left where it was; the value is not touched.
        throw CArchiveException(CArchiveException::endOfFile);
    }
    Read(data, count);
}

CArchive& CArchive::PutInteger(unsigned long long value, std::size_t width)
{
    CheckStoring();
    // Least significant byte first: 0x1234 at width 2 becomes 0x34 0x12; bytes above width are
    // dropped.
    for (std::size_t i = 0; i < width; ++i)
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

unsigned long long CArchive::GetInteger(std::size_t width)
{
    // width is at most 8, the size of this buffer; ReadExactly throws before it is filled if the
    // data is short.
    std::uint8_t raw[8];
    ReadExactly(raw, width);
    unsigned long long value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<unsigned long long>(raw[i]) << (8 * i);
    return value;
}

CArchive& CArchive::operator<<(float value)
{
    std::uint32_t bits;
    // The bit pattern is copied, not converted, so NaN and negative zero survive the round trip.
    std::memcpy(&bits, &value, sizeof bits);
    return PutInteger(bits, 4);
}

CArchive& CArchive::operator<<(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutInteger(bits, 8);
}

CArchive& CArchive::operator>>(float& value)
{
    const auto bits = static_cast<std::uint32_t>(GetInteger(4));
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    const std::uint64_t bits = GetInteger(8);
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(const CString& text)
{
    CheckStoring();
    const auto length = static_cast<std::size_t>(text.GetLength());
    // 0xFF, 0xFFFE and 0xFFFF are tags, so a length of 255 already takes the 2-byte form: 300 is
    // written as FF 2C 01. The 2-byte form reaches only 0xFFFD, and longer strings use FF FF FF
    // plus 4 bytes.
    if (length < 0xFF) {
        PutInteger(length, 1);
    } else if (length < 0xFFFE) {
        PutInteger(0xFF, 1);
        PutInteger(length, 2);
    } else {
        PutInteger(0xFF, 1);
        PutInteger(0xFFFF, 2);
        PutInteger(length, 4);
    }
    Write(text.c_str(), length);
    return *this;
}

std::size_t CArchive::ReadStringLength(bool& wide)
{
    // The prefixes are read in the order operator<< writes them, with an extra 0xFFFE tag marking
    // UTF-16 data whose own length prefix then follows.
    wide = false;
    unsigned long long length = GetInteger(1);
    if (length < 0xFF)
        return static_cast<std::size_t>(length);
    length = GetInteger(2);
    if (length == 0xFFFE) {
        // Tag of the wide-character form; the real length follows.
        wide = true;
        length = GetInteger(1);
        if (length < 0xFF)
            return static_cast<std::size_t>(length);
        length = GetInteger(2);
    }
    // Short lengths return unchecked here; operator>> checks them against the remaining data
    // itself.
    if (length < 0xFFFF)
        return static_cast<std::size_t>(length);
    length = GetInteger(4);
    if (length == 0xFFFFFFFFull)
        length = GetInteger(8);
    // Never trust a length the data cannot hold.
    const unsigned long long unit = wide ? 2 : 1;
    // For wide text each character is two bytes, so 10 characters need 20 remaining bytes.
    if (length > Remaining() / unit)
        throw CArchiveException(CArchiveException::endOfFile);
    return static_cast<std::size_t>(length);
}

CArchive& CArchive::operator>>(CString& text)
{
    CheckLoading();
    bool wide = false;
    const std::size_t length = ReadStringLength(wide);
    std::string result;
    if (!wide) {
        // Checked before taking the bytes, so a truncated string throws and leaves the target text
        // unchanged.
        if (length > Remaining())
            throw CArchiveException(CArchiveException::endOfFile);
        result.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
    } else {
        // This check guarantees two bytes for every remaining unit, which makes the peek at the
        // next unit below stay inside the buffer.
        if (length > Remaining() / 2)
            throw CArchiveException(CArchiveException::endOfFile);
        // Characters beyond the code page, surrogate pairs among them, become "?".
        std::string utf8;
        utf8.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            const auto unit = static_cast<char16_t>(GetInteger(2));
            if (unit < 0xD800 || unit > 0xDFFF) {
                AppendUnitAsUtf8(utf8, unit);
                continue;
            }
            // A high surrogate followed by a low one consumes both and yields a single "?"; a lone
            // surrogate of either kind yields one "?" and consumes only itself.
            if (unit <= 0xDBFF && i + 1 < length) {
                const auto next = static_cast<char16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    position_ += 2;
                    ++i;
                }
            }
            utf8 += '?';
        }
        // The UTF-8 built above is only an intermediate; the stored text is Windows-1252 like
        // every framework string.
        result = Utf8ToWindows1252(utf8);
    }
    text = result;
    return *this;
}
