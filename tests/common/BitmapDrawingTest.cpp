// DrawBitmap: where the copy goes, how big and from where, in the text and
// metric mapping modes, and the pixels it leaves on an image.
#include "common/BitmapDrawing.h"
#include "platform/RectIs.h"

#include "platform/drawing/CairoSurface.h"
#include "platform/drawing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// 4 x 3, every pixel its own colour: 0x00RRGGBB = row * 16 + column + 1 in red.
class BitmapDrawing : public testing::Test
{
protected:
    // Fills the 12 pixels row by row at index y * 4 + x and makes a 4 x 3, 32-bit bitmap from
    // them. Because no two pixels share a colour, a copy that is shifted, cut or mirrored shows up
    // as a wrong pixel.
    BitmapDrawing()
    {
        std::uint32_t pixels[12];
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                pixels[y * 4 + x] = Colour(x, y);
        bitmap.CreateBitmap(4, 3, 1, 32, pixels);
    }
    // Puts y * 16 + x + 1 in the red byte of a 0x00RRGGBB pixel and 0x40 in the blue byte. For
    // example, (3, 2) gives 36, so the pixel is 0x240040.
    static std::uint32_t Colour(int x, int y) { return (static_cast<std::uint32_t>(y * 16 + x + 1) << 16) | 0x40; }
    // The same colour as a COLORREF, where red sits in the low byte, so that surface->Pixel can be
    // compared with what Colour stored.
    static COLORREF Ref(int x, int y) { return RGB(static_cast<BYTE>(y * 16 + x + 1), 0, 0x40); }
    CBitmap bitmap;
};

TEST_F(BitmapDrawing, TextModeCopiesTheWholeBitmapToThePoint)
{
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    // In MM_TEXT one logical unit is one device pixel, so both rectangles are the point plus the
    // bitmap's 4 x 3 size.
    DrawBitmap(10, 20, &dc, &bitmap);
    const auto blits = surface->Blits();
    ASSERT_EQ(1u, blits.size());
    EXPECT_TRUE(RectIs(blits[0].logical, 10, 20, 14, 23));
    EXPECT_TRUE(RectIs(blits[0].device, 10, 20, 14, 23));
    EXPECT_EQ(0, blits[0].sourceLogical.x);
    EXPECT_EQ(0, blits[0].sourceLogical.y);
    EXPECT_TRUE(RectIs(blits[0].sourceDevice, 0, 0, 4, 3));
    EXPECT_EQ(SRCCOPY, blits[0].rop);
}

TEST_F(BitmapDrawing, MetricModeSizeIsInTenthsOfAMillimetreRunningDown)
{
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    dc.SetMapMode(MM_LOMETRIC);
    DrawBitmap(100, -200, &dc, &bitmap);
    const auto blits = surface->Blits();
    ASSERT_EQ(1u, blits.size());
    // 4 x 3 pixels at 96 per inch: 10.6 x 7.9 -> 11 x 8 tenths of a mm, y down.
    EXPECT_TRUE(RectIs(blits[0].logical, 100, -200, 111, -208));
    // At 96 per inch, x 100 tenths of a mm is 100 / 254 * 96 = 37.8, which rounds to 38, and y
    // -200 is 75.6, which rounds to 76. The device size stays 4 x 3 pixels.
    EXPECT_TRUE(RectIs(blits[0].device, 38, 76, 42, 79));
    EXPECT_EQ(0, blits[0].sourceLogical.x);
    EXPECT_EQ(0, blits[0].sourceLogical.y);
    // The source runs the same way: no mirroring.
    EXPECT_TRUE(RectIs(blits[0].sourceDevice, 0, 0, 4, 3));
}

TEST_F(BitmapDrawing, TheSizeDoesNotDependOnTheOrigins)
{
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    dc.SetViewportOrg(30, 40);
    DrawBitmap(0, 0, &dc, &bitmap);
    // A viewport origin of (30, 40) moves the copy but leaves it 4 x 3 pixels.
    EXPECT_TRUE(RectIs(surface->Blits().at(0).device, 30, 40, 34, 43));
}

TEST_F(BitmapDrawing, PixelsLandWhereTheCornerIsInEveryMode)
{
    for (int mode : {MM_TEXT, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_TWIPS}) {
        auto surface = std::make_shared<RasterSurface>(120, 120);
        CDC dc;
        dc.CreateSurfaceDC(surface);
        dc.SetMapMode(mode);
        // The logical point of device pixel (50, 60).
        POINT corner{50, 60};
        // Logical coordinates are rounded, so mapping back may not give (50, 60) again. The checks
        // therefore use landed, the corner the drawing really used.
        dc.DPtoLP(&corner);
        DrawBitmap(corner.x, corner.y, &dc, &bitmap);
        POINT landed{corner.x, corner.y};
        dc.LPtoDP(&landed);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Ref(x, y), surface->Pixel(landed.x + x, landed.y + y))
                    << "mode " << mode << " " << x << "," << y;
        // The test expects white just right of, below and above the copy: nothing spills over or
        // shifts by a row.
        EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(landed.x + 4, landed.y));
        EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(landed.x, landed.y + 3));
        EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(landed.x, landed.y - 1));
    }
}

TEST_F(BitmapDrawing, TheBitmapIsFreeAgainAfterwards)
{
    auto surface = std::make_shared<RasterSurface>(10, 10);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    DrawBitmap(0, 0, &dc, &bitmap);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // Selecting the bitmap into a second DC is expected to succeed, so DrawBitmap must have taken
    // it out of whatever DC it drew from.
    EXPECT_NE(nullptr, memory.SelectObject(&bitmap));
}

} // namespace
