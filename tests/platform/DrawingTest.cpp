// Device contexts on the recording and raster surfaces: mapping modes,
// device caps, fonts and text, fills, copies, pages; the drawing objects and
// run-time classes they rest on.
#include "RectIs.h"
#include "TempFolder.h"
#include "TestDialogs.h"

#include "platform/drawing/CairoSurface.h"
#include "platform/drawing/FontEngine.h"
#include "platform/drawing/RecordingSurface.h"
#include "platform/framework/Afx.h"
#include "platform/headless/HeadlessUi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Fixture that gives each test a context drawing onto a RecordingSurface, so tests can read back
// what was drawn as text, fill, blit and page records instead of pixels.
class RecordingDC : public testing::Test
{
protected:
    // The surface member is declared before dc, so it is already built when this body binds the
    // context to it.
    RecordingDC() { dc.CreateSurfaceDC(surface); }
    // A default RecordingSurface reports 1920 by 1080 pixels at 96 per inch, as the DeviceCaps
    // test checks, so device and logical units agree until a test changes the mapping mode.
    std::shared_ptr<RecordingSurface> surface = std::make_shared<RecordingSurface>();
    CDC dc;
};

// Run-time classes.

TEST(RuntimeClass, NamesAndBasesFollowTheClassTree)
{
    // CBitmap's chain runs through CGdiObject up to CObject, whose base pointer is null. CDC sits
    // outside the CGdiObject branch, and the derivation check is one-way: CDialog is a CWnd, but
    // not the other way round.
    CBitmap bitmap;
    EXPECT_STREQ("CBitmap", bitmap.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CGdiObject), RUNTIME_CLASS(CBitmap)->m_pBaseClass);
    EXPECT_TRUE(bitmap.IsKindOf(RUNTIME_CLASS(CGdiObject)));
    EXPECT_TRUE(bitmap.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(bitmap.IsKindOf(RUNTIME_CLASS(CPalette)));
    EXPECT_TRUE(RUNTIME_CLASS(CDialog)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(RUNTIME_CLASS(CDialog)));
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
    CDC dc;
    EXPECT_TRUE(dc.IsKindOf(RUNTIME_CLASS(CDC)));
    EXPECT_FALSE(dc.IsKindOf(RUNTIME_CLASS(CGdiObject)));
}

// Mapping modes.

struct MappingCase
{
    // Display resolution in pixels per inch, used for both axes of the surface.
    int mode;
    int ppi;
    // Point given to LPtoDP, and the device point it must come back as.
    POINT logical;
    POINT device;
};

TEST(MappingModes, LogicalToDeviceAndBack)
{
    // Every metric and English mode counts y upward, so a negative logical y maps to a positive
    // device y. For example, LOMETRIC at 600: 100 x 600 / 254 = 236.2 gives 236, and y 50 gives
    // 118.1, which turns into -118.
    const MappingCase cases[] = {
        {MM_TEXT, 96, {17, -4}, {17, -4}},
        // 0.1 mm, y upward: 254 units an inch.
        {MM_LOMETRIC, 96, {254, -254}, {96, 96}},
        {MM_LOMETRIC, 96, {100, -100}, {38, 38}},   // 37.8
        {MM_LOMETRIC, 600, {100, 50}, {236, -118}}, // 236.2, 118.1
        {MM_HIMETRIC, 96, {2540, -1270}, {96, 48}},
        {MM_LOENGLISH, 96, {100, -50}, {96, 48}},
        {MM_HIENGLISH, 300, {1000, -1000}, {300, 300}},
        {MM_TWIPS, 96, {1440, -720}, {96, 48}},
        // Halves round away from zero: 127 x 96 / 254 = 48 exactly, 1.5 x ... below.
        {MM_LOMETRIC, 96, {-127, 127}, {-48, -48}},
    };
    // Each case gets a fresh context, so no mode from an earlier case carries over. The first
    // SetMapMode must therefore return the starting mode, MM_TEXT.
    for (const MappingCase& c : cases) {
        CDC dc;
        dc.CreateSurfaceDC(std::make_shared<RecordingSurface>(1000, 1000, c.ppi));
        EXPECT_EQ(MM_TEXT, dc.SetMapMode(c.mode));
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(c.device.x, p.x) << "mode " << c.mode << " ppi " << c.ppi;
        EXPECT_EQ(c.device.y, p.y) << "mode " << c.mode << " ppi " << c.ppi;
    }
}

TEST(MappingModes, RoundingAndOrigins)
{
    CDC dc;
    // At 100 pixels per inch, 254 LOMETRIC units are exactly 100 pixels, which keeps the rounding
    // cases below easy to check by hand.
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>(1000, 1000, 100));
    dc.SetMapMode(MM_LOMETRIC);
    // 254 units = 100 pixels: 127 units is exactly 50, 1.27 units 0.5 -> 1.
    POINT points[3] = {{127, 0}, {-1, 0}, {2, 0}};
    // Rounding is to nearest: -1 x 100 / 254 = -0.39 gives 0, and 2 units = 0.79 gives 1.
    dc.LPtoDP(points, 3);
    EXPECT_EQ(50, points[0].x);
    EXPECT_EQ(0, points[1].x); // -0.39
    EXPECT_EQ(1, points[2].x); // 0.79
    // Back: a device pixel is 2.54 units.
    POINT back{1, 1};
    // Going back, one pixel is 2.54 units and rounds to 3. The y axis flips, so device y 1 becomes
    // logical -3.
    dc.DPtoLP(&back);
    EXPECT_EQ(3, back.x);
    EXPECT_EQ(-3, back.y);
    // Sizes stay positive both ways.
    SIZE size{100, 100};
    // Unlike points, SIZE conversion drops the y flip, so 100 pixels become 254 units on both axes
    // and not -254 on cy.
    dc.DPtoLP(&size);
    EXPECT_EQ(254, size.cx);
    EXPECT_EQ(254, size.cy);
    dc.LPtoDP(&size);
    EXPECT_EQ(100, size.cy);
    // Origins move the mapping.
    dc.SetWindowOrg(254, 0);
    dc.SetViewportOrg(10, 20);
    POINT p{508, -254};
    // x: (508 - 254) x 100 / 254 = 100, plus the viewport origin 10 gives 110. y: -254 flips to
    // 100, plus 20 gives 120.
    dc.LPtoDP(&p);
    EXPECT_EQ(110, p.x);
    EXPECT_EQ(120, p.y);
    // The inverse conversion takes the point exactly back, since both values map onto whole pixels
    // here.
    dc.DPtoLP(&p);
    EXPECT_EQ(508, p.x);
    EXPECT_EQ(-254, p.y);
    // In LOMETRIC at 100 per inch, the window extent is 254 units against a viewport extent of 100
    // pixels. The viewport's negative cy is what turns y upward.
    EXPECT_EQ(254, dc.GetWindowExt().cx);
    EXPECT_EQ(-100, dc.GetViewportExt().cy);
    // An unknown mode number is refused with 0 and leaves the current mode in place.
    EXPECT_EQ(0, dc.SetMapMode(99));
    EXPECT_EQ(MM_LOMETRIC, dc.GetMapMode());
}

