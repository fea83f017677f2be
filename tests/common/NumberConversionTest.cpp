/*
 * Tabulates how the text-to-number parsers and the formatters behave. StringToDouble, StringToInt
 * and StringToUInt read the longest number at the start of the text and take a negative form in
 * parentheses. On failure they leave the target as it was, or negated when the parentheses are
 * empty. WholeTextToDouble needs the whole text to be a number. Cases go through both the
 * std::string and the CString overloads, and no result may depend on the process's C or C++
 * locale.
 */
#include "common/NumberConversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <string>

namespace {

// The value every parse starts from, so that "unchanged" is visible.
constexpr double kOldDouble = 77.25;
constexpr std::int32_t kOldInt = 77;
constexpr std::uint32_t kOldUInt = 77;

struct DoubleCase
{
    const char* text;
    bool ok;
    double value;
};

TEST(StringToDouble, Table)
{
    // Empty text succeeds with 0; blank text fails. A number is negated only when its closing
    // parenthesis follows: (12.50 stays 12.5, while (12)34 stops at the parenthesis. Leading white
    // space is skipped before digits but not before a parenthesis.
    const DoubleCase cases[] = {
        {"", true, 0.0},
        {"   ", false, kOldDouble},
        {"12.5", true, 12.5},
        {"(12.50)", true, -12.5},
        {"(12.50", true, 12.5},
        {"(12)34", true, -12.0},
        {"()", false, -kOldDouble},
        {"(abc)", false, -kOldDouble},
        {"12abc", true, 12.0},
        {"abc", false, kOldDouble},
        {" 7", true, 7.0},
        {" (7)", false, kOldDouble},
        {"3e2", true, 300.0},
        {"1e", true, 1.0},
        {"1e+", true, 1.0},
        {"2.5E-1x", true, 0.25},
        {"-.5", true, -0.5},
        {"+4.", true, 4.0},
        {".", false, kOldDouble},
        {"-", false, kOldDouble},
        {"1e999", false, kOldDouble},
        {"-1e999", false, kOldDouble},
        {"1e-400", true, 0.0},
        {"-1e-400", true, -0.0},
        {"(1e-400)", true, -0.0},
        {"0.000001e-320", true, 0.0},
        {"2e-324", true, 0.0},
        {"1e-99999999999999999999", true, 0.0},
        {"1e-310", true, 1e-310},
        {"0.0001e312", true, 1e308},
        {"1000000e303", false, kOldDouble},
        {"0.00001e314", false, kOldDouble},
        {"inf", false, kOldDouble},
        {"nan", false, kOldDouble},
        {"0x10", true, 0.0},
        {"\t\n 2.453", true, 2.453},
        {"1,5", true, 1.0},
        {"19.99", true, 19.99},
    };
    // An underflow succeeds and keeps its sign, so -1e-400 gives -0.0. Overflow past the double
    // range, inf and nan fail. 0.0001e312 is accepted because its value, 1e308, fits. 0x10 reads
    // only its 0, and 1,5 only its 1.
    for (const auto& c : cases) {
        double v = kOldDouble;
        EXPECT_EQ(StringToDouble(std::string(c.text), v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        double w = kOldDouble;
        EXPECT_EQ(StringToDouble(CString(c.text), w), c.ok);
        EXPECT_EQ(w, c.value);
    }
}

TEST(NumberConversion, IgnoresTheProcessLocale)
{
    // A window toolkit may switch the C locale to one with a decimal comma,
    // and a library may change the global C++ locale.
    const char* const names[] = {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "fr_FR"};
    // Any of these locale names may be missing on the system. The loop stops at the first one
    // setlocale accepts; if none is accepted, the C locale stays as it was.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name))
            break;
    }
    struct Comma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // On top of the C locale change, the global C++ locale gets a comma decimal point and dot
    // groups of three.
    const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new Comma));

    double v = 0;
    const bool ok = StringToDouble("2.453", v);
    const std::string general = FormatDouble(1234.5678, 6);
    const std::string padded = UIntToString(1234567, 9);
    const std::string negative = IntToString(-1234567, 0);
    const std::string formatted = FormatUInt(1234567).str();

    // Every call under test ran while both locales were changed; both are put back before the
    // first check.
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, 2.453);
    EXPECT_EQ(general, "1234.57");
    EXPECT_EQ(padded, "001234567");
    EXPECT_EQ(negative, "-1234567");
    EXPECT_EQ(formatted, "1234567");
}

struct IntCase
{
    const char* text;
    bool ok;
    std::int32_t value;
};

