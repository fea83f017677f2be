// The palette bitmap: loading bitmap resources of every bit count with a
// palette from their colour table, the button-face replacement, and the
// pixels checked against ImageMagick's reading of the same files.
#include "common/WzdBitmap.h"

#include "TestBitmaps.h"

#include "platform/framework/Resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The colour asked to be replaced in most loads below.
constexpr COLORREF magenta = RGB(255, 0, 255);

// One bitmap resource with what loading it must give; a negative height marks a top-down bitmap,
// and magentaEntries lists the palette indexes the file holds as pure magenta.
struct BitmapCase
{
    unsigned id;
    const char* file;
    LONG width;
    LONG height; // as stored
    int entries; // palette entries; 0: no palette
    std::vector<int> magentaEntries;
};

const std::vector<BitmapCase>& Cases()
{
    // Built once on first use and shared by every test that walks the cases.
    static const std::vector<BitmapCase> cases = {
        {IDB_TEST_MONO, "Mono.bmp", 9, 3, 2, {1}},
        {IDB_TEST_SIXTEEN, "Sixteen.bmp", 5, 4, 16, {2, 7, 15}},
        {IDB_TEST_TWENTY, "Twenty.bmp", 7, 5, 20, {0, 5, 19}},
        {IDB_TEST_TOP_DOWN, "TopDown.bmp", 3, -2, 256, {}},
        {IDB_TEST_TRUE_COLOUR, "TrueColour.bmp", 6, 4, 0, {}},
    };
    return cases;
}

std::vector<PALETTEENTRY> Entries(const CPalette& palette)
{
    // Sized from the palette's own count, so the copy holds every entry in order.
    std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(palette.GetEntryCount()));
    palette.GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
}

bool IsMagenta(const PALETTEENTRY& e)
{
    return e.peRed == 255 && e.peGreen == 0 && e.peBlue == 255;
}
bool IsFace(const PALETTEENTRY& e)
{
    // Read on each call, so the comparison follows the system's current button-face setting rather
    // than a fixed colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return e.peRed == GetRValue(face) && e.peGreen == GetGValue(face) && e.peBlue == GetBValue(face);
}

// The pixels as 0x00RRGGBB, top row first.
std::vector<std::uint32_t> Pixels(const CBitmap& bitmap)
{
    BITMAP info;
    bitmap.GetBitmap(&info);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.bmWidth) * info.bmHeight);
    // The buffer holds four bytes per pixel: Sixteen.bmp at 5 by 4 gives 20 pixels and asks for 80
    // bytes.
    bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * 4), pixels.data());
    return pixels;
}

// ImageMagick's reading of the file, in the same layout.
std::vector<std::uint32_t> ImageMagickPixels(const std::string& path)
{
    std::vector<std::uint32_t> pixels;
    // The path is single-quoted for the shell, and convert writes raw 8-bit RGB triples, three
    // bytes per pixel, top row first.
    const std::string command = "convert '" + path + "' -depth 8 rgb:-";
    FILE* pipe = popen(command.c_str(), "r");
    // A failed pipe gives an empty vector, which the caller's size assertion then reports.
    if (!pipe)
        return pixels;
    unsigned char rgb[3];
    // Reading stops at the first short read, so a trailing partial triple is dropped.
    while (std::fread(rgb, 1, 3, pipe) == 3)
        pixels.push_back((std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2]);
    pclose(pipe);
    return pixels;
}

TEST(WzdBitmap, RuntimeClassAndEmptyState)
{
    // A default-constructed object holds no GDI handle and no palette, and its runtime class sits
    // directly under CBitmap.
    CWzdBitmap bitmap;
    EXPECT_STREQ("CWzdBitmap", bitmap.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CBitmap), RUNTIME_CLASS(CWzdBitmap)->m_pBaseClass);
    EXPECT_TRUE(bitmap.IsKindOf(RUNTIME_CLASS(CGdiObject)));
    EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    EXPECT_EQ(nullptr, bitmap.palette);
}

