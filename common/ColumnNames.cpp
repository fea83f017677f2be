/*
 * Converts between one-based column numbers and names of one or two letters, using base-26
 * arithmetic with A as 1.
 */
#include "common/ColumnNames.h"

#include "common/NumberConversion.h"
#include "common/TextUtils.h"

#include <cstdint>

int ColumnIndex(const std::string& text)
{
    if (text.empty())
        return 0;
    if (IsDigitChar(text[0])) {
        std::int32_t number = 0;
        return StringToInt(text, number) ? number : 0;
    }
    const char c1 = ToUpperChar(text[0]);
    const char c2 = text.size() > 1 ? ToUpperChar(text[1]) : ' ';
    if (IsAlphaChar(c1) && c2 == ' ')
        return c1 - 64;
    // AB gives (65 - 64) × 26 + (66 - 64) = 28.
    if (IsAlphaChar(c1) && IsAlphaChar(c2))
        return (c1 - 64) * 26 + (c2 - 64);
    return 0;
}

std::string ColumnName(int column)
{
    std::string name;
    if (column <= 0)
        return name;
    const int b = column - 1;
    // For 28, b = 27: 27 / 26 = 1 adds A, then 27 % 26 = 1 adds B.
    if (b / 26 > 0)
        name += static_cast<char>(65 + (b / 26 - 1) % 26);
    name += static_cast<char>(65 + b % 26);
    return name;
}
