/*
 * Implements the context handles (HDC) and the CDC wrapper over them: each DeviceContext keeps the
 * mapping mode, origins, colours and selected font, bitmap and palette, and draws by filling in
 * Fill, Text and Blit requests for its DrawingSurface. Handle functions create, measure and delete
 * contexts, while CDC methods reach the context through Dc() and map logical coordinates to device
 * pixels with MapPoints and MapSize, all rounding through MulDivRound. Selected GDI objects are
 * counted with Hold and Release, so an object deleted while selected goes only when its last
 * selection ends. Text is measured in device pixels with RealisedFont and converted back to
 * logical units, and a memory context takes its caps from its reference device.
 */
#include "platform/framework/DeviceContext.h"

#include "platform/drawing/CairoSurface.h"
#include "platform/drawing/FontEngine.h"
#include "platform/drawing/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// a x b / c rounded to the nearest integer, halves away from zero.
LONG MulDivRound(LONG a, LONG b, LONG c)
{
    // A zero divisor answers -1 instead of dividing by zero.
    if (c == 0)
        return -1;
    // The product is formed in long long so that it is not cut short before the division.
    const long long n = static_cast<long long>(a) * b;
    long long q = n / c;
    const long long r = n % c;
    // Division truncates toward zero, and this step moves a remainder of at least half away from
    // zero. For 5 x 1 / 2 it gives q 2 and r 1, then 2 >= 2 makes it 3. For -5 x 1 / 2 it gives q
    // -2 and r -1, and the signs differ, so it becomes -3.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
        q += ((n < 0) != (c < 0)) ? -1 : 1;
    return static_cast<LONG>(q);
}

// A memory context without a bitmap of its own has this one: one pixel.
BitmapHandle* StockBitmap()
{
    // The bitmap is built once, on the first call. Its stock flag keeps Release from deleting it
    // and lets Select put it into several memory contexts at once.
    static std::unique_ptr<BitmapHandle> bitmap = [] {
        auto b = std::make_unique<BitmapHandle>(1, 1);
        b->stock = true;
        return b;
    }();
    return bitmap.get();
}

// Counting selections is what lets a delete of a still-selected object wait until Release.
void Hold(HGDIOBJ object)
{
    if (object)
        ++object->selections;
}

// Lets go of a selected object; one deleted meanwhile goes now. Answers it
// when it still exists.
HGDIOBJ Release(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    --object->selections;
    // The object goes only when all three hold: no selection is left, a delete was asked for
    // meanwhile, and it is not stock.
    if (object->selections == 0 && object->deletePending && !object->stock) {
        delete object;
        return nullptr;
    }
    return object;
}

struct DeviceText
{
    const DeviceFont* font;
    LONG windowY, viewportY, windowX, viewportX;
};

} // namespace

// The context.

DeviceContext::DeviceContext(std::shared_ptr<DrawingSurface> drawingSurface) : surface(std::move(drawingSurface))
{
    // This keeps the rule that surface is never none; every method dereferences it without a
    // check.
    if (!surface)
        throw std::invalid_argument("a device context needs a surface");
    // A new context starts with the stock system font, held so that the Release in the destructor
    // or in Select balances it.
    font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    Hold(font);
}

DeviceContext::~DeviceContext()
{
    // Releasing each held object lets a deferred delete happen when the context goes. A null
    // object is passed over.
    Release(font);
    Release(bitmap);
    Release(palette);
    // The wrapper (a member destroyed after this body) has its handles cleared, so its destructor
    // finds m_hDC null and does not delete this context a second time.
    if (wrapper)
        wrapper->m_hDC = wrapper->m_hAttribDC = nullptr;
}

HGDIOBJ DeviceContext::Select(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (object->type) {
    case OBJ_FONT:
        previous = font;
        font = static_cast<HFONT>(object);
        break;
    case OBJ_BITMAP: {
        // Bitmaps can only be selected into memory contexts; any other context answers null.
        if (!memory)
            return nullptr;
        auto* next = static_cast<HBITMAP>(object);
        // A bitmap can be in one memory context at a time.
        if (next != bitmap && next->selections > 0 && !next->stock)
            return nullptr;
        previous = bitmap;
        // The surface is replaced by one over the new bitmap, with the reference device's caps, so
        // that later drawing lands on the bitmap.
        surface = std::make_shared<BitmapSurface>(next, reference->Caps());
        bitmap = next;
        break;
    }
    case OBJ_PAL:
        previous = palette;
        palette = static_cast<HPALETTE>(object);
        break;
    default: return nullptr;
    }
    // Hold comes before Release so that reselecting the current object takes its count from 1 to 2
    // and back to 1, and never to 0, which could delete it.
    Hold(object);
    return Release(previous);
}

