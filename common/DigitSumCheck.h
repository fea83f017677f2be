#pragma once
// Digit-sum check digits. The digit sum of a text adds (character code - 48)
// for every character, digits or not.

#include <string>

// Appends the last digitCount characters of the text's digit sum, written in
// decimal and filled on the left with "0" to at least digitCount characters
// (a sum of 123 with 2 digits appends "23", a sum of 5 appends "05").
void AppendDigitSumCheck(std::string& text, int digitCount);

// Whether the last digitCount characters, read as a signed integer, equal the
// digit sum of the characters before them modulo 100. False when the text has
// no character before the check, or when the check is not a number.
bool VerifyDigitSum(const std::string& text, int digitCount);
