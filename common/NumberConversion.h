#pragma once
// Conversions between numbers and 8-bit text, always in the classic locale
// (decimal point ".", no digit grouping).
//
// The parsers read one number from the front of a text (a string, a
// NUL-ended text, or length bytes): leading white space
// is skipped, the longest valid prefix is taken and the rest ignored. An
// empty text gives 0. A text of the form "(...)" is read up to the first ")"
// and negated. On failure they answer false and leave the output as it was
// (negated, for the "(...)" form).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/CString.h"

// A number too small for a double reads as 0 (with its sign); only one too
// large for it fails.
bool StringToDouble(const std::string& text, double& value);
bool StringToDouble(const char* text, std::size_t length, double& value);
bool StringToDouble(const CString& text, double& value);
bool StringToDouble(const char* text, double& value);

// The whole text as one number, white space around it aside: a decimal
// number ([sign] digits [. digits] [e [sign] digits], or a point and digits),
// or one in parentheses, negated. An empty text is 0. False for any other
// text and for a number too large for a double, leaving value as it was.
bool WholeTextToDouble(std::string_view text, double& value);

// A value outside the signed 32-bit range fails.
bool StringToInt(const std::string& text, std::int32_t& value);
bool StringToInt(const char* text, std::size_t length, std::int32_t& value);
bool StringToInt(const CString& text, std::int32_t& value);
bool StringToInt(const char* text, std::int32_t& value);

// A leading "-" negates modulo 2^32 ("-5" gives 4294967291); a magnitude
// above 4294967295 fails.
bool StringToUInt(const std::string& text, std::uint32_t& value);
bool StringToUInt(const char* text, std::size_t length, std::uint32_t& value);
bool StringToUInt(const CString& text, std::uint32_t& value);
bool StringToUInt(const char* text, std::uint32_t& value);

// The decimal digits, through the framework's "%u" formatting.
CString FormatUInt(std::uint32_t value);

// The decimal digits; a width other than 0 right-aligns them in that many
// characters filled with "0", before any sign (IntToString(-5, 3) is "0-5").
// A width never cuts.
std::string UIntToString(std::uint32_t value, std::int64_t width = 0);
std::string IntToString(std::int32_t value, std::int64_t width = 0);

// As UIntToString with a fill character of the caller's; precision and the
// flag do not change an integer's digits.
std::string FormatUnsigned(std::uint32_t value, std::int64_t width, std::int64_t precision, bool parenthesesForNegative,
                           char fill);

// General notation with the given number of significant digits.
std::string FormatDouble(double value, std::int64_t precision);
