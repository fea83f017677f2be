// Code 39 bar codes: the symbol's elements and widths, the bars of each
// orientation on a recording, and the drawn symbol read back by zbar.
#include "common/Code39.h"
#include "platform/RectIs.h"

#include "platform/drawing/CairoSurface.h"
#include "platform/drawing/RecordingSurface.h"

#include <gtest/gtest.h>
#include <zbar.h>

#include <memory>
#include <vector>

using namespace zbar;

namespace {

// The start and stop pattern. As the counts below show, b and w are a narrow bar and a narrow
// space, and B and W are a wide bar and a wide space.
const std::string star = "bWbwBwBwb";

TEST(Code39Elements, StartAndStopAroundEachCharacterWithItsGap)
{
    // Layout: start, a narrow gap, each character's nine elements followed by a narrow gap, then
    // stop. Small letters give the same elements as capitals.
    EXPECT_EQ(star + "w" + "BwbwbWbwB" + "w" + "bwBwbWbwB" + "w" + star, Code39Elements("AB"));
    EXPECT_EQ(Code39Elements("AB"), Code39Elements("ab"));
    EXPECT_EQ(Code39Elements("QUILL-2.5"), Code39Elements("quill-2.5"));
    // A character outside the set leaves only its gap.
    EXPECT_EQ(star + "w" + "BwbwbWbwB" + "w" + "w" + "bwBwbWbwB" + "w" + star, Code39Elements("A!B"));
    // A "*" in the text is drawn with the start and stop pattern.
    EXPECT_EQ(star + "w" + star + "w" + star, Code39Elements("*"));
    EXPECT_EQ(star + "w" + "bWbwbWbWb" + "w" + star, Code39Elements("+"));
    // With no text only start, gap and stop remain.
    EXPECT_EQ(star + "w" + star, Code39Elements(""));
}

TEST(Code39Elements, EveryCharacterHasFiveBarsAndThreeWideElements)
{
    const std::string set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    for (char c : set) {
        const std::string all = Code39Elements(std::string(1, c));
        // Each character's pattern begins after the start (9 elements) and its gap, so at offset
        // 10.
        const std::string pattern = all.substr(star.size() + 1, 9);
        int bars = 0, wide = 0;
        for (char e : pattern) {
            bars += (e == 'b' || e == 'B');
            wide += (e == 'B' || e == 'W');
        }
        EXPECT_EQ(5, bars) << c;
        EXPECT_EQ(3, wide) << c;
        // Bars and spaces alternate from a bar.
        for (std::size_t i = 0; i < pattern.size(); ++i)
            EXPECT_EQ(i % 2 == 0, pattern[i] == 'b' || pattern[i] == 'B') << c;
    }
    // No two characters share a pattern.
    for (std::size_t i = 0; i < set.size(); ++i)
        for (std::size_t j = i + 1; j < set.size(); ++j)
            EXPECT_NE(Code39Elements(set.substr(i, 1)), Code39Elements(set.substr(j, 1))) << set[i] << set[j];
}

// Code39Orientation gives a quarter turn from 0 to 3. For example, 405 % 360 is 45, giving 1, and
// 404 leaves 44, giving 0. Negative angles stay negative after the modulo: -46 gives 3, and -45
// gives 0.
TEST(Code39Orientation, AnglesModulo360KeepTheirSign)
{
    const std::pair<int, int> cases[] = {
        {0, 0},   {44, 0},  {-45, 0},  {45, 1},  {90, 1},  {134, 1}, {135, 2},  {224, 2}, {225, 3},
        {270, 3}, {-90, 3}, {-180, 3}, {-46, 3}, {405, 1}, {359, 3}, {-359, 3}, {720, 0}, {404, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Code39Orientation(c.first)) << c.first;
}

class Code39Recording : public testing::Test
{
protected:
    // Every DrawCode39 here fills rectangles on the recording surface. Bars reads those fills, and
    // surface->Clear empties them between drawings.
    Code39Recording() { dc.CreateSurfaceDC(surface); }
    std::vector<FillRequest> Bars() const { return surface->Fills(); }
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    CDC dc;
};

// A rectangle 6400 wide for two characters: 4 x 16 narrow units of 100.
TEST_F(Code39Recording, BarsOfEachOrientation)
{
    struct Case
    {
        int angle;
        RECT first, second, third, last;
    };
    // The 15 units of the start pattern add up as b1 W3 b1 w1 B3 w1 B3 w1 b1, with a 1-unit gap
    // after. That makes the bars 0-100, 400-500 and 600-900. With start, A, B and stop at 16 units
    // each, stop begins at 4800 and its last bar is 6200-6300; the 64th unit stays empty. Four
    // patterns of 5 bars give 20 fills. At 90 degrees the bars run up from the corner, at 180 left
    // and at 270 down.
    const Case cases[] = {
        {0, {0, 0, 100, 50}, {400, 0, 500, 50}, {600, 0, 900, 50}, {6200, 0, 6300, 50}},
        {90, {0, -100, 50, 0}, {0, -500, 50, -400}, {0, -900, 50, -600}, {0, -6300, 50, -6200}},
        {180, {-100, -50, 0, 0}, {-500, -50, -400, 0}, {-900, -50, -600, 0}, {-6300, -50, -6200, 0}},
        {270, {-50, 0, 0, 100}, {-50, 400, 0, 500}, {-50, 600, 0, 900}, {-50, 6200, 0, 6300}},
    };
    for (const Case& c : cases) {
        surface->Clear();
        DrawCode39(&dc, RECT{0, 0, 6400, 50}, "AB", c.angle, RGB(0, 0, 128));
        const auto bars = Bars();
        ASSERT_EQ(20u, bars.size()) << c.angle;
        EXPECT_TRUE(RectIs(bars[0].logical, c.first.left, c.first.top, c.first.right, c.first.bottom)) << c.angle;
        EXPECT_TRUE(RectIs(bars[1].logical, c.second.left, c.second.top, c.second.right, c.second.bottom)) << c.angle;
        EXPECT_TRUE(RectIs(bars[2].logical, c.third.left, c.third.top, c.third.right, c.third.bottom)) << c.angle;
        EXPECT_TRUE(RectIs(bars[19].logical, c.last.left, c.last.top, c.last.right, c.last.bottom)) << c.angle;
        for (const FillRequest& bar : bars)
            EXPECT_EQ(RGB(0, 0, 128), bar.colour);
    }
}

TEST_F(Code39Recording, BarsStartAtTheRectanglesCorner)
{
    // The first bar starts at the rectangle's left and top. At 90 degrees it rises from there, to
    // y 200.
    DrawCode39(&dc, RECT{1000, 300, 7400, 350}, "AB", 0, RGB(0, 0, 0));
    EXPECT_TRUE(RectIs(Bars().at(0).logical, 1000, 300, 1100, 350));
    surface->Clear();
    DrawCode39(&dc, RECT{1000, 300, 7400, 350}, "AB", 90, RGB(0, 0, 0));
    EXPECT_TRUE(RectIs(Bars().at(0).logical, 1000, 200, 1050, 300));
}

TEST_F(Code39Recording, NarrowWidthIsTruncatedHundredths)
{
    struct Case
    {
        const char* text;
        LONG width;
        LONG firstBarRight; // narrow / 100
        LONG secondBarLeft; // 4 x narrow / 100
    };
    // The narrow width in hundredths is width * 100 / units, truncated, with units = (characters +
    // 2) * 16. For "": 10000 / 32 = 312. The first bar's right edge is 312 / 100 = 3, and the
    // second bar's left edge is 4 * 312 / 100 = 12.
    const Case cases[] = {
        {"AB", 640, 10, 40},   // 64000 / 64 = 1000
        {"A", 1000, 20, 83},   // 100000 / 48 = 2083
        {"A!B", 800, 10, 40},  // 80000 / 80 = 1000: the "!" counts
        {"", 100, 3, 12},      // 10000 / 32 = 312
        {"HELLO", 700, 6, 25}, // 70000 / 112 = 625
    };
    for (const Case& c : cases) {
        surface->Clear();
        DrawCode39(&dc, RECT{0, 0, c.width, 10}, c.text, 0, RGB(0, 0, 0));
        const auto bars = Bars();
        ASSERT_GE(bars.size(), 2u);
        EXPECT_EQ(c.firstBarRight, bars[0].logical.right) << c.text;
        EXPECT_EQ(c.secondBarLeft, bars[1].logical.left) << c.text;
    }
}

TEST_F(Code39Recording, BackgroundColourIsSetBack)
{
    // DrawCode39 may change the background colour, but the colour set here must be back
    // afterwards. The bars still take the colour passed in.
    dc.SetBkColor(RGB(1, 2, 3));
    DrawCode39(&dc, RECT{0, 0, 640, 10}, "QM", 0, RGB(200, 0, 0));
    EXPECT_EQ(RGB(1, 2, 3), dc.GetBkColor());
    ASSERT_FALSE(Bars().empty());
    EXPECT_EQ(RGB(200, 0, 0), Bars().back().colour);
}

TEST_F(Code39Recording, MetricRectangleRunsDownThePage)
{
    dc.SetMapMode(MM_LOMETRIC);
    // A bottom of -254 tenths of a mm is one inch down the page, so the bars are 96 device pixels
    // tall. A width of 100 maps to 37.8, which rounds to 38.
    DrawCode39(&dc, RECT{0, 0, 6400, -254}, "AB", 0, RGB(0, 0, 0));
    const auto bars = Bars();
    ASSERT_EQ(20u, bars.size());
    EXPECT_TRUE(RectIs(bars[0].logical, 0, 0, 100, -254));
    EXPECT_TRUE(RectIs(bars[0].device, 0, 0, 38, 96));
}

TEST(ScaleRect, MultipliesEachCoordinate)
{
    RECT out{};
    // Each of the four coordinates is multiplied by the factor; a factor of 0 gives an empty
    // rectangle at the origin.
    ScaleRect(3, RECT{1, -2, 3, 40}, out);
    EXPECT_TRUE(RectIs(out, 3, -6, 9, 120));
    ScaleRect(0, RECT{1, 2, 3, 4}, out);
    EXPECT_TRUE(RectIs(out, 0, 0, 0, 0));
}

// Read back by zbar from the pixels.

std::vector<std::string> Decode(const RasterSurface& surface)
{
    // Averages red, green and blue into one grey byte per pixel, in rows of w, for zbar's Y800
    // format.
    const int w = surface.Width(), h = surface.Height();
    std::vector<unsigned char> grey(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            grey[static_cast<std::size_t>(y) * w + x] =
                static_cast<unsigned char>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
        }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Turns every symbology off, then turns Code 39 back on, so only Code 39 symbols are reported.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_CODE39, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(w), static_cast<unsigned>(h));
    // A null cleanup handler, so zbar does not free the vector's storage. grey outlives the scan.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    zbar_scan_image(scanner, image);
    std::vector<std::string> found;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
        if (zbar_symbol_get_type(s) == ZBAR_CODE39)
            found.emplace_back(zbar_symbol_get_data(s));
    // The found strings were copied out before the image and scanner are destroyed.
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

TEST(Code39Decoded, EveryCharacterInEveryOrientationReadsBack)
{
    const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    // 45 characters of 16 narrow units in 1440 pixels: 2-pixel narrow bars.
    struct Case
    {
        int angle;
        RECT rect;
    };
    // Each rectangle is 1440 long along the bars' direction and 60 thick, and is placed so that
    // the turned symbol stays inside the 1600 x 1600 image. For example, at 90 degrees it rises
    // from y 1520 to 80.
    const Case cases[] = {
        {0, {80, 100, 1520, 160}},
        {90, {100, 1520, 1540, 1580}},
        {180, {1520, 160, 2960, 220}},
        {270, {160, 80, 1600, 140}},
    };
    for (const Case& c : cases) {
        auto surface = std::make_shared<RasterSurface>(1600, 1600);
        CDC dc;
        dc.CreateSurfaceDC(surface);
        DrawCode39(&dc, c.rect, text, c.angle, RGB(0, 0, 0));
        const auto found = Decode(*surface);
        ASSERT_EQ(1u, found.size()) << c.angle;
        EXPECT_EQ(text, found[0]) << c.angle;
    }
}

TEST(Code39Decoded, LowerCaseReadsAsCapitals)
{
    auto surface = std::make_shared<RasterSurface>(800, 120);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    // 9 + 2 characters: 176 narrow units of 4 pixels.
    DrawCode39(&dc, RECT{48, 20, 48 + 704, 100}, "pack-33 a", 0, RGB(20, 20, 90));
    // The symbol is 704 pixels long: 176 units of 4 pixels.
    const auto found = Decode(*surface);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("PACK-33 A", found[0]);
}

} // namespace
