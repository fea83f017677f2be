/*
 * Pins down how Money, an int count of pence, and the Round and FormatNumber helpers behave.
 * Conversions from pounds round half up on the value times a power of ten, so the binary form of a
 * double decides cases like 1.005. Amounts outside the int range clamp and NaN becomes zero, while
 * integer arithmetic wraps. Store and Load move four little-endian bytes through a CArchive and
 * throw when the archive faces the wrong way or runs short.
 */
#include "common/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <vector>

namespace {

struct RoundCase
{
    double value;
    unsigned places;
    double expected;
};

TEST(Round, HalfUpOnTheBinaryDouble)
{
    // 2.675 times 100 rounds to exactly 267.5 in double arithmetic, and 267.5 plus 0.5 floors to
    // 268, giving 2.68. 1.005 times 100 stays just under 100.5, so it rounds down. Half up here
    // means toward plus infinity: -2.5 plus 0.5 floors to -2.
    const RoundCase cases[] = {
        {2.5, 0, 3.0},     {-2.5, 0, -2.0},     {0.125, 2, 0.13},    {1.005, 2, 1.0}, {2.675, 2, 2.68},
        {2.453, 4, 2.453}, {7.0, 0, 7.0},       {-7.0, 0, -7.0},     {0.0, 3, 0.0},   {1.25, 1, 1.3},
        {-1.25, 1, -1.2},  {123.456, 0, 123.0}, {1234.5, 0, 1235.0}, {-0.4, 0, 0.0},  {0.5, 0, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value, c.places), c.expected) << c.value << " to " << c.places;
    }
}

TEST(Round, ManyPlacesStaysExactAndNeverHangs)
{
    // Round must match floor(v times ten to the places, plus 0.5) over ten to the places, even at
    // 22 places. For 4000000000 places the power is infinite, so the next check gets infinity over
    // infinity, which is NaN.
    EXPECT_EQ(Round(0.1, 22), std::floor(0.1 * 1e22 + 0.5) / 1e22);
    // Ten to the places overflows long before the count ends.
    EXPECT_TRUE(std::isnan(Round(1.0, 4000000000u)));
}

struct PenceCase
{
    double pounds;
    int pence;
};

