/*
 * Converts text between Windows-1252 and UTF-8, and reads files that may be in either encoding.
 * One decoder, DecodeUtf8, checks one UTF-8 sequence at a time and serves every UTF-8 reader here:
 * the lossy converter, the exact converter, encoding detection, file reading and path display. The
 * 32-entry table covers bytes 0x80 to 0x9F in both directions, so ToWindows1252 and
 * Windows1252ToUtf8 agree. ReadFileText detects the encoding first and converts only when the
 * bytes are UTF-8.
 */
#include "platform/system/CodePage.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// Code points of bytes 0x80 to 0x9F; the rest map to themselves.
const std::uint16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    // Three bytes are enough because every input is a byte or a table entry, all below 0x10000.
    // For example, 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int ToWindows1252(std::uint32_t cp)
{
    // Code points below 0x80 and from 0xA0 to 0xFF keep their number; others are looked up in the
    // table, where the index plus 0x80 is the byte, and absent ones give -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (high[i] == cp)
            return 0x80 + i;
    return -1;
}

} // namespace

std::string Windows1252ToUtf8(const std::string& text)
{
    std::string out;
    // The reserve is only a lower bound: each byte of 0x80 or more grows to two or three bytes.
    out.reserve(text.size());
    for (unsigned char b : text) {
        if (b >= 0x80 && b < 0xA0)
            AppendUtf8(out, high[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

namespace {

// The character that begins at text[i]: its code point and length, or a
// length of 0 when the bytes there are not UTF-8 (a stray continuation byte,
// a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& cp)
{
    // The lead byte sets the length: 110xxxxx gives two, 1110xxxx three and 11110xxx four; a
    // continuation byte (10xxxxxx) or 0xF8 and above gives 0.
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        len = 2;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        len = 3;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        len = 4;
    } else {
        return 0;
    }
    // A sequence that runs past the end is rejected before any continuation byte is read, so
    // text[i + k] stays in range.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // least[len] is the smallest code point that needs len bytes, and anything below it is
    // overlong: C0 80 decodes to 0, which is below 0x80, and is rejected.
    static const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The Windows-1252 byte of a character that a file's text holds, or -1. The
// C1 controls are no text: the five bytes Windows-1252 leaves undefined are
// not given for them.
int ExactWindows1252(std::uint32_t cp)
{
    // Because no exact conversion can give 0x81, ReadFileText can use that byte as
    // NotConvertedMark.
    if (cp >= 0x80 && cp < 0xA0)
        return -1;
    return ToWindows1252(cp);
}

bool StartsWithMark(std::string_view bytes)
{
    // substr clamps to the length that is there, so input shorter than the mark compares unequal
    // instead of throwing.
    return bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
}

} // namespace

std::string Utf8ToWindows1252(const std::string& text, bool* exact)
{
    std::string out;
    out.reserve(text.size());
    bool ok = true;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        // A failed decode and an unmappable character both give '?'. An undecodable byte advances
        // by one, so the next byte is tried as a new lead.
        const int c = len == 0 ? -1 : ToWindows1252(cp);
        if (c < 0) {
            out += '?';
            ok = false;
        } else {
            out += static_cast<char>(c);
        }
        i += len == 0 ? 1 : len;
    }
    if (exact)
        *exact = ok;
    return out;
}

TextEncoding DetectTextEncoding(std::string_view bytes)
{
    // A mark decides at once, even if later bytes are not valid UTF-8.
    if (StartsWithMark(bytes))
        return TextEncoding::Utf8;
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        // Most of a file is ASCII, which is the same in both.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        // The first invalid sequence settles it. E9 20 is an example: E9 leads three bytes, but 20
        // is not a continuation byte.
        if (len == 0)
            return TextEncoding::Windows1252;
        multiByte = multiByte || len > 1;
        i += len;
    }
    // All-ASCII input holds no multi-byte sequence and stays Windows-1252, the program's own
    // encoding.
    return multiByte ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

bool Utf8ToWindows1252Exactly(std::string_view text, std::string& out, Utf8Fault* fault)
{
    // out is cleared first, so on failure it holds exactly the text before fault->offset.
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        const int c = len == 0 ? -1 : ExactWindows1252(cp);
        if (c < 0) {
            if (fault) {
                fault->offset = i;
                fault->notUtf8 = len == 0;
                fault->codePoint = len == 0 ? 0 : cp;
            }
            return false;
        }
        out += static_cast<char>(c);
        i += len;
    }
    return true;
}

bool FileText::HoldsNotConverted(std::string_view part) const
{
    // A Windows-1252 file, or a UTF-8 file that converted exactly, can hold 0x81 as an ordinary
    // byte, so only inexact text is searched.
    return !exact && part.find(NotConvertedMark) != std::string_view::npos;
}

FileText ReadFileText(std::string bytes)
{
    FileText file;
    file.encoding = DetectTextEncoding(bytes);
    if (file.encoding == TextEncoding::Windows1252) {
        file.text = std::move(bytes);
        return file;
    }
    std::string_view rest(bytes);
    if (StartsWithMark(rest))
        rest.remove_prefix(Utf8ByteOrderMark.size());
    file.text.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(rest, i, cp);
        const int c = len == 0 ? -1 : ExactWindows1252(cp);
        if (c < 0) {
            // Bytes that are not UTF-8 reach this loop only after a byte-order mark, because
            // otherwise detection chose Windows-1252. Each such byte gets its own mark, so a
            // truncated E2 82 gives two marks.
            file.text += NotConvertedMark;
            file.exact = false;
        } else {
            file.text += static_cast<char>(c);
        }
        i += len == 0 ? 1 : len;
    }
    return file;
}

FileText ReadFileText(std::istream& in, std::uint64_t expectedSize)
{
    std::string bytes;
    std::size_t had = 0;
    // A stream that is already failed or at its end reads nothing and yields an empty Windows-1252
    // FileText.
    if (in.good()) {
        try {
            // One byte more than expected, so that the read that finds the
            // end needs no more memory.
            if (expectedSize < bytes.max_size())
                bytes.reserve(static_cast<std::size_t>(expectedSize) + 1);
            constexpr std::size_t block = 16384;
            for (;;) {
                had = bytes.size();
                const std::size_t spare = bytes.capacity() - had;
                // Reads go into spare capacity first, then grow by 16384 bytes a round. With
                // expectedSize 100 and a capacity of 101, the first read gets 100 bytes and the
                // second finds the end in the one spare byte, with no reallocation.
                const std::size_t room = spare == 0 ? block : std::min(spare, block);
                bytes.resize(had + room);
                const std::streamsize n = in.rdbuf()->sgetn(&bytes[had], static_cast<std::streamsize>(room));
                bytes.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
                if (n <= 0)
                    break;
            }
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            // had is set before each block, so this drops only the part of the block in progress.
            bytes.resize(had);
            in.setstate(std::ios::badbit);
        }
    }
    return ReadFileText(std::move(bytes));
}

std::string PathAsUtf8(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = DecodeUtf8(path, i, cp);
        // Valid sequences are copied byte for byte, while PathForDisplay converts to Windows-1252;
        // each invalid byte becomes one '?'.
        if (len > 0) {
            out.append(path, i, len);
            i += len;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}
