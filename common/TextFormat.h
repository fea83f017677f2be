#pragma once
// Reshaping text: shortening with an ellipsis, title case, tag stripping and
// splitting into tokens.

#include <string>
#include <vector>

// Shortens a text longer than maxLength (and longer than 5 characters) by
// replacing its middle with "...", from position maxLength / 2 - 1; the result
// has maxLength characters for a maximum of 3 or more, and is "..." for a
// smaller maximum.
void Abbreviate(std::string& text, int maxLength);

// The words that title case leaves as they are when they follow a separator:
// "of", "to", "the", "in", "on", "and", "for", "with", "a", "an", "by",
// "from", "C.E", "C.E." (matched case-sensitively). Built on first use.
const std::vector<std::string>& TitleCaseMinorWords();

// Capitalises the words of a text in place ("a tale of two cities" becomes
// "A Tale of Two Cities"), keeping words in capitals ("USA"), inner capitals
// ("McDonald"), ordinals ("1st") and possessives ("John's"). A minor word
// that ends the text ends the work: the rest stays as it is.
std::string& TitleCase(std::string& text);
std::string TitleCaseCopy(const std::string& text);

// Removes every run from "<" to the next ">" (both included), in place; a
// "<" without a later ">" drops the rest of the text.
void StripTags(std::string& text);

// Appends to tokens each non-empty part of text between characters of
// delimiters, in order. The text ends at its first NUL.
void Tokenize(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters);