TEST(Money, FromPoundsRoundsHalfUpToWholePence)
{
    // 0.285 pounds is just under 28.5 pence in binary and gives 28. -0.025 pounds is -2.5 pence,
    // which rounds up to -2. 21474836.47 pounds is the largest amount that fits.
    const PenceCase cases[] = {
        {1.005, 100},  {2.675, 268}, {1.015, 101},    {0.285, 28},
        {19.99, 1999}, {-0.015, -1}, {-0.025, -2},    {21474836.47, 2147483647},
        {0.125, 13},   {0.0, 0},     {-19.99, -1999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money(c.pounds).GetPence(), c.pence) << c.pounds;
}

TEST(Money, AmountsBeyondThePenceRangeSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 21474836.48 pounds is one penny past INT_MAX and clamps to it. NaN has no side to clamp to,
    // so it gives 0.
    const PenceCase cases[] = {
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {inf, 2147483647},
        {-inf, -2147483647 - 1},
        {std::nan(""), 0},
        {21474836.48, 2147483647},
        {-21474836.48, -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money(c.pounds).GetPence(), c.pence) << c.pounds;
    // 100 pence over zero is plus infinity, so it clamps high; 0 over 0 is NaN, so it gives 0.
    EXPECT_EQ((Money(100) / 0.0).GetPence(), 2147483647);
    EXPECT_EQ((Money(-100) / 0.0).GetPence(), -2147483647 - 1);
    EXPECT_EQ((Money(0) / 0.0).GetPence(), 0);
}

TEST(Money, FromTextIgnoresTheParserVerdict)
{
    const struct
    {
        const char* text;
        int pence;
    } cases[] = {
        {"", 0}, {"(1.50)", -150}, {"12.345", 1235}, {"3.5 GBP", 350}, {"abc", 0}, {"19.99", 1999}, {"1e", 100},
    };
    // The pence are whatever the parse leaves, even when the parse reports failure. So abc gives
    // 0, 1e gives the 1 before the bare exponent, and 12.345 rounds to 1235.
    for (const auto& c : cases) {
        EXPECT_EQ(Money(std::string(c.text)).GetPence(), c.pence) << c.text;
        EXPECT_EQ(Money(CString(c.text)).GetPence(), c.pence) << c.text;
        EXPECT_EQ(Money(c.text).GetPence(), c.pence) << c.text;
    }
}

TEST(Money, ArithmeticWithIntegersIsExact)
{
    EXPECT_EQ((Money(250) * 4).GetPence(), 1000);
    EXPECT_EQ((Money(250) + Money(-300)).GetPence(), -50);
    EXPECT_EQ((Money(250) - Money(300)).GetPence(), -50);
    EXPECT_EQ((-Money(250)).GetPence(), -250);
    Money m(10);
    m += Money(5);
    EXPECT_EQ(m.GetPence(), 15);
    m -= Money(20);
    EXPECT_EQ(m.GetPence(), -5);
}

TEST(Money, IntegerOverflowWrapsAsTwosComplement)
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    EXPECT_EQ((Money(max) + Money(1)).GetPence(), min);
    EXPECT_EQ((Money(min) - Money(1)).GetPence(), max);
    EXPECT_EQ((-Money(min)).GetPence(), min);
    // Twice INT_MAX is 0xFFFFFFFE as a 32-bit two's complement value, which is -2; negating
    // INT_MIN gives INT_MIN back.
    EXPECT_EQ((Money(max) * 2).GetPence(), -2);
    Money m(max);
    m += Money(max);
    EXPECT_EQ(m.GetPence(), -2);
}

TEST(Money, ArithmeticWithDoublesRoundsHalfUp)
{
    const struct
    {
        int pence;
        double factor;
        int times;
        int divided;
    } cases[] = {
        {5, 0.5, 3, 10},     {-5, 0.5, -2, -10},     {1234, 0.175, 216, 7051},
        {100, 3.0, 300, 33}, {-100, 3.0, -300, -33}, {0, 2.5, 0, 0},
    };
    // 1234 pence times 0.175 is 215.95, which rounds to 216. 1234 over 0.175 is 7051.43, which
    // rounds down to 7051. -5 times 0.5 is -2.5, which half up takes to -2.
    for (const auto& c : cases) {
        EXPECT_EQ((Money(c.pence) * c.factor).GetPence(), c.times) << c.pence << " x " << c.factor;
        EXPECT_EQ((Money(c.pence) / c.factor).GetPence(), c.divided) << c.pence << " / " << c.factor;
        Money m(c.pence);
        m *= c.factor;
        EXPECT_EQ(m.GetPence(), c.times);
    }
}

TEST(Money, ComparisonsWithPoundsDropTheFractionOfAPenny)
{
    // 0.125 pounds is 12.5 pence, cut to 12, so Money(12) is neither greater nor different. -0.125
    // is cut toward zero to -12, and -0.004 to 0.
    EXPECT_FALSE(Money(12) > 0.125);
    EXPECT_TRUE(Money(13) > 0.125);
    EXPECT_FALSE(Money(12) != 0.125);
    EXPECT_TRUE(Money(13) != 0.125);
    EXPECT_FALSE(Money(50) != 0.5);
    EXPECT_FALSE(Money(0) > -0.004);
    EXPECT_FALSE(Money(-12) != -0.125);
    EXPECT_TRUE(Money(-11) > -0.125);
}

TEST(Money, ComparisonsWithMoney)
{
    EXPECT_TRUE(Money(5) == Money(5));
    EXPECT_FALSE(Money(5) != Money(5));
    EXPECT_TRUE(Money(5) != Money(-5));
    EXPECT_TRUE(Money(5) > Money(-5));
    EXPECT_FALSE(Money(-5) > Money(5));
    EXPECT_EQ(Money(), Money(0));
}

TEST(Money, PoundsAndText)
{
    EXPECT_EQ(Money(1234).GetPounds(), 12.34);
    EXPECT_EQ(Money(-5).GetPounds(), -0.05);
    const struct
    {
        int pence;
        const char* plain;
        const char* parenthesised;
    } cases[] = {
        {0, "0.00", "0.00"},
        {5, "0.05", "0.05"},
        {123456, "1234.56", "1234.56"},
        {2147483647, "21474836.47", "21474836.47"},
        {-5, "-0.05", "(0.05)"},
        {-123456, "-1234.56", "(1234.56)"},
        {-2147483647 - 1, "-21474836.48", "(21474836.48)"},
    };
    // INT_MIN pence still prints its full size, 21474836.48, in both forms. Parentheses take the
    // place of the minus sign only when they are asked for.
    for (const auto& c : cases) {
        EXPECT_EQ(Money(c.pence).ToString(false), c.plain);
        EXPECT_EQ(Money(c.pence).ToString(true), c.parenthesised);
    }
}

TEST(FormatNumber, WidthPrecisionParenthesesAndFill)
{
    const struct
    {
        double value;
        long long width;
        long long precision;
        bool parentheses;
        char fill;
        const char* expected;
    } cases[] = {
        {-3.5, 6, 1, true, '0', "(00003.5)"},
        {3.5, 6, 1, false, '0', "0003.5"},
        {-3.5, 6, 1, false, '0', "00-3.5"},
        {-3.5, 0, 2, true, '0', "(3.50)"},
        {0.0, 0, 2, true, '0', "0.00"},
        {12.4, 0, 0, false, '0', "12"},
        {1234567.891, 0, 2, false, '0', "1234567.89"},
        {2.5, 8, 2, false, '*', "****2.50"},
        {2.5, 2, 2, false, '0', "2.50"},
        {-0.0, 0, 1, true, '0', "-0.0"},
    };
    // The fill pads on the left up to the width, and a negative number without parentheses is
    // padded in front of its minus sign, as in 00-3.5. A width smaller than the text never cuts
    // it. Negative zero is not below zero, so it gets no parentheses and keeps its printed minus.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, c.precision, c.parentheses, c.fill), c.expected) << c.value;
    }
}

