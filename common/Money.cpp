/*
 * Rounds doubles half up, formats numbers in the classic locale and does Money's arithmetic in
 * pence. Integer operations go through unsigned 32-bit values, so overflow wraps instead of being
 * undefined. Operations with a double go through ToPence, which rounds, saturates and turns NaN
 * into 0.
 */
#include "common/Money.h"

#include <cmath>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>

#include "common/NumberConversion.h"

namespace {

std::int32_t Wrap(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}
std::uint32_t Bits(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

// Keeps a 64-bit width or precision within int range before it is cast to int; 5000000000 becomes
// 2147483647.
std::streamsize ClampCount(std::int64_t n)
{
    constexpr std::int64_t limit = std::numeric_limits<int>::max();
    return static_cast<std::streamsize>(n > limit ? limit : (n < -limit ? -limit : n));
}

} // namespace

double Round(double value, unsigned places)
{
    double p = 1.0;
    for (unsigned i = 0; i < places; ++i) {
        p *= 10.0;
        if (std::isinf(p))
            break; // further steps would leave it infinite
    }
    // Round(2.675, 2): p is 100, t rounds in double to exactly 267.5, u is 268, and the result is
    // 2.68.
    const double t = value * p;
    const double u = t + 0.5;
    return std::floor(u) / p;
}

std::string FormatNumber(double value, std::int64_t width, std::int64_t precision, bool parenthesesForNegative,
                         char fill)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // With -3.5, width 6, precision 2 and fill '0', the magnitude is padded to 7 characters,
    // giving "(0003.50)".
    if (parenthesesForNegative && value < 0) {
        out << '(';
        if (width != 0) {
            out.width(ClampCount(width) + 1);
            out.fill(fill);
        }
        out << std::fixed << std::setprecision(static_cast<int>(ClampCount(precision))) << -value;
        out << ')';
    } else {
        if (width != 0) {
            out.width(ClampCount(width));
            out.fill(fill);
        }
        out << std::fixed << std::setprecision(static_cast<int>(ClampCount(precision))) << value;
    }
    return out.str();
}

std::int32_t Money::ToPence(double x, unsigned places)
{
    const double r = Round(x, places);
    if (std::isnan(r))
        return 0;
    // Both bounds are checked before the cast, as converting an out-of-range double to int32 is
    // undefined; 3e9 gives 2147483647.
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

Money::Money(double pounds) : pence_(ToPence(pounds * 100.0, 0))
{}

Money::Money(const std::string& pounds)
{
    double value = 0.0;
    StringToDouble(pounds, value);
    pence_ = ToPence(value * 100.0, 0);
}

Money::Money(const CString& pounds) : Money(pounds.str())
{}

Money::Money(const char* pounds) : Money(std::string(pounds ? pounds : ""))
{}

double Money::GetPounds() const
{
    return Round(pence_ / 100.0, 2);
}

std::string Money::ToString(bool parenthesesForNegative) const
{
    return FormatNumber(pence_ / 100.0, 0, 2, parenthesesForNegative, '0');
}

Money Money::operator+(const Money& other) const
{
    return Money(Wrap(Bits(pence_) + Bits(other.pence_)));
}

Money Money::operator-(const Money& other) const
{
    return Money(Wrap(Bits(pence_) - Bits(other.pence_)));
}

Money Money::operator-() const
{
    return Money(Wrap(0u - Bits(pence_)));
}

Money Money::operator*(std::int32_t factor) const
{
    return Money(Wrap(Bits(pence_) * Bits(factor)));
}

Money Money::operator*(double factor) const
{
    // pence_ * factor is already in pence, so places is 0: 199 pence * 0.5 gives 99.5, which
    // rounds up to 100.
    return Money(ToPence(pence_ * factor, 0));
}

Money Money::operator/(double divisor) const
{
    // Dividing by 0 gives an infinity that saturates to the limit of its sign; 0 pence / 0 gives
    // NaN, and so 0.
    return Money(ToPence(pence_ / divisor, 0));
}

Money& Money::operator+=(const Money& other)
{
    return *this = *this + other;
}

Money& Money::operator-=(const Money& other)
{
    return *this = *this - other;
}

Money& Money::operator*=(double factor)
{
    return *this = *this * factor;
}

bool Money::operator!=(double pounds) const
{
    // This rounds to 2 places where the constructor rounds to 0, so the fraction of a penny is
    // dropped: 0.125 pounds compares as 12, while Money(0.125) holds 13.
    return pence_ != ToPence(pounds * 100.0, 2);
}

bool Money::operator>(double pounds) const
{
    return pence_ > ToPence(pounds * 100.0, 2);
}

CArchive& Money::Store(CArchive& archive) const
{
    return archive << pence_;
}

CArchive& Money::Load(CArchive& archive)
{
    return archive >> pence_;
}
