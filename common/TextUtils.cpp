/*
 * The case-blind searches compare upper-cased copies of both texts, so each call allocates; the
 * trimming and collapsing work in place.
 */
#include "common/TextUtils.h"

#include <cstring>
#include <vector>

namespace {

int ToIndex(std::string::size_type pos)
{
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

} // namespace

int CompareNoCase(const std::string& a, const std::string& b)
{
    const char* x = a.c_str();
    const char* y = b.c_str();
    while (*x != '\0' && *y != '\0' && ToUpperChar(*x) == ToUpperChar(*y)) {
        ++x;
        ++y;
    }
    // Both pointers stop together at the first difference or NUL, so a shorter text compares as
    // its NUL: "ab" against "abc" gives 0 - 'C', that is -67.
    return static_cast<signed char>(ToUpperChar(*x)) - static_cast<signed char>(ToUpperChar(*y));
}

int CompareNoCase(const std::string& a, const std::string& b, std::size_t pos, std::size_t count)
{
    const std::string upperA = UpperCopy(a);
    // Clamping keeps compare from throwing out_of_range for a position past the end.
    if (pos > upperA.size())
        pos = upperA.size();
    return upperA.compare(pos, count, UpperCopy(b));
}

int FindNoCase(const std::string& text, const std::string& what)
{
    // An empty what is found at 0.
    return ToIndex(UpperCopy(text).find(UpperCopy(what)));
}

int FindNoCase(const std::string& text, const char* what)
{
    return FindNoCase(text, std::string(what ? what : ""));
}

int ReverseFindNoCase(const std::string& text, const std::string& what)
{
    return ToIndex(UpperCopy(text).rfind(UpperCopy(what)));
}

std::string& MakeUpper(std::string& text)
{
    for (char& ch : text)
        ch = ToUpperChar(ch);
    return text;
}

std::string& MakeLower(std::string& text)
{
    for (char& ch : text)
        ch = ToLowerChar(ch);
    return text;
}

std::string UpperCopy(const std::string& text)
{
    std::string copy = text;
    return MakeUpper(copy);
}

std::string LowerCopy(const std::string& text)
{
    std::string copy = text;
    return MakeLower(copy);
}

void TrimRight(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpaceChar(text[end - 1]))
        --end;
    text.erase(end);
}

void TrimLeft(std::string& text)
{
    std::size_t start = 0;
    while (start < text.size() && IsSpaceChar(text[start]))
        ++start;
    text.erase(0, start);
}

void TrimTrailingWhitespace(char* text)
{
    if (!text)
        return;
    std::size_t end = std::strlen(text);
    while (end > 0 && IsSpaceChar(text[end - 1]))
        text[--end] = '\0';
}

char* CollapseWhitespace(char* text, char replacement)
{
    if (!text)
        return text;
    // out never passes in, so writing in place only overwrites characters already read; "a \t b"
    // with '_' becomes "a_b".
    char* out = text;
    bool inRun = false;
    for (const char* in = text; *in != '\0'; ++in) {
        if (!IsSpaceChar(*in)) {
            *out++ = *in;
            inRun = false;
        } else if (!inRun) {
            if (replacement != '\0')
                *out++ = replacement;
            inRun = true;
        }
    }
    *out = '\0';
    return text;
}

void CollapseWhitespace(std::string& text, char replacement)
{
    // The buffer keeps the terminating NUL that the character-array version needs to stop.
    std::vector<char> buffer(text.c_str(), text.c_str() + text.size() + 1);
    text = CollapseWhitespace(buffer.data(), replacement);
}

void TrimAndCollapseSpaces(std::string& text)
{
    TrimRight(text);
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        // text[out - 1] is the last kept character, so a run of blanks collapses to one; "a   b  "
        // ends as "a b".
        if (text[in] == ' ' && out > 0 && text[out - 1] == ' ')
            continue;
        text[out++] = text[in];
    }
    text.erase(out);
}
