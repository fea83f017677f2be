/*
 * Tests the text reshaping helpers. Abbreviate shortens text to a maximum by putting "..." in the
 * middle. TitleCase capitalises words while leaving listed minor words small. StripTags deletes
 * bracketed runs, and Tokenize splits text into its non-empty parts. Most tests run a table of
 * inputs and expected outputs through a helper that edits its argument in place.
 */
#include "common/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct AbbreviateCase
{
    std::string text;
    int maxLength;
    std::string expected;
};

TEST(Abbreviate, ReplacesTheMiddleWithAnEllipsis)
{
    // The characters kept are the maximum less 3, with any odd one going to the front. A maximum
    // of 8 keeps 5, three before the dots and two after, giving "abc...ij"; a maximum of 4 keeps
    // only "a". Below 3 the result is still "...", and so longer than asked.
    const std::vector<AbbreviateCase> cases = {
        {"abcdefghij", 7, "ab...ij"},
        {"abcdefghij", 8, "abc...ij"},
        {"abcdefghij", 3, "..."},
        {"abcdefghij", 4, "a..."},
        {"abcdefghij", 2, "..."},
        {"abcdefghij", 9, "abc...hij"},
        {"abcdefghij", 10, "abcdefghij"}, // not longer than the maximum
        {"abcdefghij", 11, "abcdefghij"},
        {"abcde", 2, "abcde"}, // 5 characters or fewer stay
        {"abc", 0, "abc"},
        {"", -1, ""},
        // A maximum below 2 abbreviates from the start: the whole text is "...".
        {"abcdefghij", 1, "..."},
        {"abcdefghij", 0, "..."},
        {"abcdefghij", -1, "..."},
        {"abcdefghij", -7, "..."},
        {"abcdefghij", INT_MIN, "..."},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        Abbreviate(text, c.maxLength);
        EXPECT_EQ(text, c.expected) << c.text << " max " << c.maxLength;
        // The length equals the maximum only where the ellipsis fits and the text was longer both
        // than 5 characters and than the maximum. The other rows leave the text as it was or give
        // "...".
        if (c.maxLength >= 3 && c.text.size() > 5 && static_cast<int>(c.text.size()) > c.maxLength) {
            EXPECT_EQ(static_cast<int>(text.size()), c.maxLength);
        }
    }
}

TEST(TitleCase, MinorWordsInTheirOrder)
{
    const std::vector<std::string> expected = {"of",   "to", "the", "in", "on",   "and", "for",
                                               "with", "a",  "an",  "by", "from", "C.E", "C.E."};
    EXPECT_EQ(TitleCaseMinorWords(), expected);
    // Equal addresses show that the list is one object kept between calls, not built anew.
    EXPECT_EQ(&TitleCaseMinorWords(), &TitleCaseMinorWords());
}

