#pragma once
// The drawing vocabulary that the framework's device contexts and drawing
// objects share with the surfaces they draw on: colours, the objects behind
// the drawing handles (a bitmap's pixels, a palette's entries, a font's
// description), and the device-caps and raster-operation constants. The
// surfaces (platform/drawing/) build on this alone; the framework's
// wrappers (CGdiObject and its kin in Gdi.h, CDC in DeviceContext.h) stand
// above them.

#include "platform/framework/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGdiObject;

// Colours: 0x00BBGGRR.
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour)
{
    return static_cast<BYTE>(colour & 0xFF);
}
constexpr BYTE GetGValue(COLORREF colour)
{
    return static_cast<BYTE>((colour >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF colour)
{
    return static_cast<BYTE>((colour >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Object kinds (GetObjectType).
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_DC = 3;
constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;
constexpr int OBJ_MEMDC = 10;

// Fonts.
constexpr int LF_FACESIZE = 32;
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
struct LOGFONT
{
    LONG lfHeight = 0; // < 0: character height, > 0: cell height, logical units
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
using LPLOGFONT = LOGFONT*;

// Palettes.
struct PALETTEENTRY
{
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE
{
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1]; // palNumEntries entries
};
using LPLOGPALETTE = LOGPALETTE*;

// GetDeviceCaps.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4; // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8; // pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int NUMRESERVED = 106;
constexpr int COLORRES = 108;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int RC_BITBLT = 0x1;
constexpr int RC_STRETCHBLT = 0x800;

// Device types (GetDeviceCaps(TECHNOLOGY)).
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// The objects behind the handles.
struct GdiHandle
{
    explicit GdiHandle(int objectType); // out of line: the wrapper is complete only there
    virtual ~GdiHandle();
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;

    const int type;                      // OBJ_BITMAP, OBJ_PAL, OBJ_FONT
    bool stock = false;                  // never deleted
    int selections = 0;                  // device contexts that have it selected
    bool deletePending = false;          // deleted while selected: goes when released
    std::unique_ptr<CGdiObject> wrapper; // the FromHandle wrapper; never owns the handle
};
using HGDIOBJ = GdiHandle*;

struct BitmapHandle : GdiHandle
{
    BitmapHandle(LONG w, LONG h);
    LONG width;
    LONG height;
    WORD bitsPixel = 32; // as created; the pixels are kept as 32 bits
    // Rows top-down, 0x00RRGGBB per pixel (the layout of a cairo RGB24 image).
    std::vector<std::uint32_t> pixels;
};
using HBITMAP = BitmapHandle*;

struct PaletteHandle : GdiHandle
{
    PaletteHandle() : GdiHandle(OBJ_PAL) {}
    WORD version = 0x300;
    std::vector<PALETTEENTRY> entries;
};
using HPALETTE = PaletteHandle*;

struct FontHandle : GdiHandle
{
    FontHandle() : GdiHandle(OBJ_FONT) {}
    LOGFONT logFont;
};
using HFONT = FontHandle*;