TEST(WzdBitmap, ColourTableCountsSizesAndPalettes)
{
    for (const BitmapCase& c : Cases()) {
        CWzdBitmap bitmap;
        // Loaded without replacement, so the palette must match the file's colour table.
        bitmap.LoadDibResource(c.id, false, magenta);
        ASSERT_NE(nullptr, bitmap.GetSafeHandle()) << c.file;
        EXPECT_EQ(c.width, bitmap.width) << c.file;
        EXPECT_EQ(c.height, bitmap.height) << c.file;
        BITMAP info;
        bitmap.GetBitmap(&info);
        EXPECT_EQ(c.width, info.bmWidth);
        // The object keeps the stored sign (TopDown.bmp gives -2), while GDI reports the magnitude
        // (2).
        EXPECT_EQ(c.height < 0 ? -c.height : c.height, info.bmHeight);
        // The true-colour case has no colour table, so the palette stays null and the palette
        // checks are skipped.
        if (c.entries == 0) {
            EXPECT_EQ(nullptr, bitmap.palette) << c.file;
            continue;
        }
        ASSERT_NE(nullptr, bitmap.palette) << c.file;
        EXPECT_EQ(c.entries, bitmap.palette->GetEntryCount()) << c.file;
        const auto entries = Entries(*bitmap.palette);
        for (int i : c.magentaEntries)
            EXPECT_TRUE(IsMagenta(entries[static_cast<std::size_t>(i)])) << c.file << i;
        // Every entry must carry no flags, not only the magenta ones.
        for (const PALETTEENTRY& e : entries)
            EXPECT_EQ(0, e.peFlags);
    }
}

TEST(WzdBitmap, PaletteEntriesAreTheColourTable)
{
    CWzdBitmap bitmap;
    bitmap.LoadDibResource(IDB_TEST_SIXTEEN, false, magenta);
    const auto entries = Entries(*bitmap.palette);
    // Entry 3 is (48, 207, 120) and entry 9 (144, 111, 104) in the file.
    EXPECT_EQ(48, entries[3].peRed);
    EXPECT_EQ(207, entries[3].peGreen);
    EXPECT_EQ(120, entries[3].peBlue);
    EXPECT_EQ(144, entries[9].peRed);
    EXPECT_EQ(111, entries[9].peGreen);
    EXPECT_EQ(104, entries[9].peBlue);
}

TEST(WzdBitmap, EveryMatchingEntryTakesTheButtonFace)
{
    for (const BitmapCase& c : Cases()) {
        if (c.entries == 0)
            continue;
        CWzdBitmap plain, replaced;
        plain.LoadDibResource(c.id, false, magenta);
        replaced.LoadDibResource(c.id, true, magenta);
        const auto before = Entries(*plain.palette);
        const auto after = Entries(*replaced.palette);
        ASSERT_EQ(before.size(), after.size());
        // Only entries exactly matching magenta take the button face; every other entry must stay
        // byte for byte as loaded.
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (IsMagenta(before[i]))
                EXPECT_TRUE(IsFace(after[i])) << c.file << " entry " << i;
            else
                EXPECT_EQ(0, memcmp(&before[i], &after[i], sizeof(PALETTEENTRY))) << c.file << " entry " << i;
        }
        // The bitmap's own pixels take the replaced colours too.
        const auto plainPixels = Pixels(plain);
        const auto replacedPixels = Pixels(replaced);
        // The face colour packed as 0x00RRGGBB so that it compares directly with Pixels.
        const std::uint32_t face = (GetRValue(GetSysColor(COLOR_BTNFACE)) << 16) |
                                   (GetGValue(GetSysColor(COLOR_BTNFACE)) << 8) | GetBValue(GetSysColor(COLOR_BTNFACE));
        for (std::size_t i = 0; i < plainPixels.size(); ++i)
            EXPECT_EQ(plainPixels[i] == 0xFF00FF ? face : plainPixels[i], replacedPixels[i]) << c.file << " " << i;
    }
}

TEST(WzdBitmap, ReplacementOfAColourNotInTheTableChangesNothing)
{
    CWzdBitmap plain, replaced;
    plain.LoadDibResource(IDB_TEST_TWENTY, false, magenta);
    // RGB(1, 2, 3) matches no entry of Twenty.bmp, so asking for replacement leaves the palette
    // identical.
    replaced.LoadDibResource(IDB_TEST_TWENTY, true, RGB(1, 2, 3));
    const auto a = Entries(*plain.palette), b = Entries(*replaced.palette);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, memcmp(a.data(), b.data(), a.size() * sizeof(PALETTEENTRY)));
}

