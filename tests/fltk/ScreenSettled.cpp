#include "ScreenSettled.h"

// Last: X11 defines names (None, Bool) that other headers use.
#include <FL/x.H>

namespace dialog_steps {

bool Settled()
{
    if (!Front())
        return false;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        // The server answers after it has queued the events of the mapping.
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(fl_display, fl_xid(w), &attributes) || attributes.map_state != IsViewable)
            return false;
    }
    if (Fl::damage())
        return false;
    XSync(fl_display, False);
    return !Fl::ready();
}

void WaitUntilSettled()
{
    // Drawing is done in the turn; otherwise the turn sleeps until the
    // event awaited, or runs at once what waits.
    while (!Settled())
        Fl::wait(Fl::damage() ? 0.0 : 1e20);
}

} // namespace dialog_steps