// Device caps.

TEST(DeviceCaps, DisplayRecordingAndScreen)
{
    CDC dc;
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>());
    // These are the default RecordingSurface's numbers.
    EXPECT_EQ(1920, dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(1080, dc.GetDeviceCaps(VERTRES));
    EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(96, dc.GetDeviceCaps(LOGPIXELSY));
    // HORZSIZE is in millimetres: 1920 / 96 = 20 inches x 25.4 = 508. For VERTSIZE, 11.25 inches
    // give 285.75, which rounds to 286.
    EXPECT_EQ(508, dc.GetDeviceCaps(HORZSIZE)); // 1920 / 96 inches
    EXPECT_EQ(286, dc.GetDeviceCaps(VERTSIZE)); // 285.75
    EXPECT_EQ(DT_RASDISPLAY, dc.GetDeviceCaps(TECHNOLOGY));

    // The screen context from GetDC(nullptr) reports the same 96 per inch and 1920 width as the
    // default recording surface.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(96, GetDeviceCaps(screen, LOGPIXELSY));
    EXPECT_EQ(1920, GetDeviceCaps(screen, HORZRES));
    ReleaseDC(nullptr, screen);
}

TEST(DeviceCaps, APrinterSurfaceTellsItsPaper)
{
    // A SurfaceCaps describes a printer page. The printable area is given in widthPixels and
    // heightPixels, the whole sheet in physicalWidth and physicalHeight, and the margin in the
    // physical offsets.
    SurfaceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.widthPixels = 4760; // A4 less 5 mm a side at 600 dpi
    caps.heightPixels = 6779;
    caps.pixelsPerInchX = caps.pixelsPerInchY = 600;
    caps.physicalWidth = 4960;
    caps.physicalHeight = 7016;
    caps.physicalOffsetX = 100;
    caps.physicalOffsetY = 118;
    CDC dc;
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>(caps));
    EXPECT_EQ(DT_RASPRINTER, dc.GetDeviceCaps(TECHNOLOGY));
    // HORZSIZE is measured on the printable width, not the sheet: 4760 / 600 x 25.4 = 201.5, which
    // rounds to 202. VERTSIZE: 6779 / 600 x 25.4 = 286.98, which gives 287.
    EXPECT_EQ(202, dc.GetDeviceCaps(HORZSIZE)); // 201.5
    EXPECT_EQ(287, dc.GetDeviceCaps(VERTSIZE));
    // PHYSICALWIDTH and PHYSICALOFFSETY come back exactly as set in the caps.
    EXPECT_EQ(4960, dc.GetDeviceCaps(PHYSICALWIDTH));
    EXPECT_EQ(118, dc.GetDeviceCaps(PHYSICALOFFSETY));
}

// Fonts and text.

TEST(Fonts, ArialIsLiberationSansWithArialsMetrics)
{
    // The face name Arial resolves to the Liberation Sans family at both weights.
    EXPECT_EQ("Liberation Sans", FindDeviceFont("Arial", FW_NORMAL, false, 16).Family());
    EXPECT_EQ("Liberation Sans", FindDeviceFont("Arial", FW_BOLD, false, 16).Family());

    CDC dc;
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>());
    CFont font;
    // CreatePointFont takes tenths of a point, so 120 is 12 points.
    ASSERT_TRUE(font.CreatePointFont(120, "Arial"));
    LOGFONT lf;
    font.GetLogFont(&lf);
    // With no context given, the conversion uses 96 per inch: 12 x 96 / 72 = 16. The negative sign
    // asks for em height rather than cell height.
    EXPECT_EQ(-16, lf.lfHeight); // 120 x 96 / 720
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(nullptr, old);
    TEXTMETRIC tm;
    // Each metric is rounded on its own, so the height is 14 + 3 = 17, and the internal leading is
    // that cell height less the 16-pixel em.
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    // Ascent 1854 and descent 434 of 2048 units, each rounded at 16 pixels.
    EXPECT_EQ(14, tm.tmAscent);
    EXPECT_EQ(3, tm.tmDescent);
    EXPECT_EQ(17, tm.tmHeight);
    EXPECT_EQ(1, tm.tmInternalLeading);
    // The weighted lower-case average (904 units), not the font file's
    // stored average of all its glyphs (1187), which would give 9.
    EXPECT_EQ(7, tm.tmAveCharWidth);
    // Widths are Arial's: "W" 1933 units, "i" 455, " " 569 -> 15, 4, 4.
    EXPECT_EQ(15, dc.GetTextExtent("W", 1).cx);
    // "i" is 455 x 16 / 2048 = 3.55, which rounds to 4.
    EXPECT_EQ(4, dc.GetTextExtent("i", 1).cx);
    // Widths of "W i" add up as whole pixels: 15 + 4 + 4 = 23. The height is the 17-pixel cell.
    EXPECT_EQ(23, dc.GetTextExtent("W i", 3).cx);
    EXPECT_EQ(17, dc.GetTextExtent("W i", 3).cy);
    // The count limits measurement to the first character, so "Wi" measured with count 1 is just
    // "W".
    EXPECT_EQ(dc.GetTextExtent("W", 1).cx, dc.GetTextExtent(CString("Wi"), 1).cx);
    dc.SelectObject(old);
}

