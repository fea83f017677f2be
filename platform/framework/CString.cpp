/*
 * Implements the framework string's operations on its std::string. Positions and counts are
 * clamped to the text, so out-of-range arguments give shorter or empty results instead of
 * throwing, and a null char pointer counts as an empty text. Case folding and trimming touch only
 * ASCII bytes; other Windows-1252 bytes pass through unchanged.
 */
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Only A–Z fold; accented Windows-1252 letters keep their case.
char FoldAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The C isspace set of bytes, tested directly so the locale cannot change it.
bool IsSpaceByte(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

} // namespace

CString::CString(const char* text, int length)
{
    // A null text or a length of zero or less gives an empty string.
    if (text && length > 0)
        text_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int count)
{
    if (count > 0)
        text_.assign(static_cast<std::size_t>(count), ch);
}

int CString::Compare(const char* other) const
{
    const int r = std::strcmp(text_.c_str(), other ? other : "");
    // Normalised to -1, 0 or 1; a null other counts as the empty string.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const
{
    // Read as unsigned bytes, so a byte such as 0xE9 sorts after every ASCII letter.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text_.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(other ? other : "");
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(FoldAscii(static_cast<char>(*a)));
        const unsigned char y = static_cast<unsigned char>(FoldAscii(static_cast<char>(*b)));
        if (x != y)
            return x < y ? -1 : 1;
        // Both bytes are equal here, so reaching the terminator means the strings are equal.
        if (x == 0)
            return 0;
    }
}

CString CString::Left(int count) const
{
    return CString(text_.substr(0, static_cast<std::size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Right(int count) const
{
    // "abcdef".Right(2) gives "ef"; a count beyond the length gives the whole text, a negative one
    // the empty text.
    const int n = Clamp(count, 0, GetLength());
    return CString(text_.substr(text_.size() - static_cast<std::size_t>(n)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is clamped before count so count can be limited to what follows it: "abcdef".Mid(4,
    // 10) gives "ef".
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(char ch, int start) const
{
    // A start at or past the end finds nothing rather than throwing.
    if (start < 0 || start >= GetLength())
        return -1;
    const auto pos = text_.find(ch, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const
{
    // Here start may equal the length, so an empty sub is found at the end of the text.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto pos = text_.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const auto pos = text_.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::MakeUpper()
{
    for (char& ch : text_)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
}

void CString::MakeLower()
{
    for (char& ch : text_)
        ch = FoldAscii(ch);
}

void CString::TrimLeft()
{
    std::size_t i = 0;
    while (i < text_.size() && IsSpaceByte(text_[i]))
        ++i;
    text_.erase(0, i);
}

void CString::TrimRight()
{
    while (!text_.empty() && IsSpaceByte(text_.back()))
        text_.pop_back();
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    const std::string f(from), t(to ? to : "");
    int count = 0;
    // Searching resumes after the inserted text, so it is never rescanned: replacing "a" with "aa"
    // in "aa" gives "aaaa" and returns 2.
    for (std::size_t pos = 0; (pos = text_.find(f, pos)) != std::string::npos; pos += t.size()) {
        text_.replace(pos, f.size(), t);
        ++count;
    }
    return count;
}

int CString::Insert(int index, char ch)
{
    text_.insert(static_cast<std::size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    text_.insert(static_cast<std::size_t>(Clamp(index, 0, GetLength())), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // An index outside the text deletes nothing, and count is cut at the end of the text.
    if (index >= 0 && index < GetLength() && count > 0)
        text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first call measures on a copy, because it consumes the va_list that the second call
    // still needs.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error leaves the string empty.
    if (n < 0) {
        text_.clear();
    } else {
        std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text_.assign(buffer.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
}
