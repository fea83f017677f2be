/*
 * Draws fills, glyph text and block copies onto a cairo surface that it holds a reference to. On
 * image surfaces each drawing step is flushed so that the pixel data can be read or written
 * directly. Copies to image targets run pixel by pixel with the raster operation, and copies to
 * other targets use a scaled pattern fill. RasterSurface owns a white RGB24 image, and
 * BitmapSurface draws straight into a bitmap's pixel buffer.
 */
#include "platform/drawing/CairoSurface.h"

#include "platform/drawing/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

void SetColour(cairo_t* cr, COLORREF colour)
{
    // Each 0–255 channel is scaled to cairo's 0–1 range: 255 becomes 1.0 and 128 about 0.502.
    cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void AddRect(cairo_t* cr, const RECT& r)
{
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::uint32_t Apply(DWORD rop, std::uint32_t source, std::uint32_t dest)
{
    // Results keep only the low 24 bits, so the unused top byte of an RGB24 pixel stays clear. For
    // example, SRCINVERT of 0xFF0000 over 0xFF00FF gives 0x0000FF. Any operation not listed acts
    // as a copy.
    switch (rop) {
    case SRCPAINT: return (source | dest) & 0xFFFFFF;
    case SRCAND: return source & dest & 0xFFFFFF;
    case SRCINVERT: return (source ^ dest) & 0xFFFFFF;
    case NOTSRCCOPY: return ~source & 0xFFFFFF;
    case BLACKNESS: return 0;
    case WHITENESS: return 0xFFFFFF;
    default: return source & 0xFFFFFF; // SRCCOPY
    }
}

bool TakesSource(DWORD rop)
{
    // Only these two need no source, which lets callers skip the source checks for them.
    return rop != BLACKNESS && rop != WHITENESS;
}

} // namespace

CairoSurface::CairoSurface(cairo_surface_t* target, const SurfaceCaps& caps, double deviceScale)
    : target_(cairo_surface_reference(target)), cr_(cairo_create(target)), caps_(caps)
{
    // The constructor body never finished, so the destructor will not run; both references are
    // released here before the throw.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(target_);
        throw std::runtime_error("cannot draw on the surface");
    }
    // One device unit then covers deviceScale pixels.
    if (deviceScale != 1.0)
        cairo_scale(cr_, deviceScale, deviceScale);
    // Fills and copies land on whole pixels, as on the original platform;
    // text keeps its grey edges (its own font options).
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    // The context keeps its own copy of these options, so the options object is destroyed at once.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

CairoSurface::~CairoSurface()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(target_);
}

bool CairoSurface::IsImage() const
{
    // Only image surfaces expose pixel data, which decides both the flushing and the copy path.
    return cairo_surface_get_type(target_) == CAIRO_SURFACE_TYPE_IMAGE;
}

void CairoSurface::Fill(const FillRequest& request)
{
    const RECT r = NormalisedRect(request.device);
    // The rectangle is normalised first, so swapped corners still fill and an empty one draws
    // nothing.
    if (r.right == r.left || r.bottom == r.top)
        return;
    SetColour(cr_, request.colour);
    AddRect(cr_, r);
    cairo_fill(cr_);
    if (IsImage())
        cairo_surface_flush(target_);
}

void CairoSurface::Text(const TextRequest& request)
{
    if (!request.font)
        return;
    // The clip can be undone only by the matching restore, which also returns the source and font
    // face.
    cairo_save(cr_);
    if (request.clipped) {
        AddRect(cr_, NormalisedRect(request.clipDevice));
        cairo_clip(cr_);
    }
    // The background is painted inside the clip and under the glyphs.
    if (request.opaque) {
        SetColour(cr_, request.background);
        AddRect(cr_, NormalisedRect(request.backgroundDevice));
        cairo_fill(cr_);
    }
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(request.text.size());
    double x = request.device.x;
    // Each glyph sits on the baseline. Its x moves by the request's advance when one is given,
    // else by the font's own: advances {7, 8} put three glyphs at x, x + 7 and x + 15.
    for (std::size_t i = 0; i < request.text.size(); ++i) {
        // Reading the byte as unsigned keeps characters above 127 from turning into negative glyph
        // codes.
        const auto c = static_cast<unsigned char>(request.text[i]);
        glyphs.push_back({request.font->GlyphIndex(c), x, static_cast<double>(request.baseline)});
        x += i < request.advances.size() ? request.advances[i] : request.font->Advance(c);
    }
    cairo_set_font_face(cr_, static_cast<cairo_font_face_t*>(CairoFontFace(request.font->Face())));
    cairo_set_font_size(cr_, request.font->EmPixels());
    SetColour(cr_, request.colour);
    cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr_);
    if (IsImage())
        cairo_surface_flush(target_);
}