TEST(Money, StoreAndLoadRoundTripInFourLittleEndianBytes)
{
    CArchive out;
    for (int pence : {0, 1250, -5, 2147483647, -2147483647 - 1})
        Money(pence).Store(out);
    ASSERT_EQ(out.Bytes().size(), 20u);
    // Bytes 4 to 11 hold the second and third values. 1250 is 0x04E2, low byte first, and -5 is
    // 0xFFFFFFFB.
    EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes().begin() + 4, out.Bytes().begin() + 12),
              (std::vector<std::uint8_t>{0xE2, 0x04, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}));

    CArchive in(CArchive::load, out.Bytes());
    for (int pence : {0, 1250, -5, 2147483647, -2147483647 - 1}) {
        Money m(99);
        m.Load(in);
        EXPECT_EQ(m.GetPence(), pence);
    }
}

TEST(Money, ArchiveOfTheWrongDirectionThrows)
{
    CArchive loading(CArchive::load, {1, 2, 3, 4});
    CArchive storing;
    Money m(7);
    try {
        m.Store(loading);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    try {
        m.Load(storing);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CArchive shortData(CArchive::load, {1, 2});
    try {
        m.Load(shortData);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // None of the three failed calls changed the pence.
    EXPECT_EQ(m.GetPence(), 7);
}

TEST(Money, UsableThroughArchivable)
{
    Money m(42);
    const Archivable& base = m;
    CArchive out;
    base.Store(out);
    // Calling Store through the Archivable base writes Money's four bytes.
    EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{42, 0, 0, 0}));
}

} // namespace

// Passed and returned by value everywhere: the virtual-table pointer and the pence.
static_assert(sizeof(Money) <= 2 * sizeof(void*), "Money stays two machine words");

namespace {

TEST(FormatNumber, IgnoresTheGlobalLocale)
{
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The global locale becomes the classic one with a comma decimal point and dot groups of
    // three. ToString must still give a dot and no grouping.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const std::string text = Money(123456789).ToString(true);
    std::locale::global(saved);
    EXPECT_EQ(text, "1234567.89");
}

} // namespace
