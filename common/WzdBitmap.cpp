#include "common/WzdBitmap.h"

#include "platform/framework/DeviceContext.h"
#include "platform/framework/Resources.h"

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
    const auto* header = found ? static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)))
                               : nullptr;
    // No such resource: nothing to load, and what the object holds stays.
    if (!header) return;
    // A second load replaces the first instead of losing it.
    delete palette;
    palette = nullptr;
    DeleteObject();

    HDC screen = ::GetDC(nullptr);
    unsigned entries = header->biClrUsed;
    if (entries == 0) entries = header->biBitCount <= 8 ? 1u << header->biBitCount : 0;
    width = header->biWidth;
    height = header->biHeight;
    const auto* resource = reinterpret_cast<const unsigned char*>(header);
    const unsigned char* bits = resource + header->biSize + 4 * entries;

    // The header and colour table are changed in a copy.
    std::vector<unsigned char> info(header->biSize + 4 * static_cast<std::size_t>(entries));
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
