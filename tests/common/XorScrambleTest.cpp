/*
 * Tests the XOR scrambler through its in-place form, which returns the string it was given, and
 * its copying form, covering the key-byte mask, the advance through the key, the round trip and an
 * empty key.
 */
#include "common/XorScramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(XorScramble, OneByteKeyXorsEveryByteWithItsHighForm)
{
    const std::string text = "Pack \xA3"
                             "5";
    const std::string scrambled = XorScrambleCopy(text, "k");
    ASSERT_EQ(scrambled.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(scrambled[i]), static_cast<unsigned char>(text[i]) ^ ('k' | 0x80));
}

TEST(XorScramble, MovesToTheNextKeyByteAfterEveryThirdByte)
{
    const std::string text(8, '\0');
    const std::string scrambled = XorScrambleCopy(text, "ab");
    // Each key byte has its high bit set before use, so 'a' (0x61) becomes 0xE1 and 'b' (0x62)
    // 0xE2; bytes 0 to 2 take 0xE1, bytes 3 to 5 take 0xE2, and bytes 6 and 7 wrap round to 0xE1.
    EXPECT_EQ(scrambled, "\xE1\xE1\xE1\xE2\xE2\xE2\xE1\xE1");
}

TEST(XorScramble, ScramblingTwiceRestoresTheText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"secret text", "key"},
        {"", "key"},
        {std::string("a\0b\xFF", 4), "\x80"},
        {"abcdefghijklmnop", "\xFF\x01"},
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        // The in-place form must hand back the same string object, not a copy, which the address
        // comparison checks.
        EXPECT_EQ(&XorScramble(text, c.second), &text);
        for (const char ch : text)
            EXPECT_NE(ch, '\0'); // never a NUL from a byte below 0x80
        XorScramble(text, c.second);
        EXPECT_EQ(text, c.first);
    }
}

TEST(XorScramble, EmptyKeyLeavesTheText)
{
    // An empty key leaves any text unchanged, including empty text.
    EXPECT_EQ(XorScrambleCopy("plain", ""), "plain");
    EXPECT_EQ(XorScrambleCopy("", ""), "");
}

} // namespace
