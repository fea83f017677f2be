#pragma once
// Whether the screen shows what the program last did, for whatever drives
// the real backend from inside its own process (tests/fltk/DialogSteps.h,
// the gallery). ScreenSettled.cpp goes with it.

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace dialog_steps {

// The window that receives the keys: the modal one, else the first.
inline Fl_Window* Front()
{
    return Fl::modal() ? Fl::modal() : Fl::first_window();
}

// Every window shown is on the screen (mapped, so its first exposure has
// come), everything is drawn, and no event, due timer or other input waits
// for the loop: what the last step opened has opened, what it closed has
// closed, and what it changed shows.
bool Settled();

// Turns FLTK's loop until the screen has settled.
void WaitUntilSettled();

} // namespace dialog_steps
