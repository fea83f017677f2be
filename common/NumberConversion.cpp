#include "common/NumberConversion.h"

#include <charconv>
#include <climits>
#include <iomanip>
#include <locale>
#include <sstream>
#include <system_error>

namespace {

bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The part of the text that the parsers read, and whether to negate.
struct ParseSpan
{
    const char* begin;
    const char* end;
    bool negate;
};

ParseSpan SpanOf(const char* text, std::size_t length)
{
    if (length > 0 && text[0] == '(') {
        for (std::size_t k = 0; k < length; ++k) {
            if (text[k] == ')')
                return {text + 1, text + k, true};
        }
        return {text + 1, text + length, false};
    }
    return {text, text + length, false};
}

const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && IsSpace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// Whether the unsigned decimal number in [p, end) (digits, an optional point
// and an optional exponent, already checked) has a magnitude below 1, judged
// by the place of its first non-zero digit. The conversion reports overflow
// and underflow alike; this tells them apart.
bool IsBelowOne(const char* p, const char* end)
{
    long long order = 0; // decimal place of the first non-zero digit
    bool found = false;
    long long integerDigits = 0; // from the first non-zero one on
    for (; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p) {
        if (*p != '0')
            found = true;
        if (found)
            ++integerDigits;
    }
    if (found)
        order = integerDigits - 1;
    if (p < end && *p == '.') {
        ++p;
        for (long long place = -1; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p, --place) {
            if (!found && *p != '0') {
                found = true;
                order = place;
            }
        }
    }
    if (!found)
        return true;
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = (*p++ == '-');
        constexpr long long kCap = 1000000000000LL; // far beyond any double's range
        for (; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p) {
            if (exponent < kCap)
                exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    return order + exponent < 0;
}

// Reads the longest prefix that forms a decimal floating-point number.
bool ExtractDouble(const char* p, const char* end, double& out)
{
    p = SkipSpace(p, end);
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = (*p++ == '-');
    const char* const start = p;
    bool digits = false;
    while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
        ++p;
        digits = true;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return false;
    // An exponent counts only when at least one digit follows: "1e" is 1.
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && IsDigit(static_cast<unsigned char>(*q))) {
            while (q < end && IsDigit(static_cast<unsigned char>(*q)))
                ++q;
            p = q;
        }
    }
    double magnitude = 0.0;
    const auto result = std::from_chars(start, p, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range && result.ptr == p && IsBelowOne(start, p)) {
        // Too small for a double: the nearest double is 0. Only overflow fails.
        magnitude = 0.0;
    } else if (result.ec != std::errc() || result.ptr != p) {
        return false;
    }
    out = negative ? -magnitude : magnitude;
    return true;
}

// Reads an optional sign and decimal digits; the magnitude must not exceed limit.
bool ExtractInteger(const char* p, const char* end, unsigned long long limit, bool& negative,
                    unsigned long long& magnitude)
{
    p = SkipSpace(p, end);
    negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = (*p++ == '-');
    if (p == end || !IsDigit(static_cast<unsigned char>(*p)))
        return false;
    magnitude = 0;
    for (; p < end && IsDigit(static_cast<unsigned char>(*p)); ++p) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
        if (magnitude > limit)
            return false;
    }
    return true;
}

bool ExtractInt(const char* p, const char* end, std::int32_t& out)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    if (!ExtractInteger(p, end, 2147483648ull, negative, magnitude))
        return false;
    if (!negative && magnitude > 2147483647ull)
        return false;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    out = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
}

bool ExtractUInt(const char* p, const char* end, std::uint32_t& out)
{
    bool negative = false;
    unsigned long long magnitude = 0;
    if (!ExtractInteger(p, end, 4294967295ull, negative, magnitude))
        return false;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    out = negative ? 0u - bits : bits;
    return true;
}

// Negation modulo 2^32 for the integers, so that even the lowest value has
// no overflow.
double Negate(double v)
{
    return -v;
}
std::int32_t Negate(std::int32_t v)
{
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}
std::uint32_t Negate(std::uint32_t v)
{
    return 0u - v;
}

