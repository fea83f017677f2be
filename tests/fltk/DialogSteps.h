#pragma once
// Drives a dialog of the real backend under FLTK's own event loop as a user
// would: one step per turn of the loop, keys sent to the window in front.
// For the in-process window tests on an Xvfb screen (tests/fltk/xvfb-run.sh).

#include <gtest/gtest.h>

#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dialog_steps {

// One step per turn of the event loop, so that the backend shows what a
// step did before the next runs. A step may open a dialog whose own loop
// runs the next steps.
struct Steps {
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    bool turned = false;   // the loop turned since the last step

    // FLTK runs its checks once per turn, after the timeouts.
    static void Turned(void* data) { static_cast<Steps*>(data)->turned = true; }

    static void Run(void* data)
    {
        auto* s = static_cast<Steps*>(data);
        if (s->next >= s->steps.size()) return;
        Fl::add_timeout(0.02, Run, data);
        // A timeout that came due while the last step ran waits a turn.
        if (!s->turned) return;
        s->turned = false;
        s->steps[s->next++]();
    }
};

// Ten seconds after the start the dialog is ended, and the test fails.
inline void GiveUp(void* dialog)
{
    ADD_FAILURE() << "the dialog did not end";
    // A dialog opened inside goes first.
    if (CDialog* active = CDialog::ActiveDialog()) active->EndDialog(IDCANCEL);
    static_cast<CDialog*>(dialog)->EndDialog(-1);
}

// Runs dialog modally with the steps and answers its result; every step
// must have run when it ends.
inline INT_PTR RunSteps(CDialog& dialog, Steps& state, std::vector<std::function<void()>> steps)
{
    state.steps = std::move(steps);
    state.next = 0;
    state.turned = false;
    Fl::add_check(Steps::Turned, &state);
    Fl::add_timeout(0.1, Steps::Run, &state);
    Fl::add_timeout(10.0, GiveUp, &dialog);
    const INT_PTR result = dialog.DoModal();
    Fl::remove_timeout(Steps::Run, &state);
    Fl::remove_check(Steps::Turned, &state);
    Fl::remove_timeout(GiveUp, &dialog);
    EXPECT_EQ(state.steps.size(), state.next) << "the dialog ended before every step ran";
    return result;
}

inline Fl_Widget* WidgetOf(CDialog& d, int id) { return static_cast<Fl_Widget*>(d.FindControl(id)->backendData); }

// The window that receives the keys: the modal one, else the first.
inline Fl_Window* Front() { return Fl::modal() ? Fl::modal() : Fl::first_window(); }

inline void Key(int key, const char* text = "")
{
    Fl::e_keysym = key;
    Fl::e_original_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>(text);
    Fl::e_length = static_cast<int>(std::char_traits<char>::length(text));
    Fl::handle(FL_KEYBOARD, Front());
}

// A left-button event at a point of the window: a press, a drag, a release
// or a move.
inline void Mouse(Fl_Window* window, int event, int x, int y)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = event == FL_RELEASE ? 0 : FL_BUTTON1;
    Fl::e_clicks = 0;
    Fl::e_is_click = event != FL_DRAG;
    Fl::handle(event, window);
    Fl::e_state = 0;
}

inline void Click(Fl_Window* window, int x, int y)
{
    Mouse(window, FL_PUSH, x, y);
    Mouse(window, FL_RELEASE, x, y);
}

// A click on the middle of a control.
inline void Click(CDialog& d, int id)
{
    Fl_Widget* w = WidgetOf(d, id);
    Click(w->window(), w->x() + w->w() / 2, w->y() + w->h() / 2);
}

}  // namespace dialog_steps