TEST(WzdBitmap, TrueColourBitmapHasNoPaletteAndKeepsItsColours)
{
    CWzdBitmap bitmap;
    // Replacement is asked for, but with no palette there is nothing to replace.
    bitmap.LoadDibResource(IDB_TEST_TRUE_COLOUR, true, magenta);
    EXPECT_EQ(nullptr, bitmap.palette);
    const auto pixels = Pixels(bitmap);
    // With a width of 6, index 3 lies in the top row and index 20 (3 × 6 + 2) in the bottom of the
    // four rows.
    EXPECT_EQ(0xFF00FFu, pixels[3]);  // the magenta pixel of the top row
    EXPECT_EQ(0xFF00FFu, pixels[20]); // and of the bottom row
}

TEST(WzdBitmap, TheResourceIsNeverWritten)
{
    HINSTANCE module = AfxGetResourceHandle();
    for (const BitmapCase& c : Cases()) {
        HRSRC found = FindResource(module, MAKEINTRESOURCE(c.id), RT_BITMAP);
        ASSERT_NE(nullptr, found);
        const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
        // A snapshot of the resource bytes taken before loading; the load must leave the resource
        // itself untouched even when it replaces colours.
        const std::vector<unsigned char> before(data, data + SizeofResource(module, found));
        CWzdBitmap bitmap;
        bitmap.LoadDibResource(c.id, true, magenta);
        EXPECT_EQ(before, std::vector<unsigned char>(data, data + SizeofResource(module, found))) << c.file;
    }
}

TEST(WzdBitmap, PixelsAreThoseImageMagickReads)
{
    for (const BitmapCase& c : Cases()) {
        CWzdBitmap bitmap;
        bitmap.LoadDibResource(c.id, false, magenta);
        const auto expected = ImageMagickPixels(TestBitmapPath(c.file));
        // The size is checked first, so an empty read fails here with the file name; TopDown.bmp
        // must give 3 × 2 = 6 pixels.
        ASSERT_EQ(static_cast<std::size_t>(c.width * (c.height < 0 ? -c.height : c.height)), expected.size()) << c.file;
        EXPECT_EQ(expected, Pixels(bitmap)) << c.file;
    }
}

TEST(WzdBitmap, AMissingResourceLoadsNothing)
{
    CWzdBitmap bitmap;
    // A load from an id with no resource must leave the object empty, with no handle and no
    // palette.
    bitmap.LoadDibResource(4242, true, magenta);
    EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
    EXPECT_EQ(nullptr, bitmap.palette);
}

TEST(WzdBitmap, ASecondLoadReplacesTheFirst)
{
    CWzdBitmap bitmap;
    bitmap.LoadDibResource(IDB_TEST_SIXTEEN, false, magenta);
    // The second load must drop the first bitmap's palette, and the third must build a new
    // two-entry one.
    bitmap.LoadDibResource(IDB_TEST_TRUE_COLOUR, false, magenta);
    EXPECT_EQ(6, bitmap.width);
    EXPECT_EQ(nullptr, bitmap.palette);
    bitmap.LoadDibResource(IDB_TEST_MONO, false, magenta);
    ASSERT_NE(nullptr, bitmap.palette);
    EXPECT_EQ(2, bitmap.palette->GetEntryCount());
}

// A bitmap resource made here: a header of the given size and bit count,
// bytes of colour table, bytes of bits. Each is a block of its own, so that
// the sanitizer sees any read past its end.
struct MadeResource
{
    const char* name;
    LONG width;
    LONG height;
    WORD bitCount;
    DWORD usedColours;
    DWORD compression;
    std::size_t tableBytes;
    std::size_t bitsBytes;
    // Whether the stock loader is expected to accept the resource; a CWzdBitmap load must then
    // succeed too.
    bool loads;
    // Defaults to the true header size and is overridden to make the header lie about its own
    // length.
    DWORD headerSize = sizeof(BITMAPINFOHEADER);
};