TEST(Fonts, MetricModeTextIsMeasuredInLogicalUnits)
{
    CDC dc;
    // The surface is 4800 by 6600 pixels at 600 per inch.
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>(4800, 6600, 600));
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    LOGFONT lf;
    // In LOMETRIC, lfHeight is read in tenths of a millimetre and turned into device pixels for
    // the font's em.
    lf.lfHeight = -42; // 4.2 mm = 99.2 -> 99 pixels at 600 dpi
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    // Metrics are computed in device pixels and then converted back into logical units, each one
    // rounded separately.
    dc.GetTextMetrics(&tm);
    // 99 pixels: ascent 89.6 -> 90, descent 21 -> 21; back in 0.1 mm.
    EXPECT_EQ(38, tm.tmAscent); // 90 x 254 / 600 = 38.1
    EXPECT_EQ(9, tm.tmDescent); // 8.9
    EXPECT_EQ(47, tm.tmHeight); // 111 -> 46.99
    EXPECT_GT(dc.GetTextExtent("Page 1", 6).cx, 0);
    // Selects the stock system font back into the context before the CFont goes out of scope.
    dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Fonts, PointFontOnAContextTakesItsUnits)
{
    CDC dc;
    dc.CreateSurfaceDC(std::make_shared<RecordingSurface>(4800, 6600, 600));
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    // Passing the context makes CreatePointFont size the font in that context's logical units, not
    // at a 96-per-inch default.
    font.CreatePointFont(120, "Arial", &dc);
    LOGFONT lf;
    font.GetLogFont(&lf);
    // 12 points = 100 pixels at 600 dpi = 42.3 -> 42 tenths of a millimetre.
    EXPECT_EQ(-42, lf.lfHeight);
}

