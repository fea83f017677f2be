#pragma once
// Drives a dialog of the real backend under FLTK's own event loop as a user
// would: each step once the screen shows what the last did, keys sent to the
// window in front. For the in-process window tests on an Xvfb screen
// (tests/fltk/xvfb-run.sh); DialogSteps.cpp and ScreenSettled.cpp go with it.

#include <gtest/gtest.h>

#include "ScreenSettled.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dialog_steps {

// The steps of one run. Each step runs once the screen has settled (see
// Settled), one per turn of the loop, so that the backend shows what a step
// did before the next runs. A step may open a dialog whose own loop runs the
// next steps.
struct Steps
{
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    bool due = false; // the next step is asked for, at the loop's next turn
};

// Runs dialog modally with the steps and answers its result; every step
// must have run when it ends. A run that stays unsettled or never ends is
// given up (the dialog ended, the test failed) after half a minute, so that
// a broken test fails with its own message rather than at ctest's timeout.
INT_PTR RunSteps(CDialog& dialog, Steps& state, std::vector<std::function<void()>> steps);

inline Fl_Widget* WidgetOf(CDialog& d, int id)
{
    return static_cast<Fl_Widget*>(d.FindControl(id)->backendData);
}

// A key with the text it types, with the modifiers of state held (FL_SHIFT...).
inline void Key(int key, const char* text = "", int state = 0)
{
    Fl::e_keysym = key;
    Fl::e_original_keysym = key;
    Fl::e_state = state;
    Fl::e_text = const_cast<char*>(text);
    Fl::e_length = static_cast<int>(std::char_traits<char>::length(text));
    Fl::handle(FL_KEYBOARD, Front());
    Fl::e_state = 0;
}

// A mouse event at a point of the window: a press, a drag, a release or a
// move, of the left button unless another is given. clicks is FLTK's count
// of the clicks before this one (1: the second click of a double click).
inline void Mouse(Fl_Window* window, int event, int x, int y, int button = FL_LEFT_MOUSE, int clicks = 0)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + button;
    const int held = button == FL_RIGHT_MOUSE ? FL_BUTTON3 : button == FL_MIDDLE_MOUSE ? FL_BUTTON2 : FL_BUTTON1;
    Fl::e_state = event == FL_RELEASE ? 0 : held;
    Fl::e_clicks = clicks;
    Fl::e_is_click = event != FL_DRAG;
    Fl::handle(event, window);
    Fl::e_state = 0;
}

// A press and release at a point of the window.
inline void Click(Fl_Window* window, int x, int y, int clicks = 0, int button = FL_LEFT_MOUSE)
{
    Mouse(window, FL_PUSH, x, y, button, clicks);
    Mouse(window, FL_RELEASE, x, y, button, clicks);
}

// A click on the middle of a control.
inline void Click(CDialog& d, int id, int clicks = 0)
{
    Fl_Widget* w = WidgetOf(d, id);
    Click(w->window(), w->x() + w->w() / 2, w->y() + w->h() / 2, clicks);
}

} // namespace dialog_steps
