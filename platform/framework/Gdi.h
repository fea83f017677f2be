#pragma once
// The framework's drawing objects: colours, the system colours, fonts,
// bitmaps and palettes, each a handle (HFONT, HBITMAP, HPALETTE) owned by a
// CGdiObject wrapper, as on the original platform. Device contexts, which
// draw with them, are in DeviceContext.h.
//
// A handle is the object itself (as a WindowState is a window): a bitmap's
// pixels, a palette's entries, a font's description (GdiTypes.h, which the
// drawing surfaces share). DeleteObject of a
// handle that a device context still has selected is deferred until the
// context lets it go, so a handle never dangles.

#include "platform/framework/GdiTypes.h"
#include "platform/framework/Object.h"
#include "platform/framework/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDC;
class DeviceContext;
// A device context handle is the context itself.
using HDC = DeviceContext*;

// System colours (GetSysColor).
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
// The colour of a system element; the button face is the dialog background
// of the real windows. 0 for an index with no colour.
DWORD GetSysColor(int index);

struct TEXTMETRIC
{
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 0;
    LONG tmDigitizedAspectY = 0;
    unsigned char tmFirstChar = 0;
    unsigned char tmLastChar = 0;
    unsigned char tmDefaultChar = 0;
    unsigned char tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using LPTEXTMETRIC = TEXTMETRIC*;

// Bitmaps. The headers have the byte layout of a bitmap file or resource.
struct BITMAP
{
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};
#pragma pack(push, 2)
struct BITMAPFILEHEADER
{
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // > 0: rows bottom-up; < 0: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1]; // the colour table, as long as the header says
};
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;
using LPBITMAPINFO = BITMAPINFO*;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40 && sizeof(RGBQUAD) == 4,
              "bitmap headers must have the file's layout");

// Stock objects (GetStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;
constexpr int DEFAULT_GUI_FONT = 17;

BOOL DeleteObject(HGDIOBJ object);
int GetObjectType(HGDIOBJ object);
// Copies the object's description (BITMAP, LOGFONT, or the entry count of
// a palette as a WORD) into buffer; returns the bytes copied, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
HGDIOBJ GetStockObject(int index);
HFONT CreateFontIndirect(const LOGFONT* logFont);
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// A bitmap of 32 bits per pixel; bits (optional) in the layout of
// GetBitmapBits. Planes and bit counts other than 1 are accepted and held
// as 32 bits per pixel, so colours are never lost; first pixels are taken
// only in the 32-bit layout (none otherwise: nullptr).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap compatible with the context, from a device-independent bitmap:
// header, then (with CBM_INIT) the bits decoded with the colour table of
// info. 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or with bit
// fields, up to 32767 pixels a side (cairo's largest image); nothing for a
// compressed or malformed one, a larger one, or one the memory cannot hold.
// Every header is checked, with arithmetic that cannot overflow, before
// anything is allocated.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Whether a device-independent bitmap of size bytes that begins with header
// (as a bitmap resource holds one: the header, tableBytes of colour table,
// the bits) is one that CreateDIBitmap reads and holds all its bits.
bool DibFits(const BITMAPINFOHEADER& header, std::size_t size, std::size_t tableBytes);

// The framework's wrappers. The destructor deletes the handle it holds.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, void* buffer) const;
    UINT GetObjectType() const;
    static CGdiObject* FromHandle(HGDIOBJ object);
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    ~CBitmap() override = default;

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The bitmap resource with that id (a device-independent bitmap); none
    // from a resource shorter than its header says (DibFits).
    BOOL LoadBitmap(UINT resourceId);
    int GetBitmap(BITMAP* info) const;
    CSize GetBitmapDimension() const;
    // Pixels as 4 bytes each (blue, green, red, 0), rows top-down.
    DWORD GetBitmapBits(DWORD count, void* bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;
    ~CPalette() override = default;

    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE palette);
    BOOL CreatePalette(LPLOGPALETTE logPalette);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    ~CFont() override = default;

    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // pointSize in tenths of a point. The height is taken on dc (the screen
    // when none): pointSize x its vertical pixels per inch / 720, turned
    // into its logical units.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const;
};