TEST_F(RecordingDC, TextOutRecordsWhereEachCharacterGoes)
{
    CFont font;
    font.CreatePointFont(120, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkColor(RGB(200, 201, 202));
    // First call: the default alignment is top-left, the background is opaque, and both colours
    // are set above.
    EXPECT_TRUE(dc.TextOut(10, 20, "Wi", 2));
    dc.SetBkMode(TRANSPARENT);
    // Right alignment puts the end of the string at x. Baseline alignment puts the baseline, not
    // the top of the cell, at y.
    dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    dc.TextOut(100, 50, CString("W"));

    const auto texts = surface->Texts();
    ASSERT_EQ(2u, texts.size());
    const TextRequest& first = texts[0];
    EXPECT_EQ("Wi", first.text);
    EXPECT_EQ(10, first.logical.x);
    EXPECT_EQ(20, first.logical.y);
    EXPECT_EQ(10, first.device.x);
    EXPECT_EQ(20, first.device.y);
    // Baseline = top 20 + ascent 14 = 34.
    EXPECT_EQ(34, first.baseline);
    EXPECT_EQ((std::vector<int>{15, 4}), first.advances);
    EXPECT_EQ(RGB(1, 2, 3), first.colour);
    EXPECT_TRUE(first.opaque);
    EXPECT_EQ(RGB(200, 201, 202), first.background);
    // The opaque background covers the advances, 15 + 4 = 19 wide, and the 17-pixel cell height.
    EXPECT_TRUE(RectIs(first.backgroundDevice, 10, 20, 29, 37));
    EXPECT_FALSE(first.clipped);
    EXPECT_EQ(16, first.font->EmPixels());

    const TextRequest& second = texts[1];
    EXPECT_FALSE(second.opaque);
    // The right end is at 100, so the left edge is 100 - 15 = 85. The top is baseline 50 less
    // ascent 14 = 36.
    EXPECT_EQ(85, second.device.x); // right end at 100
    EXPECT_EQ(50, second.baseline);
    EXPECT_EQ(36, second.device.y);
}

// One DrawText case: the format flags, the string given, the expected device x of the first drawn
// line, and the text expected after prefix handling.
struct DrawTextCase
{
    UINT format;
    const char* text;
    LONG x;            // device x of the first line
    const char* drawn; // the first line
};

TEST_F(RecordingDC, DrawTextAlignsAndClipsToItsRectangle)
{
    CFont font;
    font.CreatePointFont(120, "Arial");
    dc.SelectObject(&font);
    // "Wi" is 19 pixels wide in a rectangle from 100 to 200.
    const DrawTextCase cases[] = {
        {DT_LEFT, "Wi", 100, "Wi"},    {DT_CENTER, "Wi", 140, "Wi"}, // 100 + (100 - 19) / 2
        {DT_RIGHT, "Wi", 181, "Wi"},   {DT_LEFT, "&Wi", 100, "Wi"},  {DT_LEFT | DT_NOPREFIX, "&Wi", 100, "&Wi"},
        {DT_LEFT, "A&&B", 100, "A&B"},
    };
    // The surface is cleared for each case, so Texts() holds only that case's single line.
    for (const DrawTextCase& c : cases) {
        surface->Clear();
        RECT rect{100, 10, 200, 30};
        // A count of -1 makes DrawText measure the string up to its terminator. The value returned
        // is the height of the drawn text, one 17-pixel line.
        const int height = dc.DrawText(c.text, -1, &rect, c.format);
        EXPECT_EQ(17, height);
        const auto texts = surface->Texts();
        ASSERT_EQ(1u, texts.size()) << c.text;
        // With prefix processing on, a single '&' is removed and '&&' becomes one '&'. DT_NOPREFIX
        // keeps the text as given.
        EXPECT_EQ(c.drawn, texts[0].text);
        // Centred: 100 + (100 - 19) / 2 = 140.5, cut to 140. Right-aligned: 200 - 19 = 181.
        EXPECT_EQ(c.x, texts[0].device.x) << c.text << " " << c.format;
        EXPECT_EQ(10, texts[0].device.y);
        // Unless DT_NOCLIP is set, the line is clipped to the rectangle. The clip is kept in both
        // device and logical terms, and they match in MM_TEXT.
        EXPECT_TRUE(texts[0].clipped);
        EXPECT_TRUE(RectIs(texts[0].clipDevice, 100, 10, 200, 30));
        EXPECT_TRUE(RectIs(texts[0].clipLogical, 100, 10, 200, 30));
    }
    surface->Clear();
    RECT rect{100, 10, 200, 30};
    dc.DrawText("Wi", -1, &rect, DT_NOCLIP);
    EXPECT_FALSE(surface->Texts().at(0).clipped);
}

TEST_F(RecordingDC, DrawTextLinesVerticalPlacesAndMeasuring)
{
    CFont font;
    font.CreatePointFont(120, "Arial");
    dc.SelectObject(&font);
    RECT rect{0, 0, 300, 100};
    // CR LF and a bare LF both end a line. Three lines of 17 make 51.
    EXPECT_EQ(51, dc.DrawText("one\r\ntwo\nthree", -1, &rect, DT_LEFT));
    auto texts = surface->Texts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("three", texts[2].text);
    // The third line starts two line heights down: 2 x 17 = 34.
    EXPECT_EQ(34, texts[2].device.y);

    surface->Clear();
    dc.DrawText("Wi", 2, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    texts = surface->Texts();
    // Vertical centring only applies with DT_SINGLELINE: (100 - 17) / 2 = 41.5, cut to 41.
    EXPECT_EQ(41, texts.at(0).device.y); // (100 - 17) / 2
    surface->Clear();
    dc.DrawText("Wi", 2, &rect, DT_SINGLELINE | DT_BOTTOM);
    // Bottom alignment puts the line at 100 - 17 = 83.
    EXPECT_EQ(83, surface->Texts().at(0).device.y);

    surface->Clear();
    RECT measure{5, 5, 5, 5};
    // DT_CALCRECT measures without drawing. It grows the rectangle from its top-left corner to the
    // widest line, "Wi" at 19 wide, and to two lines of height: 5 + 19 = 24 across and 5 + 34 = 39
    // down.
    EXPECT_EQ(34, dc.DrawText("Wi\nW", -1, &measure, DT_CALCRECT));
    EXPECT_TRUE(RectIs(measure, 5, 5, 24, 39));
    EXPECT_TRUE(surface->Texts().empty());

    // Words wrap at the rectangle's width.
    RECT narrow{0, 0, 40, 100};
    // "Wi Wi" would need 19 + 4 + 19 = 42 pixels, more than the 40 available, so each word gets
    // its own line.
    dc.DrawText("Wi Wi Wi", -1, &narrow, DT_WORDBREAK);
    texts = surface->Texts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("Wi", texts[0].text);
}

TEST(DrawText, MetricModeRectangleRunsDownThePage)
{
    auto surface = std::make_shared<RecordingSurface>(4800, 6600, 600);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    font.CreatePointFont(120, "Arial", &dc);
    dc.SelectObject(&font);
    // The rectangle runs from y -100 down to -150 in tenths of a millimetre, which is downward on
    // the page because y counts upward.
    RECT rect{50, -100, 1050, -150};
    dc.DrawText("Cell", -1, &rect, DT_RIGHT);
    const auto texts = surface->Texts();
    ASSERT_EQ(1u, texts.size());
    // At 600 per inch: 50 gives 118.1 and so 118; 100 gives 236.2 and so 236; 1050 gives 2480.3
    // and so 2480; 150 gives 354.3 and so 354. The y flip makes all of them positive device
    // coordinates.
    EXPECT_TRUE(RectIs(texts[0].clipDevice, 118, 236, 2480, 354));
    EXPECT_EQ(236, texts[0].device.y);
    // Right alignment is worked out in device pixels, against the clip's right edge of 2480.
    EXPECT_EQ(2480 - texts[0].width, texts[0].device.x);
    // The line's logical start is where it went, in 0.1 mm.
    EXPECT_EQ(-100, texts[0].logical.y);
}

// Fills.

TEST_F(RecordingDC, FillSolidRectPaintsAndKeepsItsColourAsBackground)
{
    // Here 254 units are 96 pixels and 127 units are 48.
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetBkColor(RGB(9, 9, 9));
    dc.FillSolidRect(0, 0, 254, -127, RGB(255, 0, 0));
    // FillSolidRect leaves its fill colour behind as the context's background colour, replacing
    // the 9, 9, 9 set above.
    EXPECT_EQ(RGB(255, 0, 0), dc.GetBkColor());
    RECT r{254, -254, 508, 0};
    // In device terms this rectangle is x 96 to 192 and y 96 to 0.
    dc.FillSolidRect(&r, RGB(0, 0, 255));
    const auto fills = surface->Fills();
    ASSERT_EQ(2u, fills.size());
    EXPECT_TRUE(RectIs(fills[0].logical, 0, 0, 254, -127));
    EXPECT_TRUE(RectIs(fills[0].device, 0, 0, 96, 48));
    EXPECT_EQ(RGB(255, 0, 0), fills[0].colour);
    // Given bottom-up, stored normalised.
    EXPECT_TRUE(RectIs(fills[1].device, 96, 0, 192, 96));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetBkColor());
}

TEST(RasterSurface, FillsLandOnWholePixelsAndTextIsDrawn)
{
    // A RasterSurface holds real pixels. It starts out white, as the first check shows.
    auto surface = std::make_shared<RasterSurface>(60, 40);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(0, 0));
    // Width 3 and height 2 from (10, 5) cover x 10 to 12 and y 5 to 6. The pixels at x 13 and y 7
    // stay white.
    dc.FillSolidRect(10, 5, 3, 2, RGB(0, 128, 255));
    EXPECT_EQ(RGB(0, 128, 255), surface->Pixel(10, 5));
    EXPECT_EQ(RGB(0, 128, 255), surface->Pixel(12, 6));
    EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(13, 6));
    EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(12, 7));
    // Reading outside the 60 by 40 surface gives CLR_INVALID, not a colour.
    EXPECT_EQ(CLR_INVALID, surface->Pixel(60, 0));

    CFont font;
    font.CreatePointFont(120, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // The text is transparent, so only glyph pixels change. The dark count below is not affected
    // by a background box.
    dc.TextOut(2, 15, "I", 1);
    // A capital I is a bar about 2 pixels wide from its cap height to the baseline.
    int dark = 0;
    // The scan covers the 17-pixel cell from the top at y 15 and the first 12 columns. The bounds
    // of 15 to 40 dark pixels allow for antialiasing while still showing that a bar was drawn.
    for (int y = 15; y < 32; ++y)
        for (int x = 0; x < 12; ++x)
            if (GetRValue(surface->Pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 15);
    EXPECT_LT(dark, 40);

    TempFolder folder;
    ASSERT_TRUE(surface->WritePng(folder / "out.png"));
    std::ifstream png(folder / "out.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // A written file must start with the standard eight-byte PNG signature.
    EXPECT_EQ(0, std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8));
}

TEST(RasterSurface, ClippedTextStaysInItsRectangle)
{
    auto surface = std::make_shared<RasterSurface>(100, 40);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    CFont font;
    // 20 points at 96 per inch is about 27 pixels. Six W's run far past the 20-pixel-wide
    // rectangle.
    font.CreatePointFont(200, "Arial");
    dc.SelectObject(&font);
    RECT rect{10, 5, 30, 35};
    dc.DrawText("WWWWWW", -1, &rect, DT_LEFT);
    // Everything right of the rectangle's right edge at x 30 must still be white: DrawText's clip
    // stops glyphs at the edge.
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 100; ++x)
            ASSERT_EQ(RGB(255, 255, 255), surface->Pixel(x, y)) << x << "," << y;
}