SIZE DeviceContext::WindowExt() const
{
    // Logical units per inch for each mode, set against ViewportExt's pixels per inch. MM_LOMETRIC
    // has 254 tenths of a millimetre to an inch; MM_TEXT maps one to one.
    switch (mapMode) {
    case MM_LOMETRIC: return {254, 254};
    case MM_HIMETRIC: return {2540, 2540};
    case MM_LOENGLISH: return {100, 100};
    case MM_HIENGLISH: return {1000, 1000};
    case MM_TWIPS: return {1440, 1440};
    default: return {1, 1};
    }
}

SIZE DeviceContext::ViewportExt() const
{
    if (mapMode == MM_TEXT)
        return {1, 1};
    const SurfaceCaps caps = surface->Caps();
    // The negative y extent turns y upward. At 96 pixels per inch in MM_LOENGLISH, logical (100,
    // 100) with zero origins maps to device (96, -96).
    return {caps.pixelsPerInchX, -caps.pixelsPerInchY};
}

// Contexts by handle.

HDC CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface)
{
    // A null surface answers null here, where the constructor would throw.
    if (!surface)
        return nullptr;
    return new DeviceContext(std::move(surface));
}

HDC CreateCompatibleDC(HDC dc)
{
    std::shared_ptr<DrawingSurface> reference;
    // A context compatible with a memory context takes that one's reference, so its caps always
    // come from a device, not from a bitmap.
    if (dc)
        reference = dc->memory ? dc->reference : dc->surface;
    else
        reference = std::make_shared<ScreenSurface>();
    BitmapHandle* stock = StockBitmap();
    // The context starts on the stock one-pixel bitmap, held like any selection so that selecting
    // another bitmap releases it.
    auto* memory = new DeviceContext(std::make_shared<BitmapSurface>(stock, reference->Caps()));
    memory->memory = true;
    memory->reference = std::move(reference);
    memory->bitmap = stock;
    Hold(stock);
    return memory;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return FALSE;
    // Deleting runs the destructor, which releases the selected objects and detaches the wrapper.
    delete dc;
    return TRUE;
}

// Every window of the program is on a screen of 96 pixels per inch, so a
// window's context measures as the screen's does.
HDC GetDC(HWND)
{
    // Each call makes a new context on a fresh ScreenSurface; the window argument is not used.
    // ReleaseDC deletes the context.
    return CreateSurfaceDC(std::make_shared<ScreenSurface>());
}

int ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc)
        return 0;
    // A memory context answers its reference device's caps, not those of its bitmap.
    const SurfaceCaps caps = (dc->memory ? dc->reference : dc->surface)->Caps();
    auto millimetres = [](int pixels, int ppi) {
        // Millimetres are pixels x 25.4 / ppi, kept in integers as pixels x 254 / (ppi x 10). For
        // example, 1920 pixels at 96 ppi gives 487680 / 960 = 508.
        return ppi > 0 ? static_cast<int>(MulDivRound(pixels, 254, ppi * 10)) : 0;
    };
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return caps.technology;
    case HORZSIZE: return millimetres(caps.widthPixels, caps.pixelsPerInchX);
    case VERTSIZE: return millimetres(caps.heightPixels, caps.pixelsPerInchY);
    case HORZRES: return caps.widthPixels;
    case VERTRES: return caps.heightPixels;
    case BITSPIXEL: return caps.bitsPerPixel;
    case PLANES: return 1;
    // Above 8 bits per pixel this answers -1; otherwise it answers 2 to the bits, so 8 bits gives
    // 256.
    case NUMCOLORS: return caps.bitsPerPixel > 8 ? -1 : 1 << caps.bitsPerPixel;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX: return caps.pixelsPerInchX;
    case LOGPIXELSY: return caps.pixelsPerInchY;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // A zero physical size falls back to the resolution in pixels.
    case PHYSICALWIDTH: return caps.physicalWidth ? caps.physicalWidth : caps.widthPixels;
    case PHYSICALHEIGHT: return caps.physicalHeight ? caps.physicalHeight : caps.heightPixels;
    case PHYSICALOFFSETX: return caps.physicalOffsetX;
    case PHYSICALOFFSETY: return caps.physicalOffsetY;
    default: return 0;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // Palettes are refused here and go only through SelectPalette.
    if (!dc || !object || object->type == OBJ_PAL)
        return nullptr;
    return dc->Select(object);
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    if (!dc || !palette)
        return nullptr;
    return static_cast<HPALETTE>(dc->Select(palette));
}

