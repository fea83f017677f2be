/*
 * Tests the archive stream operators and flag helpers in two ways: bytes from a storing archive
 * are checked exactly, then fed to a loading archive to check the round trip. Short or wrongly
 * directed archives are checked through the exception cause they raise.
 */
#include "common/ArchiveHelpers.h"

#include <gtest/gtest.h>

namespace {

using ByteList = std::vector<std::uint8_t>;

// Stores one value into a fresh storing archive and returns the bytes written.
template <class T>
ByteList Stored(const T& value)
{
    CArchive out;
    out << value;
    return out.Bytes();
}

// Returns the cause of the archive exception the action throws, or none when it finishes without
// one.
CArchiveException::Cause CauseOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

// Lengths under 255 take one byte. 255 writes 255 and then a two-byte little-endian length. 70000
// writes 255, 255, 255 and then four bytes: 0x70, 0x11, 0x01, 0 make 0x00011170, which is 70000.
TEST(ArchiveHelpers, TextLengthPrefixes)
{
    EXPECT_EQ(Stored(std::string()), ByteList{0});
    const ByteList b254 = Stored(std::string(254, 'a'));
    EXPECT_EQ(b254.size(), 255u);
    EXPECT_EQ(b254[0], 254);
    const ByteList b255 = Stored(std::string(255, 'a'));
    EXPECT_EQ(ByteList(b255.begin(), b255.begin() + 3), (ByteList{255, 255, 0}));
    EXPECT_EQ(b255.size(), 258u);
    const ByteList big = Stored(std::string(70000, 'a'));
    EXPECT_EQ(ByteList(big.begin(), big.begin() + 7), (ByteList{255, 255, 255, 0x70, 0x11, 0x01, 0}));

    // Each length sits on or beside a boundary of the prefix forms. Loading must replace the old
    // text and use up every byte.
    for (std::size_t length : {0u, 1u, 254u, 255u, 65533u, 65534u, 70000u}) {
        const std::string text(length, 'q');
        CArchive in(CArchive::load, Stored(text));
        std::string loaded = "old";
        in >> loaded;
        EXPECT_EQ(loaded, text) << length;
        EXPECT_TRUE(in.IsBufferEmpty());
    }
}

TEST(ArchiveHelpers, TextStopsAtItsFirstZeroByte)
{
    const std::string text("ab\0cd", 5);
    EXPECT_EQ(Stored(text), (ByteList{2, 'a', 'b'}));
    // The loaded text also ends at the zero byte, though the prefix says 5.
    CArchive in(CArchive::load, {5, 'a', 'b', 0, 'c', 'd'});
    std::string loaded;
    in >> loaded;
    EXPECT_EQ(loaded, "ab");
}

TEST(ArchiveHelpers, ListsRoundTrip)
{
    // A list is a four-byte little-endian count and then each item. 1250 is 0xE2, 0x04, 0, 0, and
    // -5 is stored in two's complement.
    EXPECT_EQ(Stored(std::vector<Money>{Money(1250), Money(-5)}),
              (ByteList{2, 0, 0, 0, 0xE2, 0x04, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Stored(std::vector<std::string>{}), (ByteList{0, 0, 0, 0}));

    CArchive out;
    out << std::vector<std::string>{"x", "", "yz"} << std::vector<std::uint32_t>{7, 4294967295u}
        << std::vector<std::int32_t>{-1};
    CArchive in(CArchive::load, out.Bytes());
    std::vector<std::string> texts{"old"};
    std::vector<std::uint32_t> numbers{1, 2, 3};
    std::vector<std::int32_t> signedNumbers;
    in >> texts >> numbers >> signedNumbers;
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "", "yz"}));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{7, 4294967295u}));
    EXPECT_EQ(signedNumbers, std::vector<std::int32_t>{-1});

    // An empty list loads as empty, whatever the list held.
    CArchive zero(CArchive::load, {0, 0, 0, 0});
    std::vector<Money> amounts{Money(3)};
    zero >> amounts;
    EXPECT_TRUE(amounts.empty());
}

TEST(ArchiveHelpers, ArchiveThatEndsEarlyOrRunsTheWrongWay)
{
    // A count of 4,294,967,295 amounts with one amount's bytes.
    std::vector<Money> amounts;
    // A huge count must not be reserved up front. The one whole amount is kept, and the throw
    // comes at the two leftover bytes.
    CArchive in(CArchive::load, {0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 1, 2});
    EXPECT_EQ(CauseOf([&] { in >> amounts; }), CArchiveException::endOfFile);
    EXPECT_EQ(amounts, std::vector<Money>{Money(9)});
    EXPECT_LE(amounts.capacity(), 4u);

    std::vector<std::string> texts;
    // The second text claims 5 bytes but only 'b' follows, so only "a" survives.
    CArchive cut(CArchive::load, {3, 0, 0, 0, 1, 'a', 5, 'b'});
    EXPECT_EQ(CauseOf([&] { cut >> texts; }), CArchiveException::endOfFile);
    EXPECT_EQ(texts, std::vector<std::string>{"a"});

    CArchive loading(CArchive::load, {0, 0, 0, 0});
    CArchive storing;
    std::vector<std::uint32_t> numbers;
    std::string text;
    // Writing to a loading archive, or reading from a storing one, throws instead of touching the
    // bytes.
    EXPECT_EQ(CauseOf([&] { loading << numbers; }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { loading << std::string("x"); }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { storing >> numbers; }), CArchiveException::writeOnly);
    EXPECT_EQ(CauseOf([&] { storing >> text; }), CArchiveException::writeOnly);
}

TEST(ArchiveHelpers, FlagsAsNumbersAndBytes)
{
    // Bools are four-byte numbers, where 2 reads as true. The byte form reads 7 and then 0.
    CArchive in(CArchive::load, {2, 0, 0, 0, 0, 0, 0, 0, 7, 0});
    bool flag = false;
    EXPECT_TRUE(ReadArchiveBool(in, flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(ReadArchiveBool(in, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(LoadArchiveByte(in, flag));
    EXPECT_FALSE(LoadArchiveByte(in, flag));

    CArchive out;
    StoreArchiveByte(out, true);
    StoreArchiveByte(out, false);
    EXPECT_EQ(out.Bytes(), (ByteList{1, 0}));
}
