#pragma once
// Where the backend's windows go on the screen: the work area (the screen
// less the panels that the desktop keeps for itself) and a window's place
// centred over the window it was opened from.

#include <string>

class Fl_Window;

namespace fltkui {

struct ScreenArea
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The work area of the screen that holds the window (of the first screen
// when window is null).
ScreenArea WorkArea(const Fl_Window* window = nullptr);

// The room a window manager's frame takes around a window (title bar and
// borders): the frame of one of the program's windows once a window manager
// has framed one, else a usual frame (FLTK keeps room for one also on a bare
// X server).
struct FrameRoom
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
FrameRoom WindowFrame();

// How wide a window must be for the window manager's title bar to show its
// whole title (UTF-8), as best known: the title in a bold face of a usual
// title bar's size, beside the bar's icon and buttons (up to four of them,
// each about as wide as the bar is high), with the margins and gaps between
// them.
int WidthForTitle(const std::string& title);

// Moves window so that it is centred over `over` (or on the work area when
// over is null), and inside the work area as far as its size allows.
void CentreOver(Fl_Window& window, const Fl_Window* over);

} // namespace fltkui