// The whole text or nothing: the parsers' longest prefix is not enough.
TEST(WholeTextToDouble, Table)
{
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"12.5", true, 12.5},
        {" 12.5\t", true, 12.5},
        {"-3", true, -3},
        {"+3", true, 3},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e3", true, 1000},
        {"1E-2", true, 0.01},
        {"(1.50)", true, -1.5},
        {"007", true, 7},
        {"12.5x", false, 0},
        {"1,234", false, 0},
        {"49,99", false, 0},
        {"v2.453", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"(1.5", false, 0},
        {"1.5)", false, 0},
        {"()", false, 0},
        {"1e999", false, 0},
        {"0x10", false, 0},
        {"TRUE", false, 0},
        {"1 2", false, 0},
        {"\xA3"
         "5",
         false, 0},
        {"1e-400", true, 0},
    };
    // The value is written only on success, so every failing case must leave -99. Spaces around
    // the number are allowed. A trailing x, a comma, an exponent with no digits, an unclosed
    // parenthesis and 0x10 all fail.
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(WholeTextToDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

TEST(StringToInt, Table)
{
    // The parser stops at the first non-digit, so 12.7 gives 12 and 3e2 gives 3. Values outside
    // the 32-bit range fail and leave the old value, and so does a space between the sign and the
    // digits.
    const IntCase cases[] = {
        {"", true, 0},
        {"  ", false, kOldInt},
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {"12.7", true, 12},
        {"3e2", true, 3},
        {"(12)", true, -12},
        {"(12", true, 12},
        {"()", false, -kOldInt},
        {"abc", false, kOldInt},
        {" 7", true, 7},
        {" (7)", false, kOldInt},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, kOldInt},
        {"-2147483649", false, kOldInt},
        {"99999999999999999999", false, kOldInt},
        {"(-2147483648)", true, -2147483647 - 1},
        {"- 5", false, kOldInt},
    };
    for (const auto& c : cases) {
        std::int32_t v = kOldInt;
        EXPECT_EQ(StringToInt(std::string(c.text), v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        std::int32_t w = kOldInt;
        EXPECT_EQ(StringToInt(c.text, w), c.ok);
        EXPECT_EQ(w, c.value);
    }
}

TEST(StringToInt, FailedParenthesisedFormNegatesTheLowestValueWithoutOverflow)
{
    // Negating INT_MIN has no int result, so the empty parentheses leave INT_MIN as it was.
    std::int32_t v = -2147483647 - 1;
    EXPECT_FALSE(StringToInt("()", v));
    EXPECT_EQ(v, -2147483647 - 1);
}

struct UIntCase
{
    const char* text;
    bool ok;
    std::uint32_t value;
};

TEST(StringToUInt, Table)
{
    // A minus sign wraps modulo 2 to the 32: -5 and (5) both give 4294967291, and (-5) is negated
    // twice to give 5. The failing () negates the old 77 the same way.
    const UIntCase cases[] = {
        {"", true, 0u},
        {" ", false, kOldUInt},
        {"2147483648", true, 2147483648u},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, kOldUInt},
        {"-5", true, 4294967291u},
        {"(5)", true, 4294967291u},
        {"(-5)", true, 5u},
        {"()", false, 0u - kOldUInt},
        {"7x", true, 7u},
        {"x7", false, kOldUInt},
    };
    for (const auto& c : cases) {
        std::uint32_t v = kOldUInt;
        EXPECT_EQ(StringToUInt(std::string(c.text), v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        std::uint32_t w = kOldUInt;
        EXPECT_EQ(StringToUInt(CString(c.text), w), c.ok);
        EXPECT_EQ(w, c.value);
    }
}

TEST(Formatters, DigitsWidthAndFill)
{
    EXPECT_EQ(FormatUInt(0), "0");
    EXPECT_EQ(FormatUInt(4294967295u), "4294967295");
    EXPECT_EQ(UIntToString(42, 0), "42");
    EXPECT_EQ(UIntToString(42, 5), "00042");
    // The width only pads; a longer number is never cut.
    EXPECT_EQ(UIntToString(123456, 3), "123456");
    EXPECT_EQ(UIntToString(4294967295u), "4294967295");
    // The zero fill goes in front of the minus sign, which makes 0-5.
    EXPECT_EQ(IntToString(-5, 3), "0-5");
    EXPECT_EQ(IntToString(-5, 0), "-5");
    EXPECT_EQ(IntToString(-2147483647 - 1, 0), "-2147483648");
    EXPECT_EQ(FormatUnsigned(42, 5, 3, true, ' '), "   42");
    EXPECT_EQ(FormatUnsigned(42, 0, 3, true, '*'), "42");
    EXPECT_EQ(FormatDouble(1234.5678, 6), "1234.57");
    EXPECT_EQ(FormatDouble(2.5, 3), "2.5");
    // Six significant digits, as with printf's %g: 1234567 switches to exponent form and 2.5 gets
    // no trailing zeros.
    EXPECT_EQ(FormatDouble(1234567.0, 6), "1.23457e+06");
}

} // namespace
