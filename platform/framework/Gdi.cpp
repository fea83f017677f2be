/*
 * Keeps graphics objects in memory: bitmaps of 32-bit 0x00RRGGBB pixels, fonts holding a LOGFONT,
 * and palettes holding their entries, each a GdiHandle made with new and handed out as a raw
 * handle. The free functions create, query and delete these handles. Stock objects live in one set
 * built on first use, which DeleteObject leaves alone, and a handle still selected is only marked
 * for deletion. Device-independent bitmaps are checked for header size, dimensions, depth,
 * compression and data length before any pixel is decoded. The C-prefixed wrappers own a handle
 * through m_hObject and delete it when they go, while FromHandle hands out a wrapper that the
 * handle itself owns.
 */
#include "platform/framework/Gdi.h"

#include "platform/framework/DeviceContext.h"
#include "platform/framework/Resources.h"

#include <algorithm>
#include <cstring>
#include <new>

// System colours. The button face is the dialog background that the real
// windows paint (the FLTK backend takes it from here).
DWORD GetSysColor(int index)
{
    // The table is indexed by the COLOR_ value, so entry 25, which names no element, keeps the
    // later entries at their index; an index outside the table gives 0, black.
    static const COLORREF colours[] = {
        RGB(200, 200, 200), // COLOR_SCROLLBAR
        RGB(58, 110, 165),  // COLOR_BACKGROUND
        RGB(51, 120, 215),  // COLOR_ACTIVECAPTION
        RGB(191, 205, 219), // COLOR_INACTIVECAPTION
        RGB(240, 240, 240), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(100, 100, 100), // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(255, 255, 255), // COLOR_CAPTIONTEXT
        RGB(180, 180, 180), // COLOR_ACTIVEBORDER
        RGB(244, 247, 252), // COLOR_INACTIVEBORDER
        RGB(171, 171, 171), // COLOR_APPWORKSPACE
        RGB(51, 120, 215),  // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(236, 236, 236), // COLOR_BTNFACE
        RGB(160, 160, 160), // COLOR_BTNSHADOW
        RGB(109, 109, 109), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(67, 78, 84),    // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
        RGB(105, 105, 105), // COLOR_3DDKSHADOW
        RGB(227, 227, 227), // COLOR_3DLIGHT
        RGB(0, 0, 0),       // COLOR_INFOTEXT
        RGB(255, 255, 225), // COLOR_INFOBK
        0,                  // 25: no element
        RGB(0, 102, 204),   // COLOR_HOTLIGHT
        RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
        RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
        RGB(51, 120, 215),  // COLOR_MENUHILIGHT
        RGB(240, 240, 240), // COLOR_MENUBAR
    };
    if (index < 0 || index >= static_cast<int>(sizeof colours / sizeof colours[0]))
        return 0;
    return colours[index];
}

// Handles.

GdiHandle::GdiHandle(int objectType) : type(objectType)
{}

GdiHandle::~GdiHandle()
{
    // A wrapper made by FromHandle belongs to this handle; clearing its m_hObject stops that
    // wrapper's destructor from deleting the handle a second time.
    if (wrapper)
        wrapper->m_hObject = nullptr;
}

// Each side is raised to at least 1, so a 0 x 0 request still holds one pixel; pixels start at 0,
// black.
BitmapHandle::BitmapHandle(LONG w, LONG h)
    : GdiHandle(OBJ_BITMAP), width(std::max<LONG>(w, 1)), height(std::max<LONG>(h, 1)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
{}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    // Stock objects report success but are never freed here.
    if (object->stock)
        return TRUE;
    // A handle still selected into a context is marked deletePending and kept.
    if (object->selections > 0) {
        object->deletePending = true;
        return TRUE;
    }
    delete object;
    return TRUE;
}

