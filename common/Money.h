#pragma once
// Amounts of money in whole pence, and the rounding that every charge uses.

#include <cstdint>
#include <string>

#include "common/Archivable.h"
#include "platform/framework/CString.h"

// Half up (towards positive infinity) to the given number of decimal places:
// floor(value x 10^places + 0.5) / 10^places, each step in double. Works on
// the binary double, so Round(1.005, 2) is 1.0 and Round(2.675, 2) is 2.68.
double Round(double value, unsigned places);

// Fixed notation with precision decimals in the classic locale. A width other
// than 0 pads the number alone on the left with fill (before a "-" sign);
// with parenthesesForNegative a negative value is written as "(magnitude)",
// the magnitude padded to width + 1.
std::string FormatNumber(double value, std::int64_t width, std::int64_t precision, bool parenthesesForNegative,
                         char fill);

// An amount in pence, a signed 32-bit number. Operations with a double are
// rounded back to whole pence with Round; a result beyond the 32-bit range
// saturates at the nearest limit and NaN gives 0. Integer sums, differences
// and products wrap as two's complement.
class Money : public Archivable
{
public:
    Money() = default;
    Money(std::int32_t pence) : pence_(pence) {}
    // Pounds: Round(pounds x 100, 0).
    Money(double pounds);
    // Pounds as text, read by StringToDouble (success not checked: a text
    // that is no number gives 0).
    explicit Money(const std::string& pounds);
    explicit Money(const CString& pounds);
    explicit Money(const char* pounds);
    Money(const Money&) = default;
    Money& operator=(const Money&) = default;
    ~Money() override = default;

    std::int32_t GetPence() const { return pence_; }
    // Round(pence / 100, 2).
    double GetPounds() const;
    // FormatNumber(pence / 100, 0, 2, parenthesesForNegative, '0'): no
    // currency sign, no thousands separator.
    std::string ToString(bool parenthesesForNegative) const;

    Money operator+(const Money& other) const;
    Money operator-(const Money& other) const;
    Money operator-() const;
    Money operator*(std::int32_t factor) const;
    Money operator*(double factor) const;
    Money operator/(double divisor) const;
    Money& operator+=(const Money& other);
    Money& operator-=(const Money& other);
    Money& operator*=(double factor);

    bool operator==(const Money& other) const { return pence_ == other.pence_; }
    bool operator!=(const Money& other) const { return pence_ != other.pence_; }
    bool operator>(const Money& other) const { return pence_ > other.pence_; }
    // Against pounds: the pounds x 100 rounded to 2 places, then the fraction
    // of a penny dropped towards zero (0.125 compares as 12 pence).
    bool operator!=(double pounds) const;
    bool operator>(double pounds) const;

    // The pence as one signed 32-bit little-endian number.
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

    // Round(x, places), then truncated towards zero to 32-bit pence,
    // saturating; NaN gives 0.
    static std::int32_t ToPence(double x, unsigned places);

private:
    std::int32_t pence_ = 0;
};