// Copies.

class Blits : public testing::Test
{
protected:
    Blits()
    {
        // The pixels are 0xRRGGBB values, row by row from the top.
        dc.CreateSurfaceDC(surface);
        // 3 x 2: red green blue / white black grey.
        const std::uint32_t pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
        bitmap.CreateBitmap(3, 2, 1, 32, pixels);
        // A memory context made compatible with the raster screen context, so the bitmap can be
        // selected into it as a blit source.
        memory.CreateCompatibleDC(&dc);
        // The previous bitmap is kept so the destructor can put it back.
        old = memory.SelectObject(&bitmap);
    }
    // The destructor body runs before the members are destroyed, so the bitmap is deselected from
    // memory before either of them goes.
    ~Blits() override { memory.SelectObject(old); }
    std::shared_ptr<RasterSurface> surface = std::make_shared<RasterSurface>(20, 20);
    CDC dc;
    CBitmap bitmap;
    CDC memory;
    CBitmap* old = nullptr;
};

TEST_F(Blits, CopyLandsPixelForPixel)
{
    ASSERT_NE(nullptr, old);
    // A 3 by 2 copy to (5, 6) lands the source's top-left red at (5, 6) and the bottom-right grey
    // at (7, 7). Column 8 is outside the copy and stays white.
    EXPECT_TRUE(dc.BitBlt(5, 6, 3, 2, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(RGB(255, 0, 0), surface->Pixel(5, 6));
    EXPECT_EQ(RGB(0, 0, 255), surface->Pixel(7, 6));
    EXPECT_EQ(RGB(128, 128, 128), surface->Pixel(7, 7));
    EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(8, 6));
    // Part of the source, from its second column.
    dc.BitBlt(0, 0, 2, 1, &memory, 1, 0, SRCCOPY);
    // Starting from source column 1, two pixels give green then blue. The third destination pixel
    // is untouched.
    EXPECT_EQ(RGB(0, 255, 0), surface->Pixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), surface->Pixel(1, 0));
    EXPECT_EQ(RGB(255, 255, 255), surface->Pixel(2, 0));
}

TEST_F(Blits, ExtentsOfOppositeSignsMirror)
{
    // The source's columns 3 down to 0: blue green red.
    dc.StretchBlt(10, 0, 3, 2, &memory, 3, 0, -3, 2, SRCCOPY);
    // A negative source width reads the source right to left, so the top row comes out blue,
    // green, red.
    EXPECT_EQ(RGB(0, 0, 255), surface->Pixel(10, 0));
    EXPECT_EQ(RGB(0, 255, 0), surface->Pixel(11, 0));
    EXPECT_EQ(RGB(255, 0, 0), surface->Pixel(12, 0));
    // The bottom row is mirrored as grey, black, white, so its middle pixel stays black.
    EXPECT_EQ(RGB(0, 0, 0), surface->Pixel(11, 1));
    // Twice the size: each source pixel covers two by two.
    dc.StretchBlt(0, 10, 6, 4, &memory, 0, 0, 3, 2, SRCCOPY);
    // Destination (1, 11) is the second row and column of the copy, which maps to source (0, 0),
    // red. Destination (5, 13) maps to source (2, 1), grey.
    EXPECT_EQ(RGB(255, 0, 0), surface->Pixel(1, 11));
    EXPECT_EQ(RGB(128, 128, 128), surface->Pixel(5, 13));
}

TEST_F(Blits, RasterOperations)
{
    dc.FillSolidRect(0, 0, 3, 1, RGB(0x0F, 0xF0, 0x3C));
    // AND with red (FF, 00, 00) keeps only the red channel: 0x0F, 0, 0.
    dc.BitBlt(0, 0, 3, 1, &memory, 0, 0, SRCAND);
    EXPECT_EQ(RGB(0x0F, 0, 0), surface->Pixel(0, 0));
    // OR with red sets the red channel to 0xFF, and green and blue stay 0.
    dc.BitBlt(0, 0, 3, 1, &memory, 0, 0, SRCPAINT);
    EXPECT_EQ(RGB(0xFF, 0, 0), surface->Pixel(0, 0));
    // BLACKNESS reads no source, so a null source context is accepted.
    dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, BLACKNESS);
    EXPECT_EQ(RGB(0, 0, 0), surface->Pixel(0, 0));
    // SRCCOPY needs a source, so a null one makes BitBlt fail.
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST_F(Blits, DrawingOnAMemoryContextChangesItsBitmap)
{
    // Drawing on the memory context writes straight into the selected bitmap's pixels.
    memory.FillSolidRect(1, 0, 1, 1, RGB(10, 20, 30));
    std::uint32_t pixels[6] = {};
    // 6 pixels of 4 bytes each give 24. Pixel 1 is 10, 20, 30 as 0x0A141E, and pixel 0 keeps its
    // red.
    EXPECT_EQ(24u, bitmap.GetBitmapBits(sizeof pixels, pixels));
    EXPECT_EQ(0x0A141Eu, pixels[1]);
    EXPECT_EQ(0xFF0000u, pixels[0]);
    // A bitmap goes into one memory context at a time.
    CDC other;
    // While the bitmap is selected in memory, a second memory context refuses it with nullptr.
    other.CreateCompatibleDC(&dc);
    EXPECT_EQ(nullptr, other.SelectObject(&bitmap));
    // A screen context takes no bitmap.
    EXPECT_EQ(nullptr, dc.SelectObject(&bitmap));
}