int GetObjectType(HGDIOBJ object)
{
    return object ? object->type : 0;
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    if (!object)
        return 0;
    switch (object->type) {
    case OBJ_BITMAP: {
        const auto* bitmap = static_cast<const BitmapHandle*>(object);
        BITMAP info;
        info.bmType = 0;
        info.bmWidth = bitmap->width;
        info.bmHeight = bitmap->height;
        // Each pixel is 4 bytes, so a row is width x 4 bytes with no padding; bmBits stays null.
        info.bmWidthBytes = bitmap->width * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = 32;
        info.bmBits = nullptr;
        // A null buffer asks for the size needed; otherwise at most size bytes are copied, and a
        // negative size copies nothing.
        if (!buffer)
            return static_cast<int>(sizeof info);
        const int n = std::min<int>(size, sizeof info);
        std::memcpy(buffer, &info, static_cast<std::size_t>(std::max(n, 0)));
        return std::max(n, 0);
    }
    case OBJ_FONT: {
        const auto* font = static_cast<const FontHandle*>(object);
        if (!buffer)
            return static_cast<int>(sizeof(LOGFONT));
        const int n = std::min<int>(size, sizeof(LOGFONT));
        std::memcpy(buffer, &font->logFont, static_cast<std::size_t>(std::max(n, 0)));
        return std::max(n, 0);
    }
    case OBJ_PAL: {
        const auto* palette = static_cast<const PaletteHandle*>(object);
        // For a palette only the entry count is given, as a WORD; a buffer too small for it gets
        // nothing.
        const WORD count = static_cast<WORD>(palette->entries.size());
        if (!buffer)
            return static_cast<int>(sizeof count);
        if (size < static_cast<int>(sizeof count))
            return 0;
        std::memcpy(buffer, &count, sizeof count);
        return static_cast<int>(sizeof count);
    }
    default: return 0;
    }
}

