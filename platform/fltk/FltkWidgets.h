#pragma once
// One FLTK widget per control kind, and the writing of a control's model into
// its widget.

#include "platform/framework/Window.h"

class Fl_Widget;

namespace fltkui {

// Makes the widget for control (placed in pixels), as a child of the current
// group. Its events go to the control's dialog.
Fl_Widget* MakeControlWidget(WindowState& control, int x, int y, int w, int h);

// Writes the control's whole state into its widget.
void SyncControl(WindowState& control, Fl_Widget& widget);

// The entries of a drop-down list's control changed: its widget takes them
// at the next SyncControl (until then it shows the ones it has).
void DropDownEntriesChanged(Fl_Widget& widget);

// Shows an edit's selection in its widget.
void ShowEditSelection(const WindowState& control, Fl_Widget& widget);

// Redraws the dialog's push buttons, one of which shows that Enter presses it.
void RefreshDefaultButton(CDialog& dialog);

// The character width of the scale at which every text of the dialog's
// controls fits its control in the current font, and at least charWidth.
// The controls' texts were fitted to the normal size; at a smaller size the
// font's hinting does not shrink every text alike.
double CharWidthToFitTexts(const CDialog& dialog, double charWidth);

// With text checks on, reports a label that does not fit its control.
void CheckTextFits(const WindowState& control, Fl_Widget& widget);
extern bool checkTexts;

} // namespace fltkui
