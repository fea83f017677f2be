#include "platform/system/CodePage.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80 to 0x9F; the rest map to themselves.
const std::uint16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, std::uint32_t cp)
{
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

// The character that begins at text[i]: its code point and length in bytes,
// or false when the bytes there are not UTF-8.
bool DecodeUtf8(const std::string& text, std::size_t i, std::uint32_t& cp, std::size_t& len)
{
    const std::size_t n = text.size();
    const unsigned char b = static_cast<unsigned char>(text[i]);
    cp = 0;
    len = 0;
    if (b < 0x80) {
        cp = b;
        len = 1;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        len = 2;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        len = 3;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        len = 4;
    }
    bool valid = len > 0 && i + len <= n;
    for (std::size_t k = 1; valid && k < len; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            valid = false;
        else
            cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    static const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    return valid && cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

} // namespace

std::string Utf8ToWindows1252(const std::string& text, bool* exact)
{
    std::string out;
    out.reserve(text.size());
    bool ok = true;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (!DecodeUtf8(text, i, cp, len)) {
            out += '?';
            ok = false;
            ++i;
            continue;
        }
        const int c = ToWindows1252(cp);
        if (c < 0) {
            out += '?';
            ok = false;
        } else {
            out += static_cast<char>(c);
        }
        i += len;
    }
    if (exact)
        *exact = ok;
    return out;
}

std::string PathAsUtf8(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (DecodeUtf8(path, i, cp, len)) {
            out.append(path, i, len);
            i += len;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}
