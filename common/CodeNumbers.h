#pragma once
// Code numbers in two written forms: a long form of 11 decimal digits and 2
// digit-sum check digits, and a short form of "$" and 8 base-36 characters.
// Also general conversions between decimal text and any base given by an
// alphabet, and the spacing of codes into groups.

#include <string>

class CString;

// The digits of the short form, values 0 to 35.
inline constexpr char Base36Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Short form to long form, in place: upper-cases the text, skips a leading
// "$", reads the rest in base 36 and writes the value in decimal padded to 11
// digits, followed by its 2 check digits.
void CodeToNumber(std::string& text);

// Long form to short form, in place: the first 11 characters as a decimal
// number (the check digits are dropped, not verified), written in base 36
// padded to 8 characters after a "$". Returns the text.
std::string& NumberToCode(std::string& text);

// Sorts a text by the kind of code it holds; blanks and hyphens are ignored:
//   2  "$" and 8 base-36 characters (the text is converted to the long form
//      in place), or 13 digits;
//   1  11 digits;
//   4  one letter C, P, V or W (either case) directly followed by a digit,
//      with digits only otherwise;
//   5  1 to 4 digits;
//   0  anything else.
int ClassifyCode(std::string& text);

// The decimal number in decimalText written in the base of the alphabet (its
// length), with its characters as digits, padded on the left with the
// alphabet's first character to minLength. Nothing is written for 0. An
// alphabet of fewer than 2 characters cannot write a number: the result is
// "ERROR". Values are unsigned 32-bit and wrap.
std::string ToBase(const std::string& decimalText, const std::string& alphabet, int minLength);

// The number written in text with the alphabet's characters as digits, in
// decimal padded on the left with "0" to minLength; nothing is written for 0.
// "ERROR" when a character is not in the alphabet. Values are unsigned 32-bit
// and wrap.
std::string FromBase(const std::string& text, const std::string& alphabet, int minLength);

// Splits the text into groups of groupSize characters with a blank between
// groups (none at the start or the end). A group size below 1 leaves the text
// unchanged. The framework-string form returns the new length.
void InsertSpaceEvery(std::string& text, int groupSize);
int InsertSpaceEvery(CString& text, int groupSize);
