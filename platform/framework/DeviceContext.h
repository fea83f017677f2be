#pragma once
// Device contexts: the framework's CDC over a context handle (HDC). A
// context draws on a surface (platform/drawing/Surface.h): the screen, a
// recording for tests, an image, a bitmap selected into a memory context,
// or a printer's pages. It holds what the original platform's context
// holds: the mapping mode and origins, the selected font, bitmap and
// palette, the text and background colours and modes.
//
// Mapping modes: MM_TEXT (one unit a device pixel, y downward) and the
// fixed metric and English modes (MM_LOMETRIC 0.1 mm, MM_HIMETRIC 0.01 mm,
// MM_LOENGLISH 0.01 inch, MM_HIENGLISH 0.001 inch, MM_TWIPS 1/1440 inch;
// y upward), scaled by the surface's pixels per inch. Coordinates are
// rounded to the nearest unit, halves away from zero.

#include "platform/framework/CString.h"
#include "platform/framework/Gdi.h"

#include <memory>
#include <string>

class CDC;
class DrawingSurface;

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment (SetTextAlign).
constexpr UINT TA_TOP = 0;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ExtTextOut.
constexpr UINT ETO_OPAQUE = 0x2;
constexpr UINT ETO_CLIPPED = 0x4;

// DrawText.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_EXTERNALLEADING = 0x200;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

// Printing.
constexpr int SP_ERROR = -1;
struct DOCINFO
{
    int cbSize = sizeof(DOCINFO);
    LPCTSTR lpszDocName = nullptr;
    LPCTSTR lpszOutput = nullptr; // a file to print to, or none
    LPCTSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using LPDOCINFO = DOCINFO*;

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;
using LPINT = int*;

// The context behind a handle.
class DeviceContext
{
public:
    explicit DeviceContext(std::shared_ptr<DrawingSurface> surface);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    std::shared_ptr<DrawingSurface> surface;   // never none
    bool memory = false;                       // made by CreateCompatibleDC: draws on its bitmap
    std::shared_ptr<DrawingSurface> reference; // a memory context's device (its caps)
    int mapMode = MM_TEXT;
    POINT windowOrg;
    POINT viewportOrg;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    UINT textAlign = TA_TOP | TA_LEFT;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr; // memory contexts
    HPALETTE palette = nullptr;
    std::unique_ptr<CDC> wrapper; // what CDC::FromHandle answers; never owns the context

    // Selects object (font, bitmap, palette) and answers the one it replaces.
    HGDIOBJ Select(HGDIOBJ object);
    // The mapping's extents: device = (logical - windowOrg) x viewport / window + viewportOrg.
    SIZE WindowExt() const;
    SIZE ViewportExt() const;
};

HDC CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface);
HDC CreateCompatibleDC(HDC dc); // none: compatible with the screen
BOOL DeleteDC(HDC dc);
// The screen's context (window none), or a window's; ReleaseDC gives it back.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, SIZE* size);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override; // deletes the context it holds
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    // A context that draws on surface.
    BOOL CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface);
    // A memory context for bitmaps like those of dc (the screen when none).
    BOOL CreateCompatibleDC(CDC* dc);

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    CSize GetWindowExt() const;
    CSize GetViewportExt() const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const; // sizes stay positive
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;
    int GetDeviceCaps(int index) const;

    // Objects.
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    CPalette* GetCurrentPalette() const;

    // Colours and modes.
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;

    // Text, in the selected font. Extents and metrics are in logical units.
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL TextOut(int x, int y, LPCTSTR text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT spacing);
    // Lines of text in rect (count -1: up to the NUL), aligned by format
    // and clipped to rect unless DT_NOCLIP; '&' marks a mnemonic unless
    // DT_NOPREFIX ("&&" is one '&'). Answers the text's height.
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);

    // Fills with colour, which becomes the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);

    // Pages. StartDoc answers a job number above 0, or SP_ERROR; the others
    // a value above 0 on success.
    int StartDoc(LPDOCINFO info);
    int StartDoc(LPCTSTR documentName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    static CDC* FromHandle(HDC dc);

private:
    DeviceContext& Dc() const; // throws when no context is attached
};