UINT RealizePalette(HDC dc)
{
    if (!dc)
        return 0;
    // The palette is passed as it stands, null when none has been selected.
    return dc->surface->RealizePalette(dc->palette);
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int count, SIZE* size)
{
    CDC* wrapper = CDC::FromHandle(dc);
    // Null text is accepted only when count is 0 or below; it is then measured as an empty string.
    if (!wrapper || !size || (!text && count > 0))
        return FALSE;
    *size = wrapper->GetTextExtent(text ? text : "", count);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    // Zero sizes are allowed; only negative ones fail.
    if (width < 0 || height < 0)
        return nullptr;
    return new BitmapHandle(width, height);
}

// CDC.

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::~CDC()
{
    // Detach clears the handles before the delete. The wrapper that FromHandle makes has already
    // had them cleared by the context's destructor, so it does not reach this delete.
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc)
{
    if (!dc)
        return nullptr;
    // The wrapper is made on first use and kept inside the context, so repeated calls answer the
    // same CDC, and it goes with the context.
    if (!dc->wrapper) {
        dc->wrapper = std::make_unique<CDC>();
        dc->wrapper->m_hDC = dc->wrapper->m_hAttribDC = dc;
    }
    return dc->wrapper.get();
}

BOOL CDC::Attach(HDC dc)
{
    // An attached CDC refuses a second handle instead of dropping the first.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    // After Detach the caller is responsible for the handle.
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateSurfaceDC(std::shared_ptr<DrawingSurface> surface)
{
    return Attach(::CreateSurfaceDC(std::move(surface)));
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // Without this check a new context would be created and then refused by Attach.
    if (m_hDC)
        return FALSE;
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

DeviceContext& CDC::Dc() const
{
    // Every mapping, object and drawing method depends on this, so all of them throw
    // std::logic_error on a detached CDC.
    if (!m_hDC)
        throw std::logic_error("no device context");
    return *m_hDC;
}

// Mapping.

int CDC::SetMapMode(int mode)
{
    // A mode outside MM_TEXT to MM_TWIPS answers 0 and leaves the mode as it is.
    if (mode < MM_TEXT || mode > MM_TWIPS)
        return 0;
    const int previous = Dc().mapMode;
    Dc().mapMode = mode;
    return previous;
}

int CDC::GetMapMode() const
{
    return Dc().mapMode;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint previous(Dc().windowOrg);
    Dc().windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    return CPoint(Dc().windowOrg);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint previous(Dc().viewportOrg);
    Dc().viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    return CPoint(Dc().viewportOrg);
}
CSize CDC::GetWindowExt() const
{
    return CSize(Dc().WindowExt());
}
CSize CDC::GetViewportExt() const
{
    return CSize(Dc().ViewportExt());
}

namespace {

// p' = (p - fromOrg) x toExt / fromExt + toOrg, rounded: logical to device
// coordinates one way, device to logical the other.
void MapPoints(LPPOINT points, int count, POINT fromOrg, SIZE fromExt, POINT toOrg, SIZE toExt)
{
    for (int i = 0; i < count; ++i) {
        // For example, in MM_LOENGLISH at 96 ppi with window origin (0, 0) and viewport origin
        // (10, 20), the point (50, 100) becomes x = 48 + 10 = 58 and y = -96 + 20 = -76.
        points[i].x = MulDivRound(points[i].x - fromOrg.x, toExt.cx, fromExt.cx) + toOrg.x;
        points[i].y = MulDivRound(points[i].y - fromOrg.y, toExt.cy, fromExt.cy) + toOrg.y;
    }
}

// A size keeps its signs: only the scale applies.
void MapSize(LPSIZE size, SIZE fromExt, SIZE toExt)
{
    // Taking absolute values of the extents drops the y flip: in MM_LOENGLISH at 96 ppi the size
    // (100, 100) becomes (96, 96), not (96, -96).
    size->cx = MulDivRound(size->cx, std::abs(toExt.cx), std::abs(fromExt.cx));
    size->cy = MulDivRound(size->cy, std::abs(toExt.cy), std::abs(fromExt.cy));
}

} // namespace

void CDC::LPtoDP(LPPOINT points, int count) const
{
    const DeviceContext& dc = Dc();
    MapPoints(points, count, dc.windowOrg, dc.WindowExt(), dc.viewportOrg, dc.ViewportExt());
}

void CDC::LPtoDP(LPRECT rect) const
{
    // The rect's left/top and right/bottom are mapped as two consecutive points.
    LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const
{
    MapSize(size, Dc().WindowExt(), Dc().ViewportExt());
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    const DeviceContext& dc = Dc();
    MapPoints(points, count, dc.viewportOrg, dc.ViewportExt(), dc.windowOrg, dc.WindowExt());
}

void CDC::DPtoLP(LPRECT rect) const
{
    DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const
{
    MapSize(size, Dc().ViewportExt(), Dc().WindowExt());
}

int CDC::GetDeviceCaps(int index) const
{
    // The attribute context is preferred; Attach sets both handles to the same context.
    return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index);
}

// Objects.

CFont* CDC::SelectObject(CFont* font)
{
    if (!font)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!bitmap)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ stock = GetStockObject(index);
    if (!stock)
        return nullptr;
    // Stock objects go through the same Select path, so a stock palette index is refused there.
    return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    if (!palette)
        return nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(palette->m_hObject), forceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(Dc().font);
}
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(Dc().bitmap);
}
CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(Dc().palette);
}

