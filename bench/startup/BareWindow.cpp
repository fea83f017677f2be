// A bare FLTK window of the main window's size with one line of text, whose
// font is loaded before the window is shown, as the program loads its own to
// lay out its dialog (FLTK would load it only for the first drawing, after
// the window is mapped): what start-up is measured against
// (bench/startup.sh).

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

int main()
{
    Fl_Window window(640, 480, "Bare window");
    Fl_Box text(20, 20, 600, 30, "A bare window");
    window.end();
    int width = 0;
    int height = 0;
    text.measure_label(width, height);
    window.show();
    return Fl::run();
}
