#pragma once
// A reversible XOR scrambler: applying it twice with the same key gives the
// text back. The key is the caller's; none is stored in the program.

#include <string>

// XORs each byte of the text with a key byte that has its top bit set, moving
// to the next key byte after every third text byte and wrapping at the end of
// the key. A text byte below 0x80 therefore never becomes NUL. With an empty
// key the text stays as it is.
std::string& XorScramble(std::string& text, const std::string& key);
std::string XorScrambleCopy(const std::string& text, const std::string& key);
