#pragma once
// The shared string functions: comparisons and searches that ignore case,
// case copies, trimming and collapsing of white space, and the program-wide
// empty string.
//
// Text is 8-bit Windows-1252. Characters are classified as the C library does
// in the classic locale, on unsigned bytes: only a-z and A-Z are letters and
// change case; bytes from 0x80 up are neither letters nor digits.

#include <string>

// The one program-wide empty string. Look-ups that return a string by
// reference return it when they find nothing. Nothing writes to it.
extern const std::string theEmptyString;

// Character classes of the classic locale.
inline bool IsSpaceChar(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}
inline bool IsUpperChar(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}
inline bool IsLowerChar(char ch)
{
    return ch >= 'a' && ch <= 'z';
}
inline bool IsAlphaChar(char ch)
{
    return IsUpperChar(ch) || IsLowerChar(ch);
}
inline bool IsDigitChar(char ch)
{
    return ch >= '0' && ch <= '9';
}
inline char ToUpperChar(char ch)
{
    return IsLowerChar(ch) ? static_cast<char>(ch - 'a' + 'A') : ch;
}
inline char ToLowerChar(char ch)
{
    return IsUpperChar(ch) ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Compares a and b as NUL-terminated texts ignoring case: the difference of
// the upper-cased characters at the first position where they differ, taken
// as signed 8-bit values (so bytes from 0x80 up sort before the letters).
// 0 when equal ignoring case.
int CompareNoCase(const std::string& a, const std::string& b);

// The standard comparison of at most count characters of upper-cased a from
// position pos with the whole of upper-cased b. A position past the end of a
// compares an empty part.
int CompareNoCase(const std::string& a, const std::string& b, std::size_t pos, std::size_t count);

// Position of the first occurrence of what in text ignoring case; -1 when
// absent.
int FindNoCase(const std::string& text, const std::string& what);
int FindNoCase(const std::string& text, const char* what);

// Position of the last occurrence of what in text ignoring case; -1 when
// absent.
int ReverseFindNoCase(const std::string& text, const std::string& what);

// Change the case of every character in place and return the string.
std::string& MakeUpper(std::string& text);
std::string& MakeLower(std::string& text);
std::string UpperCopy(const std::string& text);
std::string LowerCopy(const std::string& text);

// Remove white space at one end of the text, in place.
void TrimRight(std::string& text);
void TrimLeft(std::string& text);

// Overwrites the trailing white space of a NUL-terminated text with NULs.
void TrimTrailingWhitespace(char* text);

// In place: each run of white space becomes one replacement character, or
// disappears when the replacement is NUL. Runs at the start and the end are
// treated like any other.
char* CollapseWhitespace(char* text, char replacement);
// The same on a string; the text ends at its first NUL, as for a character
// array.
void CollapseWhitespace(std::string& text, char replacement);

// Removes the trailing white space, then every blank (code 32) that directly
// follows a blank. Tabs and other white space inside the text stay.
void TrimAndCollapseSpaces(std::string& text);
