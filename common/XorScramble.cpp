/*
 * Scrambles text in place, or on a copy, by XOR with the caller's key, so a second call with the
 * same key restores it.
 */
#include "common/XorScramble.h"

std::string& XorScramble(std::string& text, const std::string& key)
{
    if (key.empty())
        return text;
    std::string highKey = key;
    for (char& ch : highKey)
        ch = static_cast<char>(ch | 0x80);
    std::size_t keyPos = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(text[i] ^ highKey[keyPos]);
        // Bytes 0 to 2 take key byte 0, bytes 3 to 5 key byte 1, and so on.
        if (i % 3 == 2)
            keyPos = (keyPos + 1) % highKey.size();
    }
    return text;
}

std::string XorScrambleCopy(const std::string& text, const std::string& key)
{
    std::string copy = text;
    return XorScramble(copy, key);
}
