#include "platform/fltk/FltkScreen.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <algorithm>

namespace fltkui {

namespace {

// A 32-bit property of an X window, as many numbers as it holds up to max.
int CardinalProperty(Window xid, const char* name, long* values, int max)
{
    const Atom atom = XInternAtom(fl_display, name, True);
    if (atom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, xid, atom, 0, max, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
        return 0;
    int n = 0;
    if (data && format == 32) {
        n = static_cast<int>(std::min<unsigned long>(count, static_cast<unsigned long>(max)));
        for (int i = 0; i < n; ++i)
            values[i] = reinterpret_cast<long*>(data)[i];
    }
    if (data)
        XFree(data);
    return n;
}

bool WindowManagerRuns()
{
    long check = 0;
    return CardinalProperty(RootWindow(fl_display, fl_screen), "_NET_SUPPORTING_WM_CHECK", &check, 1) == 1 &&
           check != 0;
}

} // namespace

ScreenArea WorkArea(const Fl_Window* window)
{
    fl_open_display();
    ScreenArea a;
    if (window)
        Fl::screen_work_area(a.x, a.y, a.w, a.h, window->x() + window->w() / 2, window->y() + window->h() / 2);
    else
        Fl::screen_work_area(a.x, a.y, a.w, a.h, 0);
    return a;
}

FrameRoom WindowFrame()
{
    fl_open_display();
    // FLTK keeps room for a thin frame with a title bar itself, also when
    // no window manager draws one.
    FrameRoom room;
    room.left = room.right = room.bottom = 1;
    room.top = 20;
    if (!WindowManagerRuns())
        return room;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        long extents[4] = {};
        if (w->shown() && CardinalProperty(fl_xid(w), "_NET_FRAME_EXTENTS", extents, 4) == 4 &&
            extents[0] + extents[1] + extents[2] + extents[3] > 0) {
            room.left = static_cast<int>(extents[0]);
            room.right = static_cast<int>(extents[1]);
            room.top = static_cast<int>(extents[2]);
            room.bottom = static_cast<int>(extents[3]);
            return room;
        }
    }
    // A title bar and thin borders, as most window managers draw them.
    room.left = room.right = room.bottom = 4;
    room.top = 30;
    return room;
}

int WidthForTitle(const std::string& title)
{
    const FrameRoom frame = WindowFrame();
    // The bar is the frame's top, at least as high as a usual one.
    const int bar = std::max(frame.top, 20);
    fl_font(FL_HELVETICA_BOLD, 14);
    const int text = static_cast<int>(fl_width(title.c_str()) + 0.5);
    // Openbox, at its own settings, keeps a margin round the title and a
    // gap beside each of the bar's four pieces (its icon, iconify, maximise
    // and close): about one bar and a half more than the pieces themselves.
    return text + 5 * bar + bar / 2;
}

void CentreOver(Fl_Window& window, const Fl_Window* over)
{
    const ScreenArea work = WorkArea(over);
    const FrameRoom frame = WindowFrame();
    int cx = work.x + work.w / 2;
    int cy = work.y + work.h / 2;
    if (over) {
        cx = over->x() + over->w() / 2;
        cy = over->y() + over->h() / 2;
    }
    const int left = work.x + frame.left;
    const int top = work.y + frame.top;
    const int right = work.x + work.w - frame.right - window.w();
    const int bottom = work.y + work.h - frame.bottom - window.h();
    const int x = std::max(left, std::min(cx - window.w() / 2, right));
    const int y = std::max(top, std::min(cy - window.h() / 2, bottom));
    window.position(x, y);
}

} // namespace fltkui