TEST(RecordingSurface, BlitsKeepBothEnds)
{
    // With a recording surface the blit is stored as a record rather than copied, so both source
    // and destination can be checked.
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 4, 4);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    // Copies 3 by 4 to (1, 2) from source (0, 1). The records hold each end as a rectangle: 1, 2
    // to 4, 6 and 0, 1 to 3, 5.
    dc.BitBlt(1, 2, 3, 4, &memory, 0, 1, SRCCOPY);
    const auto blits = surface->Blits();
    ASSERT_EQ(1u, blits.size());
    EXPECT_TRUE(RectIs(blits[0].logical, 1, 2, 4, 6));
    EXPECT_TRUE(RectIs(blits[0].device, 1, 2, 4, 6));
    // The record names its source by the memory context's own surface.
    EXPECT_EQ(memory.GetSafeHdc()->surface.get(), blits[0].source);
    EXPECT_TRUE(RectIs(blits[0].sourceDevice, 0, 1, 3, 5));
    EXPECT_EQ(SRCCOPY, blits[0].rop);
    memory.SelectObject(old);
}

// Pages.

TEST(Pages, RecordingSurfaceKeepsTheDocument)
{
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    // Both the DOCINFO form and the plain-name form of StartDoc are used. A null DOCINFO is
    // refused with SP_ERROR.
    DOCINFO info;
    info.lpszDocName = "Pack list";
    EXPECT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_GT(dc.StartDoc("Second"), 0);
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_EQ(SP_ERROR, dc.StartDoc(static_cast<LPDOCINFO>(nullptr)));
    const auto& ops = surface->Operations();
    // Six records: StartDoc, StartPage, EndPage, EndDoc, StartDoc, AbortDoc. The refused StartDoc
    // adds none.
    ASSERT_EQ(6u, ops.size());
    EXPECT_EQ(RecordedOperation::StartDoc, ops[0].kind);
    EXPECT_EQ("Pack list", ops[0].documentName);
    EXPECT_EQ(RecordedOperation::StartPage, ops[1].kind);
    EXPECT_EQ(RecordedOperation::EndDoc, ops[3].kind);
    EXPECT_EQ("Second", ops[4].documentName);
    EXPECT_EQ(RecordedOperation::AbortDoc, ops[5].kind);
}

// Objects.

TEST(GdiObjects, SelectionAnswersThePreviousObjectAndDeletionWaits)
{
    auto surface = std::make_shared<RecordingSurface>();
    CDC dc;
    dc.CreateSurfaceDC(surface);
    // A new context starts with a stock font selected. The test returns to it at the end.
    CFont* stock = dc.GetCurrentFont();
    ASSERT_NE(nullptr, stock);
    {
        CFont font;
        font.CreatePointFont(100, "Arial");
        // SelectObject answers the object it replaced, here the stock font.
        EXPECT_EQ(stock, dc.SelectObject(&font));
        EXPECT_EQ(font.m_hObject, dc.GetCurrentFont()->m_hObject);
        // The font goes out of scope while selected: its handle stays
        // usable until the context lets it go.
    }
    TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    // 10 points at 96 per inch = 13.3, which gives 13 pixels. The scaled ascent and descent of 12
    // and 3 make the 15-pixel height.
    EXPECT_EQ(15, tm.tmHeight);                 // 10 points: 13 pixels a em, ascent 12 + descent 3
    // Putting the stock font back releases the font that went out of scope. There is no object
    // left to answer with, so the call gives nullptr.
    EXPECT_EQ(nullptr, dc.SelectObject(stock)); // the deleted font is gone now
    EXPECT_EQ(stock, dc.GetCurrentFont());
}