// Colours and modes.

COLORREF CDC::SetBkColor(COLORREF colour)
{
    const COLORREF previous = Dc().bkColor;
    // Only the low 24 bits are kept; any higher byte of the colour is dropped.
    Dc().bkColor = colour & 0xFFFFFF;
    return previous;
}

COLORREF CDC::GetBkColor() const
{
    return Dc().bkColor;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    const COLORREF previous = Dc().textColor;
    Dc().textColor = colour & 0xFFFFFF;
    return previous;
}

COLORREF CDC::GetTextColor() const
{
    return Dc().textColor;
}

int CDC::SetBkMode(int mode)
{
    // Any other mode answers 0 and keeps the current one.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int previous = Dc().bkMode;
    Dc().bkMode = mode;
    return previous;
}

int CDC::GetBkMode() const
{
    return Dc().bkMode;
}

UINT CDC::SetTextAlign(UINT flags)
{
    const UINT previous = Dc().textAlign;
    // The flags are stored as given; ExtTextOut reads them through masks.
    Dc().textAlign = flags;
    return previous;
}

UINT CDC::GetTextAlign() const
{
    return Dc().textAlign;
}

// Text.

namespace {

// The selected font at the context's device size.
const DeviceFont& RealisedFont(const DeviceContext& dc)
{
    // A negative height is the em size in logical units, scaled to the device by the y extents.
    // For example, -50 in MM_LOENGLISH at 96 ppi gives 48 pixels; in MM_TEXT, -16 stays 16.
    const LOGFONT& lf = dc.font->logFont;
    const SIZE w = dc.WindowExt(), v = dc.ViewportExt();
    // FW_DONTCARE is treated as normal weight.
    const LONG weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    const bool italic = lf.lfItalic != 0;
    // strnlen caps the face name at LF_FACESIZE, so a name that fills the array without a NUL
    // still reads correctly.
    const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (lf.lfHeight < 0)
        return FindDeviceFont(face, weight, italic, MulDivRound(-lf.lfHeight, std::abs(v.cy), std::abs(w.cy)));
    // A positive height is the cell's; none asks for the usual size.
    const LONG cell = lf.lfHeight > 0 ? MulDivRound(lf.lfHeight, std::abs(v.cy), std::abs(w.cy)) : 16;
    return FindDeviceFont(face, weight, italic, EmForCellHeight(face, weight, italic, cell));
}

LONG ToLogicalX(const DeviceContext& dc, LONG device)
{
    const SIZE w = dc.WindowExt(), v = dc.ViewportExt();
    // A device length becomes a logical magnitude with its sign dropped; 48 pixels in MM_LOENGLISH
    // at 96 ppi becomes 50.
    return MulDivRound(device, std::abs(w.cx), std::abs(v.cx));
}

LONG ToLogicalY(const DeviceContext& dc, LONG device)
{
    const SIZE w = dc.WindowExt(), v = dc.ViewportExt();
    return MulDivRound(device, std::abs(w.cy), std::abs(v.cy));
}

// Places a measured run of text at logical and, on the device, with its cell's
// top left at (left, top), in the context's colours and background mode.
void PlaceText(const DeviceContext& dc, const FontMetrics& m, POINT logical, LONG left, LONG top, TextRequest& request)
{
    request.logical = logical;
    request.device = POINT{left, top};
    // The baseline lies one ascent below the cell's top.
    request.baseline = top + m.ascent;
    request.colour = dc.textColor;
    request.opaque = dc.bkMode == OPAQUE;
    request.background = dc.bkColor;
    // The background box spans the run's full advance width and the font's cell height.
    request.backgroundDevice = RECT{left, top, left + request.width, top + m.height};
}

std::string Slice(LPCTSTR text, int count)
{
    if (!text)
        return {};
    // A negative count means the text runs up to its NUL.
    if (count < 0)
        return std::string(text);
    return std::string(text, static_cast<std::size_t>(count));
}

} // namespace

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    if (!metrics)
        return FALSE;
    const DeviceContext& dc = Dc();
    const DeviceFont& font = RealisedFont(dc);
    const FontMetrics& m = font.Metrics();
    TEXTMETRIC tm;
    // The font is measured in device pixels, and each measure is turned back into logical units.
    tm.tmHeight = ToLogicalY(dc, m.height);
    tm.tmAscent = ToLogicalY(dc, m.ascent);
    tm.tmDescent = ToLogicalY(dc, m.descent);
    tm.tmInternalLeading = ToLogicalY(dc, m.internalLeading);
    tm.tmExternalLeading = ToLogicalY(dc, m.externalLeading);
    tm.tmAveCharWidth = ToLogicalX(dc, m.aveCharWidth);
    tm.tmMaxCharWidth = ToLogicalX(dc, m.maxCharWidth);
    tm.tmWeight = font.Weight();
    tm.tmItalic = font.Italic() ? 1 : 0;
    tm.tmDigitizedAspectX = dc.surface->Caps().pixelsPerInchX;
    tm.tmDigitizedAspectY = dc.surface->Caps().pixelsPerInchY;
    // The character range and the default and break characters are fixed, whatever the font.
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmCharSet = dc.font->logFont.lfCharSet;
    *metrics = tm;
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    const DeviceContext& dc = Dc();
    const DeviceFont& font = RealisedFont(dc);
    const std::string s = Slice(text, count);
    // The height is always the font's cell height, even for empty text.
    return CSize(ToLogicalX(dc, font.TextWidth(s)), ToLogicalY(dc, font.Metrics().height));
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.c_str(), text.GetLength());
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ExtTextOut(x, y, 0, nullptr, text, count, nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text.c_str(), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT spacing)
{
    DeviceContext& dc = Dc();
    RECT clipDevice{};
    // The logical rect is mapped to device pixels and normalised, since in the y-upward modes the
    // mapped top and bottom come out reversed.
    if (rect) {
        clipDevice = *rect;
        LPtoDP(&clipDevice);
        clipDevice = NormalisedRect(clipDevice);
        // The fill comes before the text check, so a call with no text, as FillSolidRect makes,
        // only fills.
        if (options & ETO_OPAQUE) {
            FillRequest fill;
            fill.logical = *rect;
            fill.device = clipDevice;
            fill.colour = dc.bkColor;
            dc.surface->Fill(fill);
        }
    }
    // With no text, any fill is the whole effect, and the call still answers TRUE.
    if (!text || count == 0)
        return TRUE;

    const DeviceFont& font = RealisedFont(dc);
    const FontMetrics& m = font.Metrics();
    TextRequest request;
    request.text.assign(text, count);
    request.font = &font;
    for (UINT i = 0; i < count; ++i) {
        // The cast to unsigned char keeps bytes above 127 from becoming negative indexes.
        int advance = font.Advance(static_cast<unsigned char>(text[i]));
        // Given spacing, each logical advance replaces the font's, and it is scaled with the SIZE
        // form of LPtoDP, which keeps it positive.
        if (spacing) {
            SIZE s{spacing[i], 0};
            LPtoDP(&s);
            advance = s.cx;
        }
        request.advances.push_back(advance);
        request.width += advance;
    }
    POINT p{x, y};
    LPtoDP(&p);
    LONG left = p.x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the masked value tells them apart: 6
    // centres, 2 right-aligns and 0 left-aligns. A width of 100 at device x 200 centres at left
    // 150.
    const UINT horizontal = dc.textAlign & TA_CENTER;
    if (horizontal == TA_CENTER)
        left -= request.width / 2;
    else if (horizontal == TA_RIGHT)
        left -= request.width;
    LONG top = p.y;
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8): 24 raises the top by the ascent so the
    // baseline falls at y, 8 raises it by the cell height, and 0 keeps y as the top.
    const UINT vertical = dc.textAlign & TA_BASELINE;
    if (vertical == TA_BASELINE)
        top -= m.ascent;
    else if (vertical == TA_BOTTOM)
        top -= m.height;
    // The logical point passed is the caller's x and y, before any alignment.
    PlaceText(dc, m, POINT{x, y}, left, top, request);
    // Clipping needs both a rect and ETO_CLIPPED.
    if (rect && (options & ETO_CLIPPED)) {
        request.clipped = true;
        request.clipLogical = *rect;
        request.clipDevice = clipDevice;
    }
    dc.surface->Text(request);
    return TRUE;
}

