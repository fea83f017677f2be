#pragma once
// What the FLTK widgets, windows and boxes of the backend share: the dialog
// font and scale, and the way an FLTK event reaches the model.

#include "platform/fltk/FltkText.h"
#include "platform/framework/Window.h"

#include <FL/Enumerations.H>

class Fl_Widget;
class Fl_RGB_Image;

namespace fltkui {

// The dialog font (8-point MS Sans Serif on the original platform).
extern Fl_Font font;
extern int fontSize;
extern DialogScale scale;

// Set while the backend writes the model's state into widgets: the widget
// events that causes are not the user's.
extern int syncing;

// The model window a widget shows (its user data), or null once the window
// has gone.
WindowState* StateOf(const Fl_Widget* widget);

// The user gave a widget the keyboard focus; the model hears of it after the
// event (CDialog::UserFocus), so that a click runs its focus and its command
// in that order.
void FocusGained(Fl_Widget* widget);
// The mouse entered a widget: its tooltip comes from the dialog.
void RefreshToolTip(Fl_Widget* widget);
// The widget's model may have changed: write it into the widget before the
// next drawing.
void MarkDirty(WindowState* state);

// Brings the user's focus to the model and the model's changes to the widgets
// now, as each turn of the event loop does.
void FlushBackend();

// Finds the dialog font and sets the scale, once: when the first window
// needs them (a dialog, a message box, a file or print dialog) rather than
// at installation, since finding a font first sets up fontconfig, several
// milliseconds of work that only a window needs.
void UseDialogFont();

// Sets FLTK's options, once: before FLTK first handles an event or draws,
// after the first window's show. FLTK reads its preference files (and
// writes them back) when an option is first set or looked at, a millisecond
// or more of file work, which so comes after the window is on its way to
// the display.
void SetOptionsBeforeFirstUse();

// The program's icon (every icon resource shows it).
Fl_RGB_Image* ProgramIcon();

} // namespace fltkui