namespace {
FontHandle* StockFont(const char* face, LONG height)
{
    auto* font = new FontHandle;
    font->stock = true;
    font->logFont.lfHeight = height;
    std::strncpy(font->logFont.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

struct StockObjects
{
    StockObjects()
    {
        guiFont.reset(StockFont("MS Shell Dlg", -11));
        systemFont.reset(StockFont("System", 16));
        palette.reset(new PaletteHandle);
        palette->stock = true;
        // The default palette's twenty static colours, as a palette device has them.
        static const BYTE colours[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                            {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                            {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                            {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                            {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (const auto& c : colours)
            palette->entries.push_back({c[0], c[1], c[2], 0});
    }
    ~StockObjects()
    {
        // Stock objects may be selected when the process ends; they go anyway.
        guiFont->stock = systemFont->stock = palette->stock = false;
    }
    std::unique_ptr<FontHandle> guiFont;
    std::unique_ptr<FontHandle> systemFont;
    std::unique_ptr<PaletteHandle> palette;
};

StockObjects& Stock()
{
    // Built on the first call; GetStockObject hands out pointers into it, so stock objects live
    // until the program ends.
    static StockObjects stock;
    return stock;
}
} // namespace

HGDIOBJ GetStockObject(int index)
{
    switch (index) {
    case DEFAULT_GUI_FONT:
    // Both font indices give the same handle.
    case ANSI_VAR_FONT: return Stock().guiFont.get();
    case SYSTEM_FONT: return Stock().systemFont.get();
    case DEFAULT_PALETTE: return Stock().palette.get();
    // Any other index gives null.
    default: return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return nullptr;
    auto* font = new FontHandle;
    font->logFont = *logFont;
    // The last face byte is set to nul, so a name that fills the whole array is cut to LF_FACESIZE
    // - 1 characters.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

HPALETTE CreatePalette(const LOGPALETTE* logPalette)
{
    // An empty palette is refused; palPalEntry is read for palNumEntries entries, so the caller's
    // block must hold that many.
    if (!logPalette || logPalette->palNumEntries == 0)
        return nullptr;
    auto* palette = new PaletteHandle;
    palette->version = logPalette->palVersion;
    const PALETTEENTRY* entries = logPalette->palPalEntry;
    palette->entries.assign(entries, entries + logPalette->palNumEntries);
    return palette;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes == 0 || bitsPerPixel == 0)
        return nullptr;
    // Bitmaps hold 32-bit pixels; first pixels in any other layout would be
    // read past their end.
    if (bits && planes * bitsPerPixel != 32)
        return nullptr;
    auto* bitmap = new BitmapHandle(width, height);
    // bitsPixel records the requested depth, but the pixels are always stored as 32-bit values.
    bitmap->bitsPixel = static_cast<WORD>(planes * bitsPerPixel);
    if (bits)
        std::memcpy(bitmap->pixels.data(), bits, bitmap->pixels.size() * 4);
    // The top byte of every pixel is cleared, so pixels stay 0x00RRGGBB whatever the caller's
    // fourth byte held.
    for (auto& p : bitmap->pixels)
        p &= 0xFFFFFF;
    return bitmap;
}

namespace {

// The largest side of a bitmap: cairo's largest image, so that every bitmap
// can be drawn on and drawn.
constexpr long long MaxBitmapSide = 32767;
// The largest information header of the format (its fifth version).
constexpr DWORD MaxDibHeaderSize = 124;

// The width and number of rows of a device-independent bitmap's header
// (rows top-down have a negative height); false for a size that cannot be.
bool DibSize(const BITMAPINFOHEADER& header, LONG& width, LONG& rows)
{
    const long long w = header.biWidth;
    // A negative height means top-down rows: -20 gives 20 rows. The magnitude is taken in long
    // long, so negating the most negative LONG cannot overflow.
    const long long h = header.biHeight < 0 ? -static_cast<long long>(header.biHeight) : header.biHeight;
    if (w <= 0 || h <= 0 || w > MaxBitmapSide || h > MaxBitmapSide)
        return false;
    width = static_cast<LONG>(w);
    rows = static_cast<LONG>(h);
    return true;
}

// Whether the pixels of a header of this format can be read: 1, 4, 8, 16, 24
// or 32 bits, uncompressed or with bit fields, a colour table up to 8 bits.
bool ReadableDib(const BITMAPINFOHEADER& header, unsigned colourCount)
{
    LONG width = 0, rows = 0;
    // A header smaller than BITMAPINFOHEADER, or larger than the fifth version's, is refused.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > MaxDibHeaderSize)
        return false;
    if (!DibSize(header, width, rows))
        return false;
    const unsigned bpp = header.biBitCount;
    // Only BI_RGB, or BI_BITFIELDS at 16 or 32 bits, is decoded; every other compression is
    // refused.
    if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    // Depths of 8 bits or fewer are indexed and need at least one table entry.
    return bpp > 8 || colourCount > 0;
}

// Reads the pixels of a device-independent bitmap of a readable format into
// 0x00RRGGBB, top row first.
void DecodeDib(const BITMAPINFOHEADER& header, const RGBQUAD* colours, unsigned colourCount, const void* bits,
               BitmapHandle& out)
{
    LONG width = 0, height = 0;
    // The result is not checked here; the callers check the header with ReadableDib first.
    DibSize(header, width, height);
    const bool bottomUp = header.biHeight > 0;
    const unsigned bpp = header.biBitCount;
    DWORD masks[3] = {0, 0, 0};
    if (header.biCompression == BI_BITFIELDS) {
        // The three masks follow the header in place of a colour table.
        std::memcpy(masks, reinterpret_cast<const unsigned char*>(&header) + header.biSize, sizeof masks);
    } else if (bpp == 16) {
        // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels are 8-8-8 with the top
        // byte unused.
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    // Shifts the mask down to its lowest set bit and scales the field to 0..255 with rounding. For
    // a 5-bit field, 31 gives (31 x 255 + 15) / 31 = 255 and 16 gives (16 x 255 + 15) / 31 = 132.
    // A zero mask gives 0.
    auto channel = [](DWORD value, DWORD mask) -> BYTE {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        const DWORD v = (value >> shift) & mask;
        return static_cast<BYTE>(mask == 0 ? 0 : (v * 255 + mask / 2) / mask);
    };

    // Each row is padded to a multiple of 4 bytes: 10 pixels at 24 bits need 30 bytes and take 32.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    const auto* data = static_cast<const unsigned char*>(bits);
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (LONG row = 0; row < height; ++row) {
        // Bottom-up data stores the last row first, so output row 0 reads the final stored line.
        const unsigned char* line = data + stride * static_cast<std::size_t>(bottomUp ? height - 1 - row : row);
        std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(row) * width;
        for (LONG x = 0; x < width; ++x) {
            BYTE r = 0, g = 0, b = 0;
            if (bpp <= 8) {
                // Indexed pixels are packed with the highest bits first. At 4 bits, pixel 3 starts
                // at bit 12, in byte 1, with a shift of 8 - 4 - 4 = 0, which is the low nibble.
                const std::size_t bit = static_cast<std::size_t>(x) * bpp;
                const unsigned shift = 8 - bpp - (bit % 8);
                const unsigned index = (line[bit / 8] >> shift) & ((1u << bpp) - 1);
                // An index past the colour table gives black.
                if (index < colourCount) {
                    r = colours[index].rgbRed;
                    g = colours[index].rgbGreen;
                    b = colours[index].rgbBlue;
                }
            } else if (bpp == 24) {
                // 24-bit pixels are stored blue, green, red.
                b = line[x * 3];
                g = line[x * 3 + 1];
                r = line[x * 3 + 2];
            } else {
                DWORD value = 0;
                // 16- and 32-bit pixels are read 2 or 4 bytes wide, then split by the masks.
                std::memcpy(&value, line + static_cast<std::size_t>(x) * (bpp / 8), bpp / 8);
                r = channel(value, masks[0]);
                g = channel(value, masks[1]);
                b = channel(value, masks[2]);
            }
            target[x] = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
        }
    }
}

unsigned ColourCount(const BITMAPINFOHEADER& header)
{
    // biClrUsed wins when it is set; otherwise an indexed depth has a full table, 1 << bits (256
    // at 8 bits), and deeper formats have none.
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    return header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
}

} // namespace

// The remaining size is reduced step by step: header, then table, then pixels. For a 2 x 2, 24-bit
// image with a 40-byte header and no table, each row takes 8 bytes and the pixels 16, so size must
// be at least 56.
bool DibFits(const BITMAPINFOHEADER& header, std::size_t size, std::size_t tableBytes)
{
    LONG width = 0, rows = 0;
    if (!ReadableDib(header, ColourCount(header)) || !DibSize(header, width, rows))
        return false;
    // Each part is checked against what is left, so nothing overflows.
    const std::size_t bitsBytes =
        (static_cast<std::size_t>(width) * header.biBitCount + 31) / 32 * 4 * static_cast<std::size_t>(rows);
    if (size < header.biSize || size - header.biSize < tableBytes)
        return false;
    return size - header.biSize - tableBytes >= bitsBytes;
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    // Every check comes before anything is allocated.
    LONG width = 0, rows = 0;
    // Here the header gives only the size; the pixels are read through info, and only when
    // CBM_INIT asks for them.
    if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > MaxDibHeaderSize ||
        !DibSize(*header, width, rows))
        return nullptr;
    const BITMAPINFOHEADER* format = nullptr;
    unsigned count = 0;
    if (init & CBM_INIT) {
        // Only DIB_RGB_COLORS is accepted, so the table after the header holds RGBQUAD colours.
        if (!bits || !info || usage != DIB_RGB_COLORS)
            return nullptr;
        format = &info->bmiHeader;
        count = ColourCount(*format);
        if (!ReadableDib(*format, count))
            return nullptr;
    }
    // A size that can be may still be more than the memory holds.
    try {
        // Without CBM_INIT the bitmap stays all black at the header's size. The unique_ptr frees
        // it if decoding throws.
        auto bitmap = std::make_unique<BitmapHandle>(width, rows);
        if (format) {
            // The colour table starts right after info's header, biSize bytes in.
            const auto* colours =
                reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const unsigned char*>(info) + format->biSize);
            DecodeDib(*format, colours, count, bits, *bitmap);
        }
        // Ownership passes to the caller as a raw handle.
        return bitmap.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Wrappers.

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CGdiObject::~CGdiObject()
{
    // A wrapper deletes the handle it holds when it goes; call Detach first to keep the handle.
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // A null handle is refused and a held one is never replaced, so the Create calls fail on a
    // wrapper that already holds a handle.
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach clears m_hObject first, so the wrapper no longer holds the handle, even when its
    // deletion is deferred.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, void* buffer) const
{
    return ::GetObject(m_hObject, size, buffer);
}
UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

namespace {
template <class Wrapper>
Wrapper* WrapperOf(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    // The first FromHandle on a handle makes its wrapper, of the class matching the handle's type
    // at that call; later calls give the same wrapper.
    if (!object->wrapper) {
        object->wrapper = std::make_unique<Wrapper>();
        object->wrapper->m_hObject = object;
    }
    return static_cast<Wrapper*>(object->wrapper.get());
}
} // namespace

// The wrapper that FromHandle answers belongs to the handle: it never
// deletes it, and it goes with it.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    switch (object->type) {
    case OBJ_BITMAP: return WrapperOf<CBitmap>(object);
    case OBJ_PAL: return WrapperOf<CPalette>(object);
    case OBJ_FONT: return WrapperOf<CFont>(object);
    // Any other type gets a plain CGdiObject wrapper.
    default: return WrapperOf<CGdiObject>(object);
    }
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, width, height));
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    // The resource is a BITMAPINFOHEADER followed by its table and pixels, with no file header
    // before it.
    HRSRC found = FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(resourceId), RT_BITMAP);
    if (!found)
        return FALSE;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(AfxGetResourceHandle(), found)));
    const std::size_t size = SizeofResource(AfxGetResourceHandle(), found);
    if (!header || size < sizeof(BITMAPINFOHEADER))
        return FALSE;
    // With bit fields the table is the three 4-byte masks, 12 bytes; otherwise it is one RGBQUAD
    // per colour.
    const std::size_t tableBytes =
        header->biCompression == BI_BITFIELDS ? 12 : std::size_t{ColourCount(*header)} * sizeof(RGBQUAD);
    // A resource shorter than its header says would be read past its end.
    if (!DibFits(*header, size, tableBytes))
        return FALSE;
    const void* bits = reinterpret_cast<const unsigned char*>(header) + header->biSize + tableBytes;
    // The header serves both as the size and, cast, as the BITMAPINFO whose table follows it.
    return Attach(
        ::CreateDIBitmap(nullptr, header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS));
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    return GetObject(sizeof(BITMAP), info);
}

CSize CBitmap::GetBitmapDimension() const
{
    return CSize(0, 0);
}

DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const
{
    const auto* bitmap = static_cast<const BitmapHandle*>(m_hObject);
    if (!bitmap || !bits)
        return 0;
    // At most the bitmap's bytes, 4 per pixel, are given out. The masking works on a copy, so the
    // stored pixels stay as they are.
    const DWORD n = std::min<DWORD>(count, static_cast<DWORD>(bitmap->pixels.size() * 4));
    std::vector<std::uint32_t> copy(bitmap->pixels);
    // Drawing may leave the unused fourth byte set; it is 0 here.
    for (auto& p : copy)
        p &= 0xFFFFFF;
    std::memcpy(bits, copy.data(), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    auto* bitmap = static_cast<BitmapHandle*>(m_hObject);
    if (!bitmap || !bits)
        return 0;
    const DWORD n = std::min<DWORD>(count, static_cast<DWORD>(bitmap->pixels.size() * 4));
    // A count shorter than the bitmap fills only its first pixels; after that, every pixel's top
    // byte is cleared.
    std::memcpy(bitmap->pixels.data(), bits, n);
    for (auto& p : bitmap->pixels)
        p &= 0xFFFFFF;
    return n;
}

CPalette* CPalette::FromHandle(HPALETTE palette)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(palette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE logPalette)
{
    return Attach(::CreatePalette(logPalette));
}

int CPalette::GetEntryCount() const
{
    const auto* palette = static_cast<const PaletteHandle*>(m_hObject);
    return palette ? static_cast<int>(palette->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    const auto* palette = static_cast<const PaletteHandle*>(m_hObject);
    if (!palette)
        return 0;
    // A null buffer asks for the entry count.
    if (!entries)
        return static_cast<UINT>(palette->entries.size());
    UINT copied = 0;
    // Copies from start until count entries are copied or the palette ends; a start past the end
    // copies none.
    for (UINT i = start; i < palette->entries.size() && copied < count; ++i)
        entries[copied++] = palette->entries[i];
    return copied;
}

CFont* CFont::FromHandle(HFONT font)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(font));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    return Attach(::CreateFontIndirect(logFont));
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT logFont;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = pointSize;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    HDC context = dc ? dc->GetSafeHdc() : ::GetDC(nullptr);
    LOGFONT converted = *logFont;
    // The height in tenths of a point, in device pixels, then in the
    // context's logical units.
    POINT pt;
    // lfHeight is in tenths of a point and an inch is 720 tenths, so 90 (9 pt) at 96 pixels per
    // inch gives 96 x 90 / 720 = 12 pixels.
    pt.y = ::GetDeviceCaps(context, LOGPIXELSY) * converted.lfHeight / 720;
    pt.x = 0;
    POINT origin;
    if (CDC* wrapper = CDC::FromHandle(context)) {
        wrapper->DPtoLP(&pt);
        wrapper->DPtoLP(&origin);
    }
    // A negative LOGFONT height asks for that character height rather than the cell height.
    converted.lfHeight = -std::abs(pt.y - origin.y);
    // A screen context taken here is released; one passed in is left to its caller.
    if (!dc)
        ::ReleaseDC(nullptr, context);
    return CreateFontIndirect(&converted);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    // Copies at most one LOGFONT and returns the number of bytes copied, or 0 without a handle.
    return GetObject(sizeof(LOGFONT), logFont);
}
