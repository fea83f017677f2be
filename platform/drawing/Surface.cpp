#include "platform/drawing/Surface.h"

#include <algorithm>

RECT NormalisedRect(const RECT& r)
{
    RECT n;
    n.left = std::min(r.left, r.right);
    n.right = std::max(r.left, r.right);
    n.top = std::min(r.top, r.bottom);
    n.bottom = std::max(r.top, r.bottom);
    return n;
}

int DrawingSurface::StartDoc(const std::string&, const std::string&)
{
    return 1;
}
int DrawingSurface::StartPage()
{
    return 1;
}
int DrawingSurface::EndPage()
{
    return 1;
}
int DrawingSurface::EndDoc()
{
    return 1;
}
int DrawingSurface::AbortDoc()
{
    return 1;
}
// A surface of true colour has no palette of its own: every colour is shown
// as it is, and nothing needs mapping.
unsigned DrawingSurface::RealizePalette(const PaletteHandle*)
{
    return 0;
}

SurfaceCaps ScreenSurface::ScreenCaps()
{
    SurfaceCaps caps;
    caps.technology = DT_RASDISPLAY;
    caps.widthPixels = 1920;
    caps.heightPixels = 1080;
    caps.pixelsPerInchX = 96;
    caps.pixelsPerInchY = 96;
    caps.bitsPerPixel = 32;
    return caps;
}
