#include "common/DigitSumCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AppendCase
{
    std::string text;
    int digits;
    std::string expected;
};

TEST(DigitSumCheck, AppendsTheLastDigitsOfTheSum)
{
    const std::vector<AppendCase> cases = {
        {"99999999999999", 2, "9999999999999926"}, // sum 126
        {"5", 2, "505"},
        {"00000000001", 2, "0000000000101"},
        {"12", 1, "123"},
        {"12", 4, "120003"},
        {"", 2, "00"},
        {"A", 2, "A17"}, // a letter adds its code minus 48
        {"\xA3", 3,
         "\xA3"
         "115"}, // bytes count by their code in the code page
        {"12", 0, "12"},
        {"12", -1, "12"},
        {" ", 2, " 16"}, // a negative sum keeps its sign when there is room
        {" ", 3, " -16"},
        {" ", 4, " 0-16"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        AppendDigitSumCheck(text, c.digits);
        EXPECT_EQ(text, c.expected) << "'" << c.text << "' n " << c.digits;
    }
}

struct VerifyCase
{
    std::string text;
    int digits;
    bool valid;
};

TEST(DigitSumCheck, VerifiesTheSumModulo100)
{
    const std::vector<VerifyCase> cases = {
        {"9999999999999926", 2, true},
        {"9999999999999927", 2, false},
        {"505", 2, true},
        {"123", 1, true},
        {"99999999999999026", 3, true},  // modulo 100 whatever the count
        {"99999999999999126", 3, false}, // 126 is not below 100
        {"05", 2, false},                // nothing before the check
        {"5", 2, false},
        {"", 0, false},
        {"12", -1, false},
        {"1", 0, false},    // an empty check is not a number
        {"12ab", 2, false}, // neither is a check of letters
        {"3 3", 2, true},   // the extraction skips leading blanks
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerifyDigitSum(c.text, c.digits), c.valid) << "'" << c.text << "' n " << c.digits;
}

TEST(DigitSumCheck, AppendedCheckOfTwoDigitsVerifies)
{
    for (const std::string text : {"0", "12345678901", "99999999999", "ABC", "2821109907455"}) {
        std::string checked = text;
        AppendDigitSumCheck(checked, 2);
        EXPECT_TRUE(VerifyDigitSum(checked, 2)) << checked;
    }
}

} // namespace
