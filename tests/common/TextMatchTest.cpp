/*
 * Tests wildcard matching, where '*' stands for any run of characters and '?' for exactly one. It
 * covers a case-sensitive C-string form and a case-insensitive standard-string form. It also tests
 * IsValidEmail, which checks the form of an address. Both tests are table driven, each row giving
 * the expected answer.
 */
#include "common/TextMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WildcardCase
{
    std::string pattern;
    std::string text;
    bool match;
    bool matchNoCase;
};

TEST(WildcardMatch, MatchesStarsAndQuestionMarks)
{
    // A trailing ".*" also matches a name with no dot, as "file.*" matches "file", but a trailing
    // "." alone does not. "*?" needs at least one character, so it fails on empty text.
    const std::vector<WildcardCase> cases = {
        {"*.csv", "packs.csv", true, true},
        {"*.csv", "packs.txt", false, false},
        {"*.csv", "PACKS.CSV", false, true},
        {"*.CSV", "packs.csv", false, true},
        {"p?cks.*", "packs", true, true},
        {"p?cks.*", "packs.csv", true, true},
        {"*", "", true, true},
        {"*", "anything", true, true},
        {"*.*", "file", true, true},
        {"*.*", "a.b", true, true},
        {"file.*", "file", true, true},
        {"a*c", "abbc", true, true},
        {"a*c", "abbcd", false, false},
        {"a*b", "a", false, false},
        {"?", "", false, false},
        {"?", "x", true, true},
        {"??", "x", false, false},
        {"A*", "abc", false, true},
        {"", "", true, true},
        {"", "a", false, false},
        {"abc", "abc", true, true},
        {"abc", "ab", false, false},
        {"ab", "abc", false, false},
        {"*b*", "aaabaaa", true, true},
        {"*ab", "aab", true, true},
        {"*ab", "abab", true, true},
        {"a*b*c", "axbxbxc", true, true},
        {"a**c", "ac", true, true},
        {"*?", "", false, false},
        {"*.", "file", false, false},
        {"\xE9*", "\xE9t\xE9", true, true},
        {"\xC9*", "\xE9t\xE9", false, false}, // only a-z fold
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern.c_str(), c.text.c_str()), c.match) << c.pattern << " ~ " << c.text;
        EXPECT_EQ(WildcardMatchNoCase(c.pattern, c.text), c.matchNoCase) << c.pattern << " ~ " << c.text;
    }
}

TEST(IsValidEmail, ChecksTheFormOfAnAddress)
{
    // The last label passes as two small letters or as a listed longer name: "museum" and "info"
    // pass, while "travel", "MUSEUM" and a single letter fail. Commas, blanks, bytes from 0x80 up,
    // a dot just before '@', a second '@' and a trailing dot all fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"a@b.co", true},        {"a@b.museum", true}, {"a@b.MUSEUM", false},
        {"a@b.travel", false},   {"a@b.c", false},     {"a@b.info", true},
        {"a@bcom", false},       {"a@.com", false},    {"a.@b.co", false},
        {"@b.co", false},        {"a@", false},        {"a@b@c.co", false},
        {"a b@b.co", false},     {"a@b.co.", false},   {"first.last+tag@mail.example.uk", true},
        {"&+-=^_~@b.co", true},  {"a@b-c.co", true},   {"a,b@b.co", false},
        {"caf\xE9@b.co", false}, {"", false},          {"ab", false},
        {"a@b.c.de", true},      {"a@b.de.c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEmail(c.first), c.second) << c.first;
}

} // namespace
