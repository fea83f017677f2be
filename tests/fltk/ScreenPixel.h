#pragma once
// The colour on the screen at a point of a window, for the in-process window
// tests. Include it after GoogleTest: it brings X11's macros.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

// Once everything due has been drawn.
inline Fl_Color Pixel(Fl_Window* window, int x, int y)
{
    Fl::flush();
    XSync(fl_display, False);
    window->make_current();
    uchar rgb[3] = {};
    fl_read_image(rgb, x, y, 1, 1);
    return fl_rgb_color(rgb[0], rgb[1], rgb[2]);
}