// The steps the three parsers share: an empty text is 0; the value is
// extracted into a temporary so that a failure leaves the output alone; the
// "(...)" form negates whatever the outcome.
template <class T>
bool Parse(const char* text, std::size_t length, T& value, bool (*extract)(const char*, const char*, T&))
{
    if (length == 0) {
        value = 0;
        return true;
    }
    // Up to nine digits and nothing else, the common case, fit every type
    // exactly, as the full reading would give them.
    if (length <= 9) {
        std::uint32_t digits = 0;
        std::size_t i = 0;
        for (; i < length && IsDigit(static_cast<unsigned char>(text[i])); ++i)
            digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (i == length) {
            value = static_cast<T>(digits);
            return true;
        }
    }
    const ParseSpan span = SpanOf(text, length);
    T v = value;
    const bool ok = extract(span.begin, span.end, v);
    value = span.negate ? Negate(v) : v;
    return ok;
}

int ClampToInt(std::int64_t n)
{
    return n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
}

template <class T>
std::string PaddedDigits(T value, std::int64_t width, char fill)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (width != 0) {
        out.width(ClampToInt(width));
        out.fill(fill);
    }
    out << value;
    return out.str();
}

} // namespace

bool StringToDouble(const std::string& text, double& value)
{
    return StringToDouble(text.data(), text.size(), value);
}
bool StringToDouble(const char* text, std::size_t length, double& value)
{
    return Parse(text, length, value, ExtractDouble);
}
bool StringToDouble(const CString& text, double& value)
{
    return StringToDouble(text.str(), value);
}
bool StringToDouble(const char* text, double& value)
{
    return StringToDouble(std::string(text ? text : ""), value);
}

bool WholeTextToDouble(std::string_view text, double& value)
{
    while (!text.empty() && IsSpace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) {
        value = 0;
        return true;
    }
    bool negate = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
        negate = true;
    }
    // Nothing but the number: the extraction must take every character.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    double number = 0;
    if (i != text.size() || !ExtractDouble(text.data(), text.data() + text.size(), number))
        return false;
    value = negate ? -number : number;
    return true;
}

bool StringToInt(const std::string& text, std::int32_t& value)
{
    return StringToInt(text.data(), text.size(), value);
}
bool StringToInt(const char* text, std::size_t length, std::int32_t& value)
{
    return Parse(text, length, value, ExtractInt);
}
bool StringToInt(const CString& text, std::int32_t& value)
{
    return StringToInt(text.str(), value);
}
bool StringToInt(const char* text, std::int32_t& value)
{
    return StringToInt(std::string(text ? text : ""), value);
}

bool StringToUInt(const std::string& text, std::uint32_t& value)
{
    return StringToUInt(text.data(), text.size(), value);
}
bool StringToUInt(const char* text, std::size_t length, std::uint32_t& value)
{
    return Parse(text, length, value, ExtractUInt);
}
bool StringToUInt(const CString& text, std::uint32_t& value)
{
    return StringToUInt(text.str(), value);
}
bool StringToUInt(const char* text, std::uint32_t& value)
{
    return StringToUInt(std::string(text ? text : ""), value);
}

CString FormatUInt(std::uint32_t value)
{
    CString text;
    text.Format("%u", static_cast<unsigned>(value));
    return text;
}

std::string UIntToString(std::uint32_t value, std::int64_t width)
{
    return PaddedDigits(value, width, '0');
}

std::string IntToString(std::int32_t value, std::int64_t width)
{
    return PaddedDigits(value, width, '0');
}

std::string FormatUnsigned(std::uint32_t value, std::int64_t width, std::int64_t /*precision*/,
                           bool /*parenthesesForNegative*/, char fill)
{
    return PaddedDigits(value, width, fill);
}

std::string FormatDouble(double value, std::int64_t precision)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(ClampToInt(precision));
    out << value;
    return out.str();
}