namespace {

// The text without its mnemonic marks: "&x" is "x", "&&" is "&".
std::string WithoutPrefixes(const std::string& text)
{
    // Traced: "a&b" gives "ab"; "&&x" gives "&x", since the second '&' is consumed and not emitted
    // again; a trailing lone '&' is dropped.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&';
            ++i;
            if (i < text.size() && text[i] != '&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    // The list starts with one empty line, so empty text gives one empty line. "\r\n" counts as
    // one break, and a trailing break adds an empty last line: "a\r\nb\n" gives "a", "b", "".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Breaks a line between words so that each part fits width where it can;
// a word wider than width stands alone.
std::vector<std::string> WrapLine(const std::string& line, const DeviceFont& font, LONG width)
{
    std::vector<std::string> parts;
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        // Words are split at single spaces, so a run of spaces yields empty words, and joining
        // them with " " keeps the spaces inside a part.
        std::size_t end = line.find(' ', i);
        if (end == std::string::npos)
            end = line.size();
        const std::string word = line.substr(i, end - i);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // A break is made only when current holds something, so a first word wider than width is
        // still placed. Widths are in device pixels.
        if (!current.empty() && font.TextWidth(candidate) > width) {
            parts.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        // Skipping end + 1 drops the space where a part breaks.
        i = end + 1;
    }
    // The last part is always pushed, so an empty line still gives one empty part.
    parts.push_back(current);
    return parts;
}

} // namespace

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!rect)
        return 0;
    DeviceContext& dc = Dc();
    std::string s = Slice(text, count);
    if (!(format & DT_NOPREFIX))
        s = WithoutPrefixes(s);
    const DeviceFont& font = RealisedFont(dc);
    const FontMetrics& m = font.Metrics();
    // The line height is in device pixels and includes the external leading only when
    // DT_EXTERNALLEADING is set.
    const LONG lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);

    RECT device = *rect;
    LPtoDP(&device);
    device = NormalisedRect(device);

    std::vector<std::string> lines;
    // In single-line mode line breaks are removed, not replaced by spaces: "a\nb" draws as "ab".
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : s)
            if (c != '\r' && c != '\n')
                one += c;
        lines.push_back(one);
    } else {
        for (const std::string& line : SplitLines(s)) {
            if (format & DT_WORDBREAK) {
                // Lines wrap at the rect's width in device pixels.
                for (std::string& part : WrapLine(line, font, device.right - device.left))
                    lines.push_back(part);
            } else {
                lines.push_back(line);
            }
        }
    }
    const LONG textHeight = lineHeight * static_cast<LONG>(lines.size());

    // DT_CALCRECT only measures and sets rect's right and bottom; nothing is drawn. Bottom moves
    // in the mode's y direction, so three 16-pixel lines in MM_TEXT give bottom = top + 48, while
    // y-upward modes subtract.
    if (format & DT_CALCRECT) {
        LONG widest = 0;
        for (const std::string& line : lines)
            widest = std::max<LONG>(widest, font.TextWidth(line));
        const SIZE v = dc.ViewportExt();
        rect->right = rect->left + ToLogicalX(dc, widest);
        const LONG height = ToLogicalY(dc, textHeight);
        rect->bottom = v.cy < 0 ? rect->top - height : rect->top + height;
        return height;
    }

    LONG top = device.top;
    // Vertical centring and bottom alignment apply only to a single line. A device rect from 0 to
    // 40 with a line height of 16 centres the line at top 12.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = device.top + (device.bottom - device.top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = device.bottom - lineHeight;
    }
    for (const std::string& line : lines) {
        TextRequest request;
        request.text = line;
        request.font = &font;
        for (char c : line) {
            request.advances.push_back(font.Advance(static_cast<unsigned char>(c)));
            request.width += request.advances.back();
        }
        LONG left = device.left;
        // DT_RIGHT is tested first, so it wins when both DT_RIGHT and DT_CENTER are set.
        if (format & DT_RIGHT)
            left = device.right - request.width;
        else if (format & DT_CENTER)
            left = device.left + (device.right - device.left - request.width) / 2;
        POINT logical{left, top};
        // The logical position is mapped back from the aligned device point.
        DPtoLP(&logical);
        PlaceText(dc, m, logical, left, top, request);
        if (!(format & DT_NOCLIP)) {
            request.clipped = true;
            request.clipLogical = *rect;
            request.clipDevice = device;
        }
        // Empty lines send no request but still move top down a line.
        if (!line.empty())
            dc.surface->Text(request);
        top += lineHeight;
    }
    return ToLogicalY(dc, textHeight);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.c_str(), text.GetLength(), rect, format);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    SetBkColor(colour);
    ExtTextOut(0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    // cx and cy are a width and a height added to x and y.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, colour);
}

