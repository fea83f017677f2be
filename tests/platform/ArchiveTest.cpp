/*
 * Checks CArchive, the archive that keeps its bytes in a vector, in both directions. A storing
 * archive appends numbers little-endian at their own width, and strings after a length prefix that
 * grows from one to seven bytes. A loading archive reads the same forms back, and also reads the
 * UTF-16 string form into single-byte text. Reading past the data, or using the wrong direction,
 * throws a CArchiveException whose cause the tests compare. CauseOf turns that throw into its
 * cause, or none when nothing is thrown.
 */
#include "platform/framework/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Only CArchiveException is caught; any other exception leaves CauseOf.
template <class F>
CArchiveException::Cause CauseOf(F f)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

TEST(CArchive, NumbersAreLittleEndianInTheirOwnWidth)
{
    CArchive ar;
    ar << std::uint8_t{0x12} << std::int16_t{-2} << std::int32_t{0x01020304} << std::uint32_t{0xFFFFFFFEu}
       << std::int64_t{-3} << 1.0 << 2.0f << 'A';
    // Worked bytes: -2 as int16 is FE FF; 0x01020304 is 04 03 02 01; -3 as int64 is FD and seven
    // FF; IEEE 1.0 is six zeros then F0 3F; 2.0f is 00 00 00 40; the char is one byte. That makes
    // 32 in all.
    const Bytes expected = {
        0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0xF0, 0x3F, 0,    0,    0,    0x40, 'A',
    };
    EXPECT_EQ(ar.Bytes(), expected);

    CArchive in(CArchive::load, ar.Bytes());
    std::uint8_t a = 0;
    std::int16_t b = 0;
    std::int32_t c = 0;
    std::uint32_t d = 0;
    std::int64_t e = 0;
    double f = 0;
    float g = 0;
    char h = 0;
    in >> a >> b >> c >> d >> e >> f >> g >> h;
    EXPECT_EQ(a, 0x12);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 0x01020304);
    EXPECT_EQ(d, 0xFFFFFFFEu);
    EXPECT_EQ(e, -3);
    EXPECT_EQ(f, 1.0);
    EXPECT_EQ(g, 2.0f);
    EXPECT_EQ(h, 'A');
    EXPECT_TRUE(in.IsBufferEmpty());
}

// Lengths up to 254 take one byte. Otherwise 0xFF is followed by a 16-bit length up to 65533.
// 0xFFFF there leads on to a 32-bit length, for example 70000 = 0x00011170. The value 0xFFFE is
// not used as a 16-bit length, because it tags the wide form.
TEST(CArchive, StringLengthPrefix)
{
    const struct
    {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0}},
        {254, {254}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        const CString text(std::string(c.length, 'x'));
        CArchive ar;
        ar << text;
        ASSERT_EQ(ar.Bytes().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(ar.Bytes().begin(), ar.Bytes().begin() + c.prefix.size()), c.prefix) << c.length;

        CArchive in(CArchive::load, ar.Bytes());
        // It starts as "old" so that the empty case shows the read replaces the contents.
        CString back("old");
        in >> back;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(in.IsBufferEmpty());
    }
}

// Bytes above 0x7F go out and come back unchanged, and a plain char literal is stored as a string
// too.
TEST(CArchive, StringBytesAreKeptAsTheyAre)
{
    CArchive ar;
    ar << CString("\xA3"
                  "5 caf\xE9")
       << "plain";
    CArchive in(CArchive::load, ar.Bytes());
    CString a, b;
    in >> a >> b;
    EXPECT_EQ(a, "\xA3"
                 "5 caf\xE9");
    EXPECT_EQ(b, "plain");
}

// Six UTF-16 units need 12 bytes, but only 10 follow, so the read fails with endOfFile and leaves
// the text alone. In the whole form the pound sign stays 0xA3 and the euro sign becomes 0x80. The
// Cyrillic letter and the surrogate pair each become one '?'.
TEST(CArchive, WideStringFormReadsIntoTheCodePage)
{
    // Tag 0xFF 0xFFFE, then the length in UTF-16 units, then UTF-16LE.
    const Bytes cut = {0xFF, 0xFE, 0xFF, 6, 'a', 0, 0xA3, 0, 0xAC, 0x20, 0x3B, 0x04, 0x3D, 0xD8};
    CArchive in(CArchive::load, cut);
    CString text("kept");
    EXPECT_EQ(CauseOf([&] { in >> text; }), CArchiveException::endOfFile);
    EXPECT_EQ(text, "kept");

    // a, pound sign, euro sign, a Cyrillic letter, a surrogate pair.
    const Bytes whole = {0xFF, 0xFE, 0xFF, 6, 'a', 0, 0xA3, 0, 0xAC, 0x20, 0x3B, 0x04, 0x3D, 0xD8, 0x00, 0xDE};
    CArchive in2(CArchive::load, whole);
    in2 >> text;
    EXPECT_EQ(text, "a\xA3\x80??");
    EXPECT_TRUE(in2.IsBufferEmpty());
}

TEST(CArchive, WrongDirectionAndEndOfData)
{
    CArchive loading(CArchive::load, {1, 2, 3});
    EXPECT_EQ(CauseOf([&] { loading << 5; }), CArchiveException::readOnly);
    EXPECT_EQ(CauseOf([&] { loading << CString("x"); }), CArchiveException::readOnly);

    CArchive storing;
    int n = 0;
    CString s;
    EXPECT_EQ(CauseOf([&] { storing >> n; }), CArchiveException::writeOnly);
    EXPECT_EQ(CauseOf([&] { storing >> s; }), CArchiveException::writeOnly);

    n = 9;
    // An int needs four bytes but three remain. The failed read consumes none of them, as the
    // 16-bit read of 01 02 that follows shows.
    EXPECT_EQ(CauseOf([&] { loading >> n; }), CArchiveException::endOfFile);
    EXPECT_EQ(n, 9);
    std::uint16_t w = 0;
    loading >> w;
    EXPECT_EQ(w, 0x0201);
}

TEST(CArchive, StringLongerThanTheDataFailsWithoutReserving)
{
    // Claims four thousand million bytes; only three follow.
    CArchive in(CArchive::load, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xF0, 'a', 'b', 'c'});
    CString s("kept");
    EXPECT_EQ(CauseOf([&] { in >> s; }), CArchiveException::endOfFile);
    EXPECT_EQ(s, "kept");

    CArchive shortText(CArchive::load, {5, 'a', 'b'});
    EXPECT_EQ(CauseOf([&] { shortText >> s; }), CArchiveException::endOfFile);
    EXPECT_EQ(s, "kept");
}

TEST(CArchive, StoringAppendsToGivenBytes)
{
    // A storing archive given bytes writes after them.
    CArchive ar(CArchive::store, {9});
    ar << std::uint8_t{1};
    EXPECT_EQ(ar.Bytes(), (Bytes{9, 1}));
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
}

} // namespace
