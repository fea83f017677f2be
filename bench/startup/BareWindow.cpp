// A bare FLTK window of the main window's size with one line of text: what
// start-up is measured against (bench/startup.sh). It is double-buffered, as
// the program's windows are, so that in both the first frame is the
// program's own drawing and not the X server's painting of a background.

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>

int main()
{
    Fl_Double_Window window(640, 480, "Bare window");
    Fl_Box text(20, 20, 600, 30, "A bare window");
    window.end();
    window.show();
    return Fl::run();
}