TEST(GdiObjects, PalettesBitmapsAndSystemColours)
{
    // LOGPALETTE already holds one entry, so two more are allocated past it for three in all.
    std::vector<unsigned char> buffer(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 3;
    PALETTEENTRY* entries = lp->palPalEntry;
    entries[0] = {1, 2, 3, 0};
    entries[1] = {4, 5, 6, 0};
    entries[2] = {7, 8, 9, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(lp));
    EXPECT_EQ(3, palette.GetEntryCount());
    PALETTEENTRY out[3] = {};
    // Asking for 5 entries from index 1 of a 3-entry palette returns only the 2 that exist:
    // entries 1 and 2.
    EXPECT_EQ(2u, palette.GetPaletteEntries(1, 5, out));
    EXPECT_EQ(4, out[0].peRed);
    EXPECT_EQ(9, out[1].peBlue);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(7, 3, 1, 32, nullptr));
    BITMAP info;
    EXPECT_EQ(static_cast<int>(sizeof info), bitmap.GetBitmap(&info));
    EXPECT_EQ(7, info.bmWidth);
    EXPECT_EQ(3, info.bmHeight);
    // At 32 bits, each row of 7 pixels takes 7 x 4 = 28 bytes.
    EXPECT_EQ(28, info.bmWidthBytes);

    // COLOR_3DFACE gives the same colour as COLOR_BTNFACE.
    EXPECT_EQ(RGB(236, 236, 236), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(RGB(255, 255, 255), GetSysColor(COLOR_WINDOW));
    // Indices out of range, whether negative or 31, give 0.
    EXPECT_EQ(0u, GetSysColor(-1));
    EXPECT_EQ(0u, GetSysColor(31));
}

TEST(CreateDIBitmap, DecodesBottomUpRowsWithTheColourTable)
{
    // 2 x 2, 1 bit: the bottom row is stored first.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 2;
    info.header.biHeight = 2;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    // RGBQUAD is ordered blue, green, red, reserved. Entry 0 is therefore red and entry 1 blue.
    info.colours[0] = {0, 0, 255, 0};                             // red
    info.colours[1] = {255, 0, 0, 0};                             // blue
    // Each one-bit row is padded to 4 bytes. The most significant bit is the leftmost pixel, so
    // 0x40 reads 0, 1 and 0x80 reads 1, 0.
    const unsigned char bits[8] = {0x40, 0, 0, 0, 0x80, 0, 0, 0}; // bottom: 0 1; top: 1 0
    CBitmap bitmap;
    // Attach hands the new handle to the CBitmap. The result is read back top row first, in
    // 0xRRGGBB.
    ASSERT_TRUE(bitmap.Attach(CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits,
                                             reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS)));
    std::uint32_t pixels[4] = {};
    bitmap.GetBitmapBits(sizeof pixels, pixels);
    EXPECT_EQ(0x0000FFu, pixels[0]);
    EXPECT_EQ(0xFF0000u, pixels[1]);
    EXPECT_EQ(0xFF0000u, pixels[2]);
    EXPECT_EQ(0x0000FFu, pixels[3]);

    // The same header set to BI_RLE8 is refused outright.
    info.header.biCompression = BI_RLE8;
    EXPECT_EQ(nullptr, CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                                      DIB_RGB_COLORS));
}

// Headers of every size: a bitmap that can be is made, one that cannot is
// refused before anything is allocated or read, and nothing throws.
TEST(CreateDIBitmap, RefusesWhatCannotBeBeforeAllocating)
{
    // One header case: its width, its height, and whether a bitmap should be made.
    struct Case
    {
        const char* name;
        LONG width;
        LONG height;
        bool made;
    };
    // Each side is limited to 32767. A negative height means top-down rows and counts as its
    // absolute value. A negative width, and INT_MIN on either side, are refused.
    const Case cases[] = {
        {"no size", 0, 0, false},
        {"no width", 0, 4, false},
        {"no height", 4, 0, false},
        {"negative width", -4, 4, false},
        {"rows top-down", 4, -4, true},
        {"lowest height", 4, INT_MIN, false},
        {"lowest width", INT_MIN, 4, false},
        {"highest size", INT_MAX, INT_MAX, false},
        {"highest width", INT_MAX, 1, false},
        {"highest height", 1, INT_MAX, false},
        {"40000 square", 40000, 40000, false},
        {"widest", 32767, 1, true},
        {"one wider", 32768, 1, false},
        {"tallest, top-down", 1, -32767, true},
        {"one taller, top-down", 1, -32768, false},
    };
    // Enough bits for the largest bitmap made; a refused one reads none.
    const std::vector<std::uint32_t> bits(32767, 0x00FF00);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = c.width;
        header.biHeight = c.height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        const auto* info = reinterpret_cast<const BITMAPINFO*>(&header);
        // Each header is tried both without reading bits (init 0) and with CBM_INIT reading them.
        // Both paths must agree on whether a bitmap is made.
        for (const DWORD init : {DWORD(0), CBM_INIT}) {
            HBITMAP made = nullptr;
            EXPECT_NO_THROW(made = CreateDIBitmap(nullptr, &header, init, bits.data(), info, DIB_RGB_COLORS));
            EXPECT_EQ(c.made, made != nullptr) << "init " << init;
            if (!made)
                continue;
            EXPECT_EQ(c.width, made->width);
            // A top-down height is stored as positive.
            EXPECT_EQ(c.height < 0 ? -c.height : c.height, made->height);
            if (init == CBM_INIT) {
                // With CBM_INIT, even the last pixel was read from bits, which holds exactly
                // enough for a 32767-pixel bitmap.
                EXPECT_EQ(0x00FF00u, made->pixels.back());
            }
            // Each bitmap made is deleted before the next attempt.
            DeleteObject(made);
        }
    }

    // Headers of no size the format has, and formats it does not know.
    struct Format
    {
        const char* name;
        DWORD size;
        WORD bitCount;
        DWORD compression;
    };
    // None of these header sizes, bit counts or compression values is accepted: 12, 0 and
    // 0xFFFFFFFF as sizes, 0, 7 and 64 as bit counts, and BI_RLE8 as compression.
    const Format formats[] = {
        {"no header size", 0, 32, BI_RGB},
        {"a core header's size", 12, 24, BI_RGB},
        {"the largest header size", 0xFFFFFFFF, 32, BI_RGB},
        {"no bit count", sizeof(BITMAPINFOHEADER), 0, BI_RGB},
        {"7 bits", sizeof(BITMAPINFOHEADER), 7, BI_RGB},
        {"64 bits", sizeof(BITMAPINFOHEADER), 64, BI_RGB},
        {"run lengths", sizeof(BITMAPINFOHEADER), 8, BI_RLE8},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        // Room for a full 256-entry colour table, so that no attempt can read past the buffer.
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = f.size;
        info.header.biWidth = 2;
        info.header.biHeight = 2;
        info.header.biPlanes = 1;
        info.header.biBitCount = f.bitCount;
        info.header.biCompression = f.compression;
        EXPECT_EQ(nullptr, CreateDIBitmap(nullptr, &info.header, CBM_INIT, bits.data(),
                                          reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS));
    }
}

TEST(Resources, OnlyNumberedResourcesOfTheProgram)
{
    // Neither a numbered nor a named bitmap is found here. A null module is refused even for id 1,
    // and LoadBitmap fails the same way.
    EXPECT_EQ(nullptr, FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(4242), RT_BITMAP));
    EXPECT_EQ(nullptr, FindResource(AfxGetResourceHandle(), "NAMED", RT_BITMAP));
    EXPECT_EQ(nullptr, FindResource(nullptr, MAKEINTRESOURCE(1), RT_BITMAP));
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(4242));
}

