// A bare FLTK window of the main window's size: what start-up is measured
// against (bench/startup.sh).

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main()
{
    Fl_Window window(640, 480, "Bare window");
    window.end();
    window.show();
    return Fl::run();
}