std::vector<unsigned char> ResourceBytes(const MadeResource& r)
{
    // The block always has room for a full BITMAPINFOHEADER whatever headerSize claims, and the
    // table and bit bytes are filled with 0x5A rather than zero.
    std::vector<unsigned char> bytes(sizeof(BITMAPINFOHEADER) + r.tableBytes + r.bitsBytes, 0x5A);
    // Fields not set here, such as the image size and resolution, stay zero.
    BITMAPINFOHEADER header{};
    header.biSize = r.headerSize;
    header.biWidth = r.width;
    header.biHeight = r.height;
    header.biPlanes = 1;
    header.biBitCount = r.bitCount;
    header.biCompression = r.compression;
    header.biClrUsed = r.usedColours;
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

// Headers that cannot be a bitmap, or that claim more than the resource
// holds: neither loader makes anything of them or reads past their end, and
// neither throws; what the object held before stays.
TEST(BitmapResources, ResourcesThatCannotBeLoadNothing)
{
    // Rows are padded to four bytes: a 2 by 2, 24-bit bitmap needs 16 bytes (6 padded to 8 per
    // row), so 8 is cut short; 8 bits with no used count means 256 entries, or 1024 table bytes,
    // so 64 is cut short; the 16-bit case carries three 4-byte masks (12 bytes) and one padded row
    // of 4.
    const MadeResource made[] = {
        {"2 x 2, 24 bits", 2, 2, 24, 0, BI_RGB, 0, 16, true},
        {"1 x 1, 16 bits in bit fields", 1, 1, 16, 0, BI_BITFIELDS, 12, 4, true},
        {"bits cut short", 2, 2, 24, 0, BI_RGB, 0, 8, false},
        {"colour table cut short", 2, 2, 8, 0, BI_RGB, 64, 8, false},
        {"highest used-colour count", 2, 2, 8, 0xFFFFFFFF, BI_RGB, 1024, 8, false},
        {"lowest height", 2, INT_MIN, 24, 0, BI_RGB, 0, 16, false},
        {"highest size", INT_MAX, INT_MAX, 24, 0, BI_RGB, 0, 16, false},
        {"40000 square", 40000, 40000, 24, 0, BI_RGB, 0, 16, false},
        {"no width", 0, 2, 24, 0, BI_RGB, 0, 16, false},
        {"highest header size", 2, 2, 24, 0, BI_RGB, 0, 16, false, 0xFFFFFFFF},
        {"a core header's size", 2, 2, 24, 0, BI_RGB, 0, 16, false, 12},
    };
    // Static so that the blocks and their registration are made once and kept across repeated
    // runs; entries holds pointers into blocks and is handed to the registration, so neither may
    // grow once it is made.
    static std::vector<std::vector<unsigned char>> blocks;
    static std::vector<ResourceEntry> entries;
    static std::unique_ptr<ResourceRegistration> registration;
    // One id per block from 950 upward: 11 made headers and the short block take 950 to 961.
    const UINT firstId = 950;
    if (!registration) {
        for (const MadeResource& r : made)
            blocks.push_back(ResourceBytes(r));
        // And a block too short to hold a header.
        blocks.emplace_back(20, 0);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            entries.push_back(
                ResourceEntry{RT_BITMAP_ID, firstId + static_cast<UINT>(i), blocks[i].data(), blocks[i].size()});
        registration = std::make_unique<ResourceRegistration>(entries.data(), entries.size());
    }

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The short block has no MadeResource and never loads.
        const bool loads = i < std::size(made) && made[i].loads;
        SCOPED_TRACE(i < std::size(made) ? made[i].name : "shorter than a header");
        const UINT id = firstId + static_cast<UINT>(i);
        CBitmap plain;
        EXPECT_NO_THROW(EXPECT_EQ(loads, plain.LoadBitmap(id) != FALSE));

        CWzdBitmap bitmap;
        // A 16-colour bitmap is loaded first, so a refused load can be seen to keep the earlier
        // handle and palette.
        bitmap.LoadDibResource(IDB_TEST_SIXTEEN, false, magenta);
        HGDIOBJ before = bitmap.GetSafeHandle();
        EXPECT_NO_THROW(bitmap.LoadDibResource(id, true, magenta));
        if (loads) {
            EXPECT_NE(nullptr, bitmap.GetSafeHandle());
            EXPECT_EQ(made[i].width, bitmap.width);
            // Both loadable headers have no colour table, so no palette is made.
            EXPECT_EQ(nullptr, bitmap.palette);
        } else {
            EXPECT_EQ(before, bitmap.GetSafeHandle());
            ASSERT_NE(nullptr, bitmap.palette);
            EXPECT_EQ(16, bitmap.palette->GetEntryCount());
        }
    }
}

TEST(BitmapResources, LoadBitmapFindsThemById)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_TEST_TWENTY));
    // The stock loader, finding the test resource by id, must give the same pixels as
    // ImageMagick's reading of the file.
    EXPECT_EQ(ImageMagickPixels(TestBitmapPath("Twenty.bmp")), Pixels(bitmap));
}

} // namespace
