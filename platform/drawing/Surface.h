#pragma once
// What a device context draws on. A CDC turns logical coordinates into
// device ones (its mapping mode), measures text, and hands each operation
// to its surface with both, so that a recording surface can keep them and
// a raster or PDF surface can put them on pixels or paper.
//
// Device coordinates: x to the right, y downward, in the surface's pixels
// (or dots of a printer). A device rectangle covers [left, right) x
// [top, bottom) once normalised.

#include "platform/framework/GdiTypes.h"

#include <string>
#include <vector>

class DeviceFont;
class DrawingSurface;

struct SurfaceCaps
{
    int technology = DT_RASDISPLAY;
    int widthPixels = 0; // the drawable area
    int heightPixels = 0;
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    int bitsPerPixel = 32;
    // Paper of a printer: the whole sheet and where the drawable area
    // starts on it, in device pixels (0: as the drawable area).
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

// The rectangle with left <= right and top <= bottom.
RECT NormalisedRect(const RECT& r);

// A rectangle filled with one colour.
struct FillRequest
{
    RECT logical; // as given
    RECT device;  // normalised
    COLORREF colour = 0;
};

// One line of text.
struct TextRequest
{
    POINT logical;    // the reference point given (TextOut) or the line's start (DrawText)
    POINT device;     // left end of the text on its baseline's cell: x, top of the cell
    int baseline = 0; // device y of the baseline
    std::string text; // the characters drawn, in the program's code page
    const DeviceFont* font = nullptr;
    std::vector<int> advances; // device pixels per character
    int width = 0;             // sum of advances
    COLORREF colour = 0;
    bool opaque = false; // the cell is first filled with background
    COLORREF background = 0;
    RECT backgroundDevice; // the filled cell, normalised
    bool clipped = false;  // drawn only inside clip
    RECT clipLogical;
    RECT clipDevice; // normalised
};

// A copy of pixels from another surface (BitBlt, StretchBlt).
struct BlitRequest
{
    RECT logical;                           // x, y, x + width, y + height as given
    RECT device;                            // the same corners on the device, not normalised
    const DrawingSurface* source = nullptr; // none for the raster operations that take no source
    POINT sourceLogical;
    RECT sourceDevice; // the source corners on its device, not normalised
    DWORD rop = 0;
};

class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;

    virtual SurfaceCaps Caps() const = 0;
    virtual void Fill(const FillRequest& request) = 0;
    virtual void Text(const TextRequest& request) = 0;
    // A source corner pair whose extent's sign differs from the
    // destination's mirrors that axis.
    virtual void Blit(const BlitRequest& request) = 0;

    // The pages of a document. A surface that is no printer takes them and
    // answers success (StartDoc: a job number above 0; the others: above 0).
    virtual int StartDoc(const std::string& documentName, const std::string& output);
    virtual int StartPage();
    virtual int EndPage();
    virtual int EndDoc();
    virtual int AbortDoc();
    // A palette selected into a context on this surface and realised;
    // answers the entries mapped to the device's colours.
    virtual unsigned RealizePalette(const PaletteHandle* palette);
};

// The screen as the program sees it without a window: 96 pixels per inch,
// 1920 x 1080, 32 bits. It measures but shows nothing.
class ScreenSurface : public DrawingSurface
{
public:
    static SurfaceCaps ScreenCaps();
    SurfaceCaps Caps() const override { return ScreenCaps(); }
    void Fill(const FillRequest&) override {}
    void Text(const TextRequest&) override {}
    void Blit(const BlitRequest&) override {}
};
