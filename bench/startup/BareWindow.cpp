// A bare FLTK window of the main window's size with one line of text (so
// that, like the program, it loads a font): what start-up is measured
// against (bench/startup.sh).

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

int main()
{
    Fl_Window window(640, 480, "Bare window");
    Fl_Box text(20, 20, 600, 30, "A bare window");
    window.end();
    window.show();
    return Fl::run();
}
