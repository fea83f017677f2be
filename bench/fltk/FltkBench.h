#pragma once
// What the benchmarks in real windows share: the backend installed once on
// the display Xvfb gives (skipped without one), and the wait until what an
// action changed is on the screen.

#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstdlib>

#include "platform/fltk/FltkBackend.h"
#include "platform/fltk/FltkContext.h"

#include <FL/x.H> // last: X11's macros

inline bool FltkBackendReady(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under Xvfb)");
        return false;
    }
    static bool installed = false;
    if (!installed) {
        InstallFltkBackend(0, nullptr);
        installed = true;
    }
    return true;
}

// A timeout added by a timeout runs in the same turn of the loop, before the
// backend brings the model's changes to the widgets and before FLTK draws:
// both are done here, and the X server is waited for, so that what is timed
// ends with the window drawn.
inline void DrawnNow()
{
    fltkui::FlushBackend();
    Fl::flush();
    XSync(fl_display, False);
}

// Before an action is timed: the window in front is on the screen and all
// that came before is drawn, so that a window's first drawing is counted to
// its opening and not to the first action in it.
inline void SettledNow()
{
    if (Fl_Window* front = Fl::modal() ? Fl::modal() : Fl::first_window())
        front->wait_for_expose();
    DrawnNow();
}
