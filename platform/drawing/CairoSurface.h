#pragma once
// Surfaces that draw with cairo. CairoSurface draws on any cairo surface
// (an image here; a PDF document for printing), in device units that it
// scales to the cairo surface's own; RasterSurface is an image in memory
// that can be read pixel by pixel and written as PNG; BitmapSurface draws
// on the pixels of a bitmap (a memory context's selected bitmap).

#include "platform/drawing/Surface.h"

#include <cairo.h>

#include <string>

class CairoSurface : public DrawingSurface
{
public:
    // Takes a reference to target. deviceScale is the size of one device
    // unit in the target's units (1 for an image; 72 / dpi for a PDF).
    CairoSurface(cairo_surface_t* target, const SurfaceCaps& caps, double deviceScale = 1.0);
    ~CairoSurface() override;
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;

    SurfaceCaps Caps() const override { return caps_; }
    void Fill(const FillRequest& request) override;
    void Text(const TextRequest& request) override;
    void Blit(const BlitRequest& request) override;

    cairo_surface_t* Target() const { return target_; }
    cairo_t* Context() const { return cr_; }

protected:
    // A surface that changed its caps (a new page size) tells them here.
    void SetCaps(const SurfaceCaps& caps) { caps_ = caps; }

private:
    bool IsImage() const;
    void BlitPixels(const BlitRequest& request);

    cairo_surface_t* target_;
    cairo_t* cr_;
    SurfaceCaps caps_;
};

class RasterSurface : public CairoSurface
{
public:
    // A white image of that size, at that many pixels per inch.
    RasterSurface(int width, int height, int pixelsPerInch = 96);

    int Width() const;
    int Height() const;
    COLORREF Pixel(int x, int y) const; // CLR_INVALID outside
    bool WritePng(const std::string& path) const;
};

struct BitmapHandle;

class BitmapSurface : public CairoSurface
{
public:
    // Draws on bitmap's pixels, which must stay where they are while it lives.
    BitmapSurface(BitmapHandle* bitmap, const SurfaceCaps& referenceCaps);
    BitmapHandle* Bitmap() const { return bitmap_; }

private:
    BitmapHandle* bitmap_;
};
