/*
 * Patterns are matched by one forward scan that remembers only the latest star. E-mail addresses
 * are checked first for allowed characters, then for their shape around the single '@'.
 */
#include "common/TextMatch.h"

#include "common/TextUtils.h"

bool WildcardMatch(const char* pattern, const char* text)
{
    const char* p = pattern ? pattern : "";
    const char* t = text ? text : "";

    // The part before the first star must match character by character.
    while (*t != '\0' && *p != '*') {
        if (*p != *t && *p != '?')
            return false;
        ++p;
        ++t;
    }

    // After a star: try the rest of the pattern at every later text position.
    const char* continuation = p;
    const char* retry = t;
    while (*t != '\0') {
        if (*p == '*') {
            ++p;
            if (*p == '\0')
                return true;
            continuation = p;
            // The first try places the rest of the pattern at t itself, so the star matches
            // nothing; retry is where the next try starts.
            retry = t + 1;
        } else if (*p == *t || *p == '?') {
            ++p;
            ++t;
        } else {
            p = continuation;
            // On a mismatch the star takes one more character: "*b" on "ab" fails 'b' against 'a',
            // then tries again from the 'b'.
            t = retry++;
        }
    }

    while (*p == '*' || (*p == '.' && p[1] == '*'))
        ++p;
    return *p == '\0';
}

bool WildcardMatchNoCase(const std::string& pattern, const std::string& text)
{
    return WildcardMatch(UpperCopy(pattern).c_str(), UpperCopy(text).c_str());
}

namespace {

bool IsEmailChar(char ch)
{
    if (IsAlphaChar(ch) || IsDigitChar(ch))
        return true;
    switch (ch) {
    case '&':
    case '+':
    case '-':
    case '.':
    case '=':
    case '@':
    case '^':
    case '_':
    case '~': return true;
    default: return false;
    }
}

} // namespace

bool IsValidEmail(const std::string& text)
{
    for (const char ch : text)
        if (!IsEmailChar(ch))
            return false;

    const std::size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size())
        return false;
    if (text.find('@', at + 1) != std::string::npos)
        return false;

    // The search starts at the '@', so it finds the first dot of the domain part.
    const std::size_t dot = text.find('.', at);
    if (dot == std::string::npos || dot == at + 1)
        return false;
    if (text[at - 1] == '.')
        return false;

    if (text.back() == '.')
        return false;
    const std::size_t tldLength = text.size() - text.rfind('.') - 1;
    return (tldLength >= 2 && tldLength <= 4) || text.compare(text.rfind('.') + 1, std::string::npos, "museum") == 0;
}