void CairoSurface::Blit(const BlitRequest& request)
{
    // Image targets take the pixel path so that every raster operation applies. On other targets,
    // each operation that takes a source paints it as a plain copy.
    if (IsImage()) {
        BlitPixels(request);
        return;
    }
    const RECT d = NormalisedRect(request.device);
    if (d.right == d.left || d.bottom == d.top)
        return;
    if (!TakesSource(request.rop)) {
        SetColour(cr_, request.rop == WHITENESS ? RGB(255, 255, 255) : RGB(0, 0, 0));
        AddRect(cr_, d);
        cairo_fill(cr_);
        return;
    }
    // A source that is not a cairo surface draws nothing.
    const auto* source = dynamic_cast<const CairoSurface*>(request.source);
    if (!source)
        return;
    // Extents are taken before normalising, so opposite signs between destination and source
    // mirror the copy.
    const double dw = request.device.right - request.device.left;
    const double dh = request.device.bottom - request.device.top;
    const double sw = request.sourceDevice.right - request.sourceDevice.left;
    const double sh = request.sourceDevice.bottom - request.sourceDevice.top;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    cairo_surface_flush(source->target_);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source->target_);
    // The pattern's matrix maps our device units to the source's pixels.
    cairo_matrix_t matrix;
    // Source x is x·sw/dw + (sourceLeft − deviceLeft·sw/dw). For a destination of 0..100 and a
    // source of 0..50, device x 40 maps to source x 20.
    cairo_matrix_init(&matrix, sw / dw, 0, 0, sh / dh, request.sourceDevice.left - request.device.left * sw / dw,
                      request.sourceDevice.top - request.device.top * sh / dh);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Nearest filtering takes whole source pixels without blending, as the pixel path does.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_save(cr_);
    cairo_set_source(cr_, pattern);
    AddRect(cr_, d);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
}

// Copies pixel by pixel, so that every raster operation works and each
// destination pixel takes the source pixel under its centre.
void CairoSurface::BlitPixels(const BlitRequest& request)
{
    const RECT d = NormalisedRect(request.device);
    const int width = cairo_image_surface_get_width(target_);
    const int height = cairo_image_surface_get_height(target_);
    // The copy is limited to the target's own pixels.
    const int left = std::max<int>(d.left, 0), right = std::min<int>(d.right, width);
    const int top = std::max<int>(d.top, 0), bottom = std::min<int>(d.bottom, height);
    if (left >= right || top >= bottom)
        return;

    const CairoSurface* source = dynamic_cast<const CairoSurface*>(request.source);
    // Operations that take a source need an image source, whose data can be read directly.
    if (TakesSource(request.rop) && (!source || !source->IsImage()))
        return;
    const double dw = request.device.right - request.device.left;
    const double dh = request.device.bottom - request.device.top;
    const double sw = request.sourceDevice.right - request.sourceDevice.left;
    const double sh = request.sourceDevice.bottom - request.sourceDevice.top;
    // Only source-taking operations divide by the destination extents.
    if (TakesSource(request.rop) && (dw == 0 || dh == 0))
        return;

    cairo_surface_flush(target_);
    unsigned char* destData = cairo_image_surface_get_data(target_);
    const int destStride = cairo_image_surface_get_stride(target_);
    const unsigned char* sourceData = nullptr;
    int sourceStride = 0, sourceWidth = 0, sourceHeight = 0;
    // Copying the whole source first means overlapping areas read the pixels as they were before
    // the copy began.
    std::vector<std::uint32_t> copy; // the source may be the destination itself
    if (TakesSource(request.rop)) {
        cairo_surface_flush(source->target_);
        sourceData = cairo_image_surface_get_data(source->target_);
        sourceStride = cairo_image_surface_get_stride(source->target_);
        sourceWidth = cairo_image_surface_get_width(source->target_);
        sourceHeight = cairo_image_surface_get_height(source->target_);
        if (source == this) {
            copy.resize(static_cast<std::size_t>(sourceStride / 4) * sourceHeight);
            std::memcpy(copy.data(), sourceData, copy.size() * 4);
            sourceData = reinterpret_cast<const unsigned char*>(copy.data());
        }
    }
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(destData + static_cast<std::ptrdiff_t>(y) * destStride);
        int sy = 0;
        if (sourceData) {
            // Each row samples the source row under its centre. For a destination of 0..4 over a
            // source of 0..2, y = 0, 1 and 2 sample rows 0, 0 and 1.
            sy = static_cast<int>(std::floor(request.sourceDevice.top + (y + 0.5 - request.device.top) * sh / dh));
            // Destination rows that fall outside the source are left as they are, and so are
            // columns.
            if (sy < 0 || sy >= sourceHeight)
                continue;
        }
        for (int x = left; x < right; ++x) {
            std::uint32_t pixel = 0;
            if (sourceData) {
                const int sx =
                    static_cast<int>(std::floor(request.sourceDevice.left + (x + 0.5 - request.device.left) * sw / dw));
                if (sx < 0 || sx >= sourceWidth)
                    continue;
                pixel = reinterpret_cast<const std::uint32_t*>(sourceData +
                                                               static_cast<std::ptrdiff_t>(sy) * sourceStride)[sx];
            }
            // For BLACKNESS and WHITENESS the source pixel stays 0 and is ignored.
            row[x] = Apply(request.rop, pixel, row[x]);
        }
    }
    // Cairo is told the data changed behind its back, so it drops anything it cached from that
    // data.
    cairo_surface_mark_dirty(target_);
}

