#pragma once
// Pattern and form checks on text.

#include <string>

// Whether text matches pattern, where "*" matches any run of characters (also
// none) and "?" any one character; case matters. At the end of the text, a
// "." directly followed by "*" also matches nothing, so "*.*" matches a name
// without a dot and "file.*" matches "file".
bool WildcardMatch(const char* pattern, const char* text);
// WildcardMatch of the upper-cased copies.
bool WildcardMatchNoCase(const std::string& pattern, const std::string& text);

// A form check of an e-mail address: letters, digits and "&+-.=@^_~" only;
// one "@", neither first nor last, with no "." right before it; a "." after
// it but not directly after it; the part after the last "." of 2 to 4
// characters, or "museum".
bool IsValidEmail(const std::string& text);