// Image lists.

TEST(ImageList, ImagesFromAWideBitmapDrawnThroughTheirMask)
{
    // Two 2 x 1 images side by side; magenta is transparent.
    const std::uint32_t pixels[] = {0xFF00FF, 0x00FF00, 0x0000FF, 0xFF00FF};
    CBitmap strip;
    strip.CreateBitmap(4, 1, 1, 32, pixels);
    CImageList images;
    // Images are 2 by 1 with a mask. The two numbers after the flags are an initial count and a
    // growth count.
    ASSERT_TRUE(images.Create(2, 1, ILC_COLOR32 | ILC_MASK, 2, 0));
    // Add cuts the 4-pixel strip into two 2-pixel images and answers the index of the first one.
    // Pixels in the magenta key colour become the mask.
    EXPECT_EQ(0, images.Add(&strip, RGB(255, 0, 255)));
    EXPECT_EQ(2, images.GetImageCount());
    // The second Add starts at index 2 and brings the count to 4.
    EXPECT_EQ(2, images.Add(&strip, RGB(255, 0, 255)));
    EXPECT_EQ(4, images.GetImageCount());
    // Removing index 3 leaves 3 images.
    EXPECT_TRUE(images.Remove(3));
    EXPECT_EQ(3, images.GetImageCount());

    auto surface = std::make_shared<RasterSurface>(10, 10);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    dc.FillSolidRect(0, 0, 10, 10, RGB(50, 60, 70));
    // Image 0 is magenta then green. The magenta pixel leaves the background showing.
    EXPECT_TRUE(images.Draw(&dc, 0, POINT{3, 4}, ILD_TRANSPARENT));
    EXPECT_EQ(RGB(50, 60, 70), surface->Pixel(3, 4)); // transparent
    EXPECT_EQ(RGB(0, 255, 0), surface->Pixel(4, 4));
    EXPECT_TRUE(images.Draw(&dc, 1, POINT{3, 5}, ILD_NORMAL));
    EXPECT_EQ(RGB(0, 0, 255), surface->Pixel(3, 5));
    // Even with ILD_NORMAL, the masked magenta half of image 1 leaves the background in place.
    EXPECT_EQ(RGB(50, 60, 70), surface->Pixel(4, 5));
    // Index 7 is past the 3 images, so Draw fails.
    EXPECT_FALSE(images.Draw(&dc, 7, POINT{0, 0}, ILD_NORMAL));
}

TEST(ImageList, AnImageKeepsItsSizeUnderAMovedOrigin)
{
    const std::uint32_t pixels[] = {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00};
    CBitmap square;
    square.CreateBitmap(2, 2, 1, 32, pixels);
    CImageList images;
    ASSERT_TRUE(images.Create(2, 2, ILC_COLOR32, 1, 0));
    // Without a mask bitmap, every pixel of the image is drawn.
    ASSERT_EQ(0, images.Add(&square, static_cast<CBitmap*>(nullptr)));

    auto surface = std::make_shared<RasterSurface>(10, 10);
    CDC dc;
    dc.CreateSurfaceDC(surface);
    dc.FillSolidRect(0, 0, 10, 10, RGB(50, 60, 70));
    // With the window origin at -3, -3, logical (1, 1) lands on device (4, 4).
    dc.SetWindowOrg(-3, -3); // logical (0, 0) at device (3, 3)
    EXPECT_TRUE(images.Draw(&dc, 0, POINT{1, 1}, ILD_NORMAL));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only the 2 by 2 block from (4, 4) may be green. The image is neither stretched nor
            // shifted by the moved origin.
            const bool inside = x >= 4 && x < 6 && y >= 4 && y < 6;
            EXPECT_EQ(inside ? RGB(0, 255, 0) : RGB(50, 60, 70), surface->Pixel(x, y)) << x << "," << y;
        }
}

TEST(Bitmaps, FirstPixelsAreTakenOnlyInTheirOwnLayout)
{
    const std::uint8_t bytes[2] = {0xFF, 0x00};
    CBitmap oneBit;
    // Two 8-pixel rows at one bit need more than the two bytes given once each row is padded, so
    // creation is refused rather than reading too far.
    EXPECT_FALSE(oneBit.CreateBitmap(8, 2, 1, 1, bytes)); // would be read past its end
    CBitmap empty;
    // With no initial bits nothing is read, and the same size is accepted.
    EXPECT_TRUE(empty.CreateBitmap(8, 2, 1, 1, nullptr));
}

// Windows.

TEST(WindowDrawing, ADialogsControlsMeasureWithTheDialogsFont)
{
    HeadlessUi ui;
    TestDlg dlg;
    // Opens the dialog through the headless UI. The driver closes it at the end.
    auto driver = ui.Open(dlg);
    CWnd* list = dlg.GetDlgItem(IDC_LIST);
    ASSERT_NE(nullptr, list);
    CFont* font = list->GetFont();
    ASSERT_NE(nullptr, font);
    // The list control shares the dialog's own font object.
    EXPECT_EQ(font, dlg.GetFont());
    LOGFONT lf;
    font->GetLogFont(&lf);
    // 8 x 96 / 72 = 10.7, which gives 11.
    EXPECT_EQ(-11, lf.lfHeight); // 8 points on 96 pixels per inch
    EXPECT_STREQ("MS Sans Serif", lf.lfFaceName);
    // A context from the control is used to measure text with the dialog's font.
    CDC* dc = list->GetDC();
    ASSERT_NE(nullptr, dc);
    CFont* old = dc->SelectObject(font);
    const CSize extent = dc->GetTextExtent("Data Entry and Return", 21);
    EXPECT_GT(extent.cx, 80);
    EXPECT_LT(extent.cx, 140);
    // The height of 13 is the font's cell; the width only needs to fall within a plausible range.
    EXPECT_EQ(13, extent.cy);
    dc->SelectObject(old);
    // ReleaseDC answers 1 when the context came from that window.
    EXPECT_EQ(1, list->ReleaseDC(dc));
    driver.Close();
}

} // namespace
