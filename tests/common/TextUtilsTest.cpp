/*
 * Tests the byte-level string helpers: case-insensitive comparison and search, case change,
 * trimming, and collapsing runs of white space. Only the letters a to z and A to Z ever change
 * case. The C-string forms edit the buffer they are given, so each such test first copies the case
 * text into a NUL-terminated vector.
 */
#include "common/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives -1, 0 or 1, because CompareNoCase returns a difference of characters whose size the
// ordering tests do not care about.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

struct CompareCase
{
    std::string a;
    std::string b;
    int sign;
};

TEST(CompareNoCase, OrdersByUpperCasedSignedBytes)
{
    const std::vector<CompareCase> cases = {
        {"General", "general", 0},
        {"general", "GENERAL", 0},
        {"abc", "abd", -1},
        {"b", "A", 1},
        {"abc", "ab", 1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        // Bytes from 0x80 up count as negative, so they sort before letters.
        {"\xE9", "a", -1},
        {"a", "\xE9", 1},
        {"\xA3", "\xA3", 0},
        // Only a-z fold: an accented capital and its small form differ.
        {"\xC9", "\xE9", -1},
        // "[" (0x5B) lies between the capitals and the small letters.
        {"[", "a", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.sign) << "'" << c.a << "' vs '" << c.b << "'";
}

TEST(CompareNoCase, GivesTheDifferenceOfTheUpperCasedCharacters)
{
    // The result is the difference of the first unequal upper-cased characters. A shorter string
    // counts as ending in 0, so "abc" against "ab" gives 'C' - 0.
    EXPECT_EQ(CompareNoCase("abc", "abd"), 'C' - 'D');
    EXPECT_EQ(CompareNoCase("abc", "ab"), 'C');
    // Byte 0xE9 read as a signed char is 233 - 256 = -23, and 'a' upper-cases to 'A'.
    EXPECT_EQ(CompareNoCase("\xE9", "a"), -23 - 'A');
}

TEST(CompareNoCase, StopsAtAnEmbeddedNul)
{
    // The characters after the NUL differ ('x' and 'y'), yet the result is 0.
    EXPECT_EQ(CompareNoCase(std::string("ab\0x", 4), std::string("AB\0y", 4)), 0);
}

TEST(CompareNoCase, PartFromAPositionUsesTheStandardComparison)
{
    // The position and length pick a part of the first string only. From 5, eight characters of
    // "Pack Template" are "Template", four are "Temp", and npos takes the rest.
    EXPECT_EQ(CompareNoCase("Pack Template", "template", 5, 8), 0);
    EXPECT_EQ(CompareNoCase("Pack Template", "TEMPLATE", 5, std::string::npos), 0);
    EXPECT_EQ(CompareNoCase("Pack Template", "temp", 5, 4), 0);
    EXPECT_LT(CompareNoCase("Pack Template", "templates", 5, 8), 0);
    // The part "Template" is longer than "temp" with the same start, so it sorts after.
    EXPECT_GT(CompareNoCase("Pack Template", "temp", 5, 8), 0);
    // The standard comparison takes bytes as unsigned: 0xE9 sorts after letters.
    EXPECT_GT(CompareNoCase("\xE9", "a", 0, 1), 0);
    // A position past the end compares an empty part instead of throwing.
    EXPECT_EQ(CompareNoCase("abc", "", 10, 2), 0);
    EXPECT_LT(CompareNoCase("abc", "x", 10, 2), 0);
}

struct FindCase
{
    std::string text;
    std::string what;
    int first;
    int last;
};

TEST(FindNoCase, FindsFirstAndLastOccurrenceIgnoringCase)
{
    // An empty search text is found first at 0 and last at the text's length, so "abc" gives 0 and
    // 3. A miss gives -1 from both searches.
    const std::vector<FindCase> cases = {
        {"Pack Template", "template", 5, 5},
        {"abc", "x", -1, -1},
        {"abcabc", "B", 1, 4},
        {"Short NOMOUNT desc", "nomount", 6, 6},
        {"price \xA3"
         "5",
         "\xA3", 6, 6},
        {"\xE9t\xC9", "\xC9", 2, 2}, // no folding outside a-z
        {"abc", "", 0, 3},
        {"", "a", -1, -1},
        {"ab", "abc", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindNoCase(c.text, c.what), c.first) << c.text << " / " << c.what;
        // The C-string overload must agree with the standard-string one.
        EXPECT_EQ(FindNoCase(c.text, c.what.c_str()), c.first) << c.text << " / " << c.what;
        EXPECT_EQ(ReverseFindNoCase(c.text, c.what), c.last) << c.text << " / " << c.what;
    }
}

TEST(CaseChange, OnlyAsciiLettersChange)
{
    const std::string mixed = "aZ09 \xE9\xC9\xA3_-{}@[`";
    EXPECT_EQ(UpperCopy(mixed), "AZ09 \xE9\xC9\xA3_-{}@[`");
    EXPECT_EQ(LowerCopy(mixed), "az09 \xE9\xC9\xA3_-{}@[`");
    std::string text = "Hello";
    EXPECT_EQ(&MakeUpper(text), &text);
    EXPECT_EQ(text, "HELLO");
    EXPECT_EQ(MakeLower(text), "hello");
}

struct TrimCase
{
    std::string text;
    std::string right;
    std::string left;
};

TEST(Trim, RemovesWhiteSpaceOnlyAtItsOwnEnd)
{
    // The white space removed is space, tab, line feed, vertical tab, form feed and carriage
    // return.
    const std::vector<TrimCase> cases = {
        {"  a b  ", "  a b", "a b  "},
        {" \t\n\v\f\rx\r\f\v\n\t ", " \t\n\v\f\rx", "x\r\f\v\n\t "},
        {"", "", ""},
        {" \t ", "", ""},
        {"abc", "abc", "abc"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // a no-break space is not white space
    };
    for (const auto& c : cases) {
        std::string right = c.text;
        TrimRight(right);
        EXPECT_EQ(right, c.right);
        std::string left = c.text;
        TrimLeft(left);
        EXPECT_EQ(left, c.left);

        std::vector<char> buffer(c.text.begin(), c.text.end());
        buffer.push_back('\0');
        // The C-string trimmer must leave the same text as TrimRight.
        TrimTrailingWhitespace(buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.right);
    }
}

TEST(Trim, TrailingWhitespaceIsOverwrittenWithNuls)
{
    char text[] = "ab \t";
    // Each trailing white space byte becomes a NUL, not just the first one.
    TrimTrailingWhitespace(text);
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(text[3], '\0');
    EXPECT_STREQ(text, "ab");
}

struct CollapseCase
{
    std::string text;
    char replacement;
    std::string expected;
};

TEST(CollapseWhitespace, EachRunBecomesOneReplacementOrNothing)
{
    // A NUL replacement removes each run entirely. Bytes from 0x80 up, including the no-break
    // space, are not white space and stay.
    const std::vector<CollapseCase> cases = {
        {"  a  b ", ' ', " a b "},   {"\t\n a", ' ', " a"},
        {"a \t\r\nb", '\0', "ab"},   {" a\tb\nc ", '\0', "abc"},
        {"a  b\t\tc", '_', "a_b_c"}, {"", ' ', ""},
        {"   ", ' ', " "},           {"   ", '\0', ""},
        {"no-runs", '_', "no-runs"}, {"\xA3 \xA0 x", '.', "\xA3.\xA0.x"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        CollapseWhitespace(text, c.replacement);
        EXPECT_EQ(text, c.expected) << "'" << c.text << "'";

        std::vector<char> buffer(c.text.begin(), c.text.end());
        buffer.push_back('\0');
        // The C-string form returns the buffer it was given.
        EXPECT_EQ(CollapseWhitespace(buffer.data(), c.replacement), buffer.data());
        EXPECT_EQ(std::string(buffer.data()), c.expected) << "'" << c.text << "'";
    }
}

TEST(CollapseWhitespace, StringFormEndsAtTheFirstNul)
{
    std::string text("a  b\0c  d", 9);
    CollapseWhitespace(text, ' ');
    // Everything from the embedded NUL on, including "c  d", is dropped.
    EXPECT_EQ(text, "a b");
}

TEST(TrimAndCollapseSpaces, TrimsTheEndAndCollapsesBlanksOnly)
{
    // Only runs of spaces collapse, each to one space; tabs and single blanks stay as they are.
    // All white space, "\r\n" included, is trimmed from the right end only, so a leading run of
    // spaces becomes a single space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  A   B\t\t C  ", " A B\t\t C"},
        {"Wedding  pack \r\n", "Wedding pack"},
        {" \t x", " \t x"},
        {"a\t\tb", "a\t\tb"},
        {"", ""},
        {"    ", ""},
        {"\xA3  5", "\xA3 5"},
        {"one", "one"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        TrimAndCollapseSpaces(text);
        EXPECT_EQ(text, c.second) << "'" << c.first << "'";
    }
}

TEST(EmptyString, IsEmpty)
{
    EXPECT_TRUE(theEmptyString.empty());
}

} // namespace
