/*
 * Converts code numbers between a short base-36 form and a long decimal form with check digits. It
 * also sorts texts by the kind of code they hold, converts between decimal and bases given by an
 * alphabet, and groups text with blanks. The conversions share WriteInBase to write digits,
 * PadLeft to pad on the left and ReadDecimal to read decimal digits. ClassifyCode calls
 * CodeToNumber, so classifying a short-form code rewrites it in place.
 */
#include "common/CodeNumbers.h"

#include "common/DigitSumCheck.h"
#include "common/TextUtils.h"
#include "platform/framework/CString.h"

#include <algorithm>
#include <cstdint>

namespace {

// Returned by ToBase and FromBase instead of a number when the conversion cannot be done.
const char* const theConversionError = "ERROR";

// Digits of value in the given base (nothing for 0), most significant first.
// The base is the number of digits and is at least 2.
template <typename Unsigned>
std::string WriteInBase(Unsigned value, const char* digits, std::size_t digitCount)
{
    const Unsigned base = static_cast<Unsigned>(digitCount);
    std::string text;
    // Digits are gathered least significant first, then reversed. Example: 255 with a 16-character
    // hexadecimal alphabet gives "FF".
    for (; value != 0; value /= base)
        text += digits[static_cast<std::size_t>(value % base)];
    std::reverse(text.begin(), text.end());
    return text;
}

void PadLeft(std::string& text, int minLength, char fill)
{
    // Only a shorter text is padded; "12" with minLength 5 and fill '0' becomes "00012".
    if (minLength > 0 && text.size() < static_cast<std::size_t>(minLength))
        text.insert(0, static_cast<std::size_t>(minLength) - text.size(), fill);
}

// Each character counts as its code minus 48, digit or not.
template <typename Unsigned>
Unsigned ReadDecimal(const std::string& text, std::size_t count)
{
    Unsigned value = 0;
    // At most count characters are read; with count 11, the check digits after the eleventh are
    // ignored.
    for (std::size_t i = 0; i < count && i < text.size(); ++i)
        value = value * 10 + static_cast<Unsigned>(static_cast<unsigned char>(text[i]) - 48);
    return value;
}

const char theDecimalDigits[] = "0123456789";

} // namespace

void CodeToNumber(std::string& text)
{
    MakeUpper(text);
    std::size_t i = (!text.empty() && text[0] == '$') ? 1 : 0;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // After MakeUpper, letters map through their code minus 55, so 'A' is 10 and 'Z' is 35.
        const int digit = IsDigitChar(text[i]) ? ch - 48 : ch - 55;
        value = value * 36 + static_cast<std::uint64_t>(static_cast<std::int64_t>(digit));
    }
    text = WriteInBase(value, theDecimalDigits, 10);
    PadLeft(text, 11, '0');
    // Example: "$00000010" reads as 36, giving "00000000036" followed by the 2 digits appended
    // here.
    AppendDigitSumCheck(text, 2);
}

std::string& NumberToCode(std::string& text)
{
    const std::uint64_t value = ReadDecimal<std::uint64_t>(text, 11);
    std::string code = WriteInBase(value, Base36Alphabet, 36);
    // Example: text starting "00000000036" reads 36, which is written "10" and padded to
    // "$00000010".
    PadLeft(code, 8, '0');
    text = "$" + code;
    return text;
}

int ClassifyCode(std::string& text)
{
    int digits = 0;
    int letters = 0;
    int others = 0;
    std::size_t lastLetter = 0;
    bool dollar = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Blanks and hyphens are skipped, so "123-456" counts 6 digits.
        if (IsSpaceChar(ch) || ch == '-')
            continue;
        // A "$" counts only as the first character; anywhere else it falls through to others.
        if (i == 0 && ch == '$') {
            dollar = true;
        } else if (IsDigitChar(ch)) {
            ++digits;
        } else if (IsAlphaChar(ch)) {
            ++letters;
            lastLetter = i;
        } else {
            ++others;
        }
    }

    if (dollar && digits + letters == 8) {
        // This is the only case that changes the text.
        CodeToNumber(text);
        return 2;
    }
    if (digits == 0)
        return 0;
    // Digits alone: 11 give 1, 13 give 2, 1 to 4 give 5, and any other count, such as 12, gives 0.
    if (letters == 0 && others == 0) {
        if (digits == 11)
            return 1;
        if (digits == 13)
            return 2;
        if (digits <= 4)
            return 5;
        return 0;
    }
    // The single letter must be directly followed by a digit: "C123" gives 4, while "12C" and "C
    // 12" give 0.
    if (letters == 1 && others == 0 && lastLetter + 1 < text.size() && IsDigitChar(text[lastLetter + 1])) {
        const char letter = ToUpperChar(text[lastLetter]);
        if (letter == 'C' || letter == 'P' || letter == 'V' || letter == 'W')
            return 4;
    }
    return 0;
}

std::string ToBase(const std::string& decimalText, const std::string& alphabet, int minLength)
{
    // A base below 2 cannot write digits: with base 1 the value never shrinks to 0, and base 0
    // would divide by zero.
    if (alphabet.size() < 2)
        return theConversionError;
    // Example: "255" with alphabet "01" and minLength 10 gives "11111111", padded to "0011111111".
    std::string text =
        WriteInBase(ReadDecimal<std::uint32_t>(decimalText, decimalText.size()), alphabet.data(), alphabet.size());
    PadLeft(text, minLength, alphabet[0]);
    return text;
}

std::string FromBase(const std::string& text, const std::string& alphabet, int minLength)
{
    const std::uint32_t base = static_cast<std::uint32_t>(alphabet.size());
    std::uint32_t value = 0;
    for (const char ch : text) {
        // A character's first position in the alphabet is its digit value.
        const std::size_t digit = alphabet.find(ch);
        if (digit == std::string::npos)
            return theConversionError;
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    std::string decimal = WriteInBase(value, theDecimalDigits, 10);
    PadLeft(decimal, minLength, '0');
    return decimal;
}

void InsertSpaceEvery(std::string& text, int groupSize)
{
    if (groupSize < 1)
        return;
    const std::size_t step = static_cast<std::size_t>(groupSize);
    // Each step skips the blank just inserted. "12345678" in groups of 4 becomes "1234 5678", and
    // "1234" is left as it is.
    for (std::size_t pos = step; pos < text.size(); pos += step + 1)
        text.insert(pos, 1, ' ');
}

int InsertSpaceEvery(CString& text, int groupSize)
{
    // The framework string's own text is changed; "12345678" in groups of 4 returns 9.
    InsertSpaceEvery(text.str(), groupSize);
    return text.GetLength();
}
