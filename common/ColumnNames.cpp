#include "common/ColumnNames.h"

#include "common/TextUtils.h"

#include <cstdint>
#include <locale>
#include <sstream>

namespace {

// A number text read as a signed 32-bit integer; 0 when it does not fit.
int NumberTextToInt(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::int32_t value = 0;
    in >> value;
    return in.fail() ? 0 : value;
}

}  // namespace

int ColumnIndex(const std::string& text)
{
    if (text.empty()) return 0;
    if (IsDigitChar(text[0])) return NumberTextToInt(text);
    const char c1 = ToUpperChar(text[0]);
    const char c2 = text.size() > 1 ? ToUpperChar(text[1]) : ' ';
    if (IsAlphaChar(c1) && c2 == ' ') return c1 - 64;
    if (IsAlphaChar(c1) && IsAlphaChar(c2)) return (c1 - 64) * 26 + (c2 - 64);
    return 0;
}

std::string ColumnName(int column)
{
    std::string name;
    if (column <= 0) return name;
    const int b = column - 1;
    if (b / 26 > 0) name += static_cast<char>(65 + (b / 26 - 1) % 26);
    name += static_cast<char>(65 + b % 26);
    return name;
}
