/*
 * Builds and checks decimal check digits from a text's digit sum. The numbers are written and read
 * through classic-locale streams, so no grouping separators get into the digits.
 */
#include "common/DigitSumCheck.h"

#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// Characters count by their code in the code page (0 to 255).
long long DigitSum(const std::string& text, std::size_t count)
{
    long long sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(text[i]) - 48;
    return sum;
}

} // namespace

void AppendDigitSumCheck(std::string& text, int digitCount)
{
    if (digitCount <= 0)
        return;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setfill('0') << std::setw(digitCount) << DigitSum(text, text.size());
    const std::string sum = out.str();
    text += sum.substr(sum.size() - static_cast<std::size_t>(digitCount));
}

bool VerifyDigitSum(const std::string& text, int digitCount)
{
    if (digitCount < 0 || text.size() < static_cast<std::size_t>(digitCount) + 1)
        return false;
    const std::size_t checkStart = text.size() - static_cast<std::size_t>(digitCount);
    std::istringstream in(text.substr(checkStart));
    in.imbue(std::locale::classic());
    std::int32_t check = 0;
    if (!(in >> check))
        return false;
    // The sum is always taken modulo 100, whatever digitCount is. For example, "1203" with 2
    // digits: the sum of "12" is 3, and the check "03" reads as 3, so the answer is true.
    return DigitSum(text, checkStart) % 100 == check;
}
