#include "common/WzdBitmap.h"

#include "platform/framework/DeviceContext.h"
#include "platform/framework/Resources.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CWzdBitmap, CBitmap)

CWzdBitmap::CWzdBitmap() = default;

CWzdBitmap::~CWzdBitmap()
{
    delete palette;
    palette = nullptr;
}

void CWzdBitmap::LoadDibResource(UINT resourceId, bool replaceColour, COLORREF colour)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, MAKEINTRESOURCE(resourceId), RT_BITMAP);
    const auto* header =
        found ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found))) : nullptr;
    const std::size_t size = found ? SizeofResource(module, found) : 0;
    // No such resource: nothing to load, and what the object holds stays.
    if (!header || size < sizeof(BITMAPINFOHEADER))
        return;
    unsigned entries = header->biClrUsed;
    if (entries == 0)
        entries = header->biBitCount <= 8 ? 1u << header->biBitCount : 0;
    const std::size_t tableBytes = 4 * static_cast<std::size_t>(entries);
    // The bit fields' masks, which the bitmap is made with, follow the header.
    const std::size_t infoBytes =
        header->biSize + std::max<std::size_t>(tableBytes, header->biCompression == BI_BITFIELDS ? 12 : 0);
    // Nor does one that cannot be a bitmap, or whose header claims more than
    // the resource holds (it would be read past its end).
    if (!DibFits(*header, size, tableBytes) || infoBytes > size)
        return;
    // A second load replaces the first instead of losing it.
    delete palette;
    palette = nullptr;
    DeleteObject();

    HDC screen = ::GetDC(nullptr);
    width = header->biWidth;
    height = header->biHeight;
    const auto* resource = reinterpret_cast<const unsigned char*>(header);
    const unsigned char* bits = resource + header->biSize + tableBytes;

    // The header and colour table are changed in a copy.
    std::vector<unsigned char> info(infoBytes);
    std::memcpy(info.data(), resource, info.size());
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + header->biSize);

    if (entries > 0) {
        std::vector<unsigned char> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (entries - 1));
        auto* logPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
        logPalette->palVersion = 0x300;
        logPalette->palNumEntries = static_cast<WORD>(entries);
        PALETTEENTRY* paletteEntries = logPalette->palPalEntry;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (unsigned i = 0; i < entries; ++i) {
            RGBQUAD& entry = table[i];
            if (replaceColour && entry.rgbRed == GetRValue(colour) && entry.rgbGreen == GetGValue(colour) &&
                entry.rgbBlue == GetBValue(colour)) {
                entry.rgbRed = GetRValue(face);
                entry.rgbGreen = GetGValue(face);
                entry.rgbBlue = GetBValue(face);
            }
            paletteEntries[i].peRed = entry.rgbRed;
            paletteEntries[i].peGreen = entry.rgbGreen;
            paletteEntries[i].peBlue = entry.rgbBlue;
            paletteEntries[i].peFlags = 0;
        }
        palette = new CPalette;
        palette->CreatePalette(logPalette);
        ::SelectPalette(screen, *palette, TRUE);
        ::RealizePalette(screen);
    }

    Attach(::CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT, bits,
                            reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS));
    ::ReleaseDC(nullptr, screen);
}