TEST(TitleCase, CapitalisesWords)
{
    // Capitals stay in fully capital words such as "IBM" and after a small letter as in
    // "McDonald". Mixed forms such as "hELLO" and "HELLo" become "Hello". Hyphens separate words,
    // and words after the first are capitalised unless they are minor words.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"war and peace", "War and Peace"},
        {"a tale of two cities", "A Tale of Two Cities"},
        {"the war of the worlds", "The War of The Worlds"}, // the word after a skipped one is not looked up
        {"HELLO world", "HELLO World"},
        {"hELLO", "Hello"},
        {"what it is for", "What It Is for"}, // a minor word at the end stops the work
        {"1st place", "1st Place"},
        {"2nd", "2nd"},
        {"state-of-the-art", "State-Of-The-Art"},
        {"john's", "John's"},
        {"john's book", "John's Book"},
        {"o'neil", "O'Neil"},
        {"mcdonald", "Mcdonald"},
        {"McDonald", "McDonald"},
        {"MacLean", "MacLean"},
        {"McDONALD", "McDONALD"},
        {"USA today", "USA Today"},
        {"HELLo", "Hello"},
        {"IBM", "IBM"},
        {"", ""},
        {"a", "A"},
        {"of mice and men", "Of Mice and Men"}, // the first word is never looked up
        {"gone with the wind", "Gone with The Wind"},
        {"jack and", "Jack and"},
        {"jack and  jill", "Jack and  Jill"}, // a second blank after the skip is a separator
        {"And then", "And Then"},
        {"go And see", "Go And See"}, // minor words match case-sensitively
        {"year 2000 ad", "Year 2000 Ad"},
        {"tab\tseparated", "Tab\tSeparated"},
        {"\xE9t\xE9 caf\xE9", "\xE9t\xE9 Caf\xE9"}, // bytes from 0x80 up never change
        {"x.y.Z", "X.y.Z"},                         // a capital after a small letter is kept
        {"Mc-Donald", "Mc-Donald"},
        {"aB.cd", "Ab.cd"},
        {"AB.CD", "AB.cd"}, // a non-letter ends the capitals that are kept
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        // TitleCase returns a reference to its argument, and TitleCaseCopy must give the same
        // result from an untouched copy.
        EXPECT_EQ(&TitleCase(text), &text);
        EXPECT_EQ(text, c.second) << "'" << c.first << "'";
        EXPECT_EQ(TitleCaseCopy(c.first), c.second) << "'" << c.first << "'";
    }
}

TEST(TitleCase, ApostropheNearTheEndOfTheText)
{
    // A letter after an apostrophe is capitalised only when the next character is also a letter.
    // So "o'n" stays, "o'ne" becomes "O'Ne", and the s of "john's" and "it's" stays small.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"'", "'"},           {"o'", "O'"},         {"o'n", "O'n"},
        {"o'ne", "O'Ne"},     {"jones'", "Jones'"}, {"JONES'S", "JONES'S"},
        {"it's a", "It's a"}, {"''", "''"},         {"a ' b", "A ' B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleCaseCopy(c.first), c.second) << "'" << c.first << "'";
}

TEST(StripTags, RemovesRunsFromOpeningToClosingBracket)
{
    // A run starts at a '<' and ends at the first '>' after it, or at the end of the text when
    // none comes. A '>' with no '<' before it stays, so "<<x>y>" loses "<<x>" and keeps "y>".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<b>bold</b> text", "bold text"},
        {"a > b", "a > b"},
        {"a <b", "a "},
        {"<<x>y>", "y>"},
        {"<>", ""},
        {"", ""},
        {"no tags", "no tags"},
        {"1 < 2 and 3 > 2", "1  2"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        StripTags(text);
        EXPECT_EQ(text, c.second) << "'" << c.first << "'";
    }
}

struct TokenizeCase
{
    std::string text;
    std::string delimiters;
    std::vector<std::string> tokens;
};

TEST(Tokenize, AppendsNonEmptyPartsBetweenDelimiters)
{
    // Runs of delimiters give no empty tokens, and with no delimiters at all the whole text is one
    // token.
    const std::vector<TokenizeCase> cases = {
        {"a,b,,c", ",", {"a", "b", "c"}},
        {",,a;b,;", ",;", {"a", "b"}},
        {"one two  three", " ", {"one", "two", "three"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"abc", "", {"abc"}},
        {"abc", ",", {"abc"}},
        {std::string("a,b\0,c", 6), ",", {"a", "b"}}, // the text ends at a NUL
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens;
        Tokenize(c.text, tokens, c.delimiters);
        EXPECT_EQ(tokens, c.tokens) << "'" << c.text << "'";
    }
}

TEST(Tokenize, AppendsAfterWhatIsThere)
{
    // The vector is not cleared first, so the new tokens go after "kept".
    std::vector<std::string> tokens = {"kept"};
    Tokenize("x y", tokens, " ");
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "x", "y"}));
}

} // namespace