// Raster surface.

namespace {
SurfaceCaps RasterCaps(int width, int height, int ppi)
{
    SurfaceCaps caps;
    caps.technology = DT_RASDISPLAY;
    caps.widthPixels = width;
    caps.heightPixels = height;
    caps.pixelsPerInchX = ppi;
    caps.pixelsPerInchY = ppi;
    // RGB24 keeps each pixel in a 32-bit word, and the same pixels-per-inch value serves both
    // axes.
    caps.bitsPerPixel = 32;
    return caps;
}

cairo_surface_t* WhiteImage(int width, int height)
{
    // A width or height below 1 becomes 1, so Width() then reports 1 while the caps keep the
    // number asked for.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return image;
}

// Takes the one reference that the surface was created with.
struct ImageRef
{
    explicit ImageRef(cairo_surface_t* image) : surface(image) {}
    // The constructor takes its own reference, and this temporary drops the creation reference at
    // the end of the initialiser, leaving the surface to the drawing object alone.
    ~ImageRef() { cairo_surface_destroy(surface); }
    cairo_surface_t* surface;
};
} // namespace

RasterSurface::RasterSurface(int width, int height, int pixelsPerInch)
    : CairoSurface(ImageRef(WhiteImage(width, height)).surface, RasterCaps(width, height, pixelsPerInch))
{}

int RasterSurface::Width() const
{
    return cairo_image_surface_get_width(Target());
}
int RasterSurface::Height() const
{
    return cairo_image_surface_get_height(Target());
}

COLORREF RasterSurface::Pixel(int x, int y) const
{
    // Outside the image, the answer is CLR_INVALID.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    cairo_surface_flush(Target());
    const unsigned char* data = cairo_image_surface_get_data(Target());
    const int stride = cairo_image_surface_get_stride(Target());
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    // In an RGB24 word, red sits in bits 16–23, green in bits 8–15 and blue in bits 0–7:
    // 0x00FF8000 becomes RGB(255, 128, 0).
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

bool RasterSurface::WritePng(const std::string& path) const
{
    cairo_surface_flush(Target());
    // Any cairo error while writing the PNG answers false.
    return cairo_surface_write_to_png(Target(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Bitmap surface.

namespace {
cairo_surface_t* ImageOver(BitmapHandle* bitmap)
{
    // The surface draws straight into the bitmap's pixels with a stride of width × 4 and keeps
    // their address, so the buffer must keep its place while the surface lives.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap->pixels.data()),
                                               CAIRO_FORMAT_RGB24, bitmap->width, bitmap->height, bitmap->width * 4);
}
} // namespace

// The caps come from the reference rather than from the bitmap's own size.
BitmapSurface::BitmapSurface(BitmapHandle* bitmap, const SurfaceCaps& referenceCaps)
    : CairoSurface(ImageRef(ImageOver(bitmap)).surface, referenceCaps), bitmap_(bitmap)
{}