// Copies.

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    DeviceContext& dc = Dc();
    // Only BLACKNESS and WHITENESS work without a source; any other rop fails unless the source
    // has a context attached.
    const bool needsSource = rop != BLACKNESS && rop != WHITENESS;
    if (needsSource && (!source || !source->m_hDC))
        return FALSE;
    BlitRequest request;
    request.logical = RECT{x, y, x + width, y + height};
    request.device = request.logical;
    LPtoDP(&request.device);
    request.rop = rop;
    if (needsSource) {
        request.source = source->m_hDC->surface.get();
        request.sourceLogical = POINT{xSource, ySource};
        request.sourceDevice = RECT{xSource, ySource, xSource + sourceWidth, ySource + sourceHeight};
        // The source rect is mapped through the source context's own mapping, not this one's.
        source->LPtoDP(&request.sourceDevice);
    }
    dc.surface->Blit(request);
    return TRUE;
}

// Pages.

int CDC::StartDoc(LPDOCINFO info)
{
    if (!info)
        return SP_ERROR;
    const int job =
        Dc().surface->StartDoc(info->lpszDocName ? info->lpszDocName : "", info->lpszOutput ? info->lpszOutput : "");
    // A job number of 0 or below from the surface becomes SP_ERROR.
    return job > 0 ? job : SP_ERROR;
}

int CDC::StartDoc(LPCTSTR documentName)
{
    // The other DOCINFO fields keep their defaults, so no output file is given and StartDoc passes
    // "".
    DOCINFO info;
    info.lpszDocName = documentName;
    return StartDoc(&info);
}

int CDC::StartPage()
{
    return Dc().surface->StartPage();
}
int CDC::EndPage()
{
    return Dc().surface->EndPage();
}
int CDC::EndDoc()
{
    return Dc().surface->EndDoc();
}
int CDC::AbortDoc()
{
    return Dc().surface->AbortDoc();
}
