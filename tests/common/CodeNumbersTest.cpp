/*
 * Tests the conversions between a long form and a short form. The long form is 11 digits followed
 * by two check digits, the tens and units of their digit sum. The short form is "$" with eight
 * base-36 characters. Also tests ClassifyCode, which sorts text by its form and converts a short
 * form in place; ToBase and FromBase, which work in any alphabet and give "ERROR" for an alphabet
 * that cannot work; and InsertSpaceEvery on both std::string and CString.
 */
#include "common/CodeNumbers.h"

#include "platform/framework/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CodeNumbers, Base36AlphabetHoldsTheDigitValues)
{
    EXPECT_EQ(std::string(Base36Alphabet), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(CodeNumbers, CodeToNumberWritesTheLongForm)
{
    // "$0000000a" is 10, padded to "00000000010"; its digit sum of 1 adds "01". "$ZZZZZZZZ" is
    // 36^8 - 1 = 2821109907455, already 13 digits, and its digit sum of 53 adds "53".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"$00000001", "0000000000101"},   {"$00000000", "0000000000000"},
        {"$ZZZZZZZZ", "282110990745553"}, // more than the 11-digit pad
        {"$zzzzzzzz", "282110990745553"}, // small letters count as capitals
        {"$0000000a", "0000000001001"},   {"$19XTF1TR", "9999999999999"},
        {"00000001", "0000000000101"}, // the "$" is optional
        {"$", "0000000000000"},           {"", "0000000000000"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        CodeToNumber(text);
        EXPECT_EQ(text, c.second) << c.first;
    }
}

TEST(CodeNumbers, NumberToCodeWritesTheShortForm)
{
    // "123" is 3 * 36 + 15, written "3F" and padded with "0" to eight characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0000000000101", "$00000001"},
        {"0000000000199", "$00000001"}, // the check digits are not verified
        {"00000000001", "$00000001"},
        {"99999999999", "$19XTF1TR"},
        {"12345678901", "$05O6AQT1"},
        {"1234567890123456", "$05O6AQT1"}, // only the first 11 characters count
        {"123", "$0000003F"},              // fewer than 11 digits: what is there
        {"", "$00000000"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        // NumberToCode returns a reference to the same string it rewrote.
        EXPECT_EQ(&NumberToCode(text), &text);
        EXPECT_EQ(text, c.second) << c.first;
    }
}

TEST(CodeNumbers, LongFormSurvivesTheShortForm)
{
    for (const std::string number : {"00000000000", "00000000001", "12345678901", "99999999999", "31415926535"}) {
        std::string text = number + "77"; // stale check digits are recomputed
        NumberToCode(text);
        ASSERT_EQ(text.size(), 9u);
        CodeToNumber(text);
        std::string expected = number;
        int sum = 0;
        for (const char ch : number)
            sum += ch - '0';
        // For example, 31415926535 has a digit sum of 44, so its check digits are "44".
        expected += static_cast<char>('0' + sum / 10 % 10);
        expected += static_cast<char>('0' + sum % 10);
        EXPECT_EQ(text, expected);
    }
}

struct ClassifyCase
{
    std::string text;
    int kind;
    std::string after;
};

TEST(CodeNumbers, ClassifyCodeSortsByTheFormOfTheCode)
{
    // Kinds as the cases show: 1 for eleven digits (blanks are allowed), 2 for thirteen digits or
    // a short form, and 5 for "1234", "1" and "12-34". Kind 4 covers some letters directly
    // followed by a digit: "A123" stays 0 while "C123" is 4. Everything else, including "12345"
    // and "123456789012", gives 0, and only a short form changes the text.
    const std::vector<ClassifyCase> cases = {
        {"12345678901", 1, "12345678901"},
        {"1234567890123", 2, "1234567890123"},
        {"1234", 5, "1234"},
        {"1", 5, "1"},
        {"12345", 0, "12345"},
        {"123456789012", 0, "123456789012"},
        {"C123", 4, "C123"},
        {"w5", 4, "w5"},
        {"p1", 4, "p1"},
        {"123V4", 4, "123V4"},
        {"A123", 0, "A123"},
        {"C12X", 0, "C12X"}, // two letters
        {"12C", 0, "12C"},   // the letter is not followed by a digit
        {"C 1", 0, "C 1"},   // nor directly
        {"C1.", 0, "C1."},   // another character
        {"12-34", 5, "12-34"},
        {"123 456 789 01", 1, "123 456 789 01"}, // blanks stay in the text
        {"", 0, ""},
        {"ABC", 0, "ABC"},
        {"--", 0, "--"},
        {"1.5", 0, "1.5"},
        {"$00000001", 2, "0000000000101"}, // converted in place
        {"$0000000a", 2, "0000000001001"},
        {"$ABCDEFG", 0, "$ABCDEFG"},     // 7 characters: no short form
        {"$123456789", 0, "$123456789"}, // 9 digits
        {"1$2", 0, "1$2"},               // a "$" elsewhere is another character
        {"\xA3"
         "12",
         0,
         "\xA3"
         "12"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ClassifyCode(text), c.kind) << "'" << c.text << "'";
        EXPECT_EQ(text, c.after) << "'" << c.text << "'";
    }
}

struct BaseCase
{
    std::string text;
    std::string alphabet;
    int minLength;
    std::string expected;
};

TEST(CodeNumbers, ToBaseWritesInTheAlphabetsBase)
{
    const std::string hex = "0123456789ABCDEF";
    // The value is read as an unsigned 32-bit number and zero writes no digits. The result is
    // padded with the alphabet's first character up to minLength. For example, 10 in "ab" is
    // "baba", and padding it to 6 gives "aababa".
    const std::vector<BaseCase> cases = {
        {"255", hex, 4, "00FF"},
        {"255", hex, 0, "FF"},
        {"255", hex, 1, "FF"},
        {"0", hex, 0, ""},
        {"0", hex, 3, "000"},
        {"", hex, 2, "00"},
        {"10", "01", 0, "1010"},
        {"10", "ab", 6, "aababa"},
        {"35", Base36Alphabet, 2, "0Z"},
        {"4294967295", hex, 0, "FFFFFFFF"},
        {"4294967296", hex, 0, ""}, // unsigned 32-bit: wraps to 0
        {"255", hex, -3, "FF"},
        // One digit cannot write a number and none cannot divide.
        {"255", "", 4, "ERROR"},
        {"255", "X", 4, "ERROR"},
        {"0", "X", 0, "ERROR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToBase(c.text, c.alphabet, c.minLength), c.expected) << c.text << " in '" << c.alphabet << "'";
}

TEST(CodeNumbers, FromBaseReadsTheAlphabetsBase)
{
    const std::string hex = "0123456789ABCDEF";
    // A character that is not in the alphabet gives "ERROR", and case matters. The value is
    // written in decimal and padded with "0". Zero gives an empty string: every "X" in a
    // one-character alphabet is a zero digit.
    const std::vector<BaseCase> cases = {
        {"FF", hex, 0, "255"},
        {"FF", hex, 5, "00255"},
        {"00FF", hex, 0, "255"},
        {"0", hex, 0, ""},
        {"0", hex, 2, "00"},
        {"", hex, 0, ""},
        {"FG", hex, 0, "ERROR"},
        {"ff", hex, 0, "ERROR"}, // case matters
        {"1010", "01", 0, "10"},
        {"FFFFFFFF", hex, 0, "4294967295"},
        {"100000000", hex, 0, ""}, // unsigned 32-bit: wraps to 0
        {"Z", Base36Alphabet, 0, "35"},
        {"XXX", "X", 0, ""},
        {"a", "", 0, "ERROR"},
        {"", "", 3, "000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FromBase(c.text, c.alphabet, c.minLength), c.expected) << c.text << " in '" << c.alphabet << "'";
}

TEST(CodeNumbers, ToBaseAndFromBaseAreInverse)
{
    // The alphabet has 29 characters, so 28 is its largest single digit and 29 its first two-digit
    // number.
    const std::string alphabet = "23456789BCDFGHJKLMNPQRSTVWXYZ";
    for (const std::string number : {"1", "28", "29", "1000000", "4294967295"})
        EXPECT_EQ(FromBase(ToBase(number, alphabet, 0), alphabet, 0), number);
}

struct SpacingCase
{
    std::string text;
    int groupSize;
    std::string expected;
};

TEST(CodeNumbers, InsertSpaceEveryGroupsTheText)
{
    // A space goes after each full group, but not at the end of the text. "0000000000101" has 13
    // characters, so three spaces make 16.
    const std::vector<SpacingCase> cases = {
        {"ABCDEFGH", 4, "ABCD EFGH"},
        {"ABCDEFG", 3, "ABC DEF G"},
        {"ABC", 3, "ABC"},
        {"AB", 3, "AB"},
        {"", 2, ""},
        {"ABCD", 1, "A B C D"},
        {"0000000000101", 4, "0000 0000 0010 1"},
        // A group size below 1 would never end: the text stays as it is.
        {"ABCD", 0, "ABCD"},
        {"ABCD", -2, "ABCD"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        InsertSpaceEvery(text, c.groupSize);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.groupSize;

        CString framework(c.text);
        // The CString overload also returns the new length.
        EXPECT_EQ(InsertSpaceEvery(framework, c.groupSize), static_cast<int>(c.expected.size()));
        EXPECT_EQ(framework, c.expected.c_str());
    }
}

} // namespace
