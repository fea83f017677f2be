/*
 * Builds and runs the print dialog: a list of the request's printers, a pair of orientation radio
 * buttons, and OK and Cancel, all sized from the dialog font and the scale. PrintWindow holds the
 * outcome and the widgets that the answer is read from. The buttons, a double click, Escape, the
 * close box and a wait that returns true all go through End, which will not take OK while no
 * printer line is selected. RunPrintDialog turns the event loop until the outcome leaves Open,
 * then maps the selected line back to request.printers to fill the answer.
 */
#include "platform/fltk/FltkPrintDialog.h"

#include "platform/fltk/FltkContext.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/system/CodePage.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>

namespace fltkui {

namespace {

enum class Outcome
{
    Open,
    Ok,
    Cancel
};

class PrintWindow : public Fl_Double_Window
{
public:
    PrintWindow(int w, int h) : Fl_Double_Window(w, h)
    {
        // The close box answers as Cancel.
        callback([](Fl_Widget* w, void*) { static_cast<PrintWindow*>(w)->End(Outcome::Cancel); });
    }
    void End(Outcome o)
    {
        // The browser's value() counts lines from 1, with 0 for no selection; refusing OK here
        // leaves the window open and keeps the index read after the loop within request.printers.
        if (o == Outcome::Ok && (!printers || printers->value() == 0))
            return; // nothing chosen
        outcome = o;
        hide();
    }
    int handle(int event) override
    {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Escape) {
            End(Outcome::Cancel);
            return 1;
        }
        return Fl_Double_Window::handle(event);
    }

    // Stays Open while the window is up; only End moves it on, and that ends the loop in
    // RunPrintDialog.
    Outcome outcome = Outcome::Open;
    Fl_Hold_Browser* printers = nullptr;
    Fl_Round_Button* portrait = nullptr;
    Fl_Round_Button* landscape = nullptr;
};

// A list line: the name, and the description when there is one.
std::string LineOf(const PrintDialogRequest::Printer& p)
{
    std::string line = Windows1252ToUtf8(p.name);
    if (!p.info.empty() && p.info != p.name)
        line += "  (" + Windows1252ToUtf8(p.info) + ")";
    if (p.isDefault)
        line += "  - default";
    return line;
}

} // namespace

bool RunPrintDialog(const PrintDialogRequest& request, PrintDialogAnswer& answer, const std::function<bool()>& wait)
{
    UseDialogFont();
    fl_font(font, fontSize);
    const int line = fl_height();
    const int margin = line;
    const int buttonW = std::max(75, scale.X(50));
    const int buttonH = std::max(line + 10, scale.Y(14));
    int listW = scale.X(200);
    for (const auto& p : request.printers)
        listW = std::max(listW, static_cast<int>(fl_width(LineOf(p).c_str())) + 30);
    listW = std::min(listW, WorkArea(Fl::first_window()).w * 2 / 3);
    // Between 4 and 10 rows whatever the count: 2 printers give 4 rows, 25 give 10 with scrolling.
    const int rows = std::max(4, std::min(10, static_cast<int>(request.printers.size())));
    const int listH = rows * (line + 2) + 6;
    // Two radio rows of line + 8 each, plus the group's own label line and 8.
    const int groupH = 2 * (line + 8) + line + 8;
    const int width = margin + listW + margin;
    // The stacked parts from the top: the label line and its 4-pixel gap, the list, the group and
    // the button row, with a margin between each.
    const int height = margin + line + 4 + listH + margin + groupH + margin + buttonH + margin;

    auto window = std::make_unique<PrintWindow>(width, height);
    window->copy_label(request.setupOnly ? "Print Setup" : "Print");
    int y = margin;
    // FLTK keeps 3 pixels free at each side of a label, so moving the box 3 left lines its text up
    // with the list.
    auto* label = new Fl_Box(margin - 3, y, listW, line, "Printer:");
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    label->labelfont(font);
    label->labelsize(fontSize);
    y += line + 4;
    auto* list = new Fl_Hold_Browser(margin, y, listW, listH);
    list->textfont(font);
    list->textsize(fontSize);
    // A browser line that starts with '@' starts with a format; "@." shows
    // the rest as it stands.
    for (const auto& p : request.printers)
        list->add(("@." + LineOf(p)).c_str());
    // Printer i is browser line i + 1; the loop does not stop at a match, so with repeated names
    // the last one is selected.
    for (std::size_t i = 0; i < request.printers.size(); ++i)
        if (request.printers[i].name == request.printer)
            list->value(static_cast<int>(i) + 1);
    // Without a match the first printer is selected; an empty list stays at 0, so OK cannot end
    // the dialog.
    if (list->value() == 0 && !request.printers.empty())
        list->value(1);
    // A double click on a printer is OK.
    list->callback([](Fl_Widget* w, void*) {
        // A single click only selects; event_clicks() is above 0 for the second click of a double
        // click.
        if (Fl::event_clicks() > 0)
            static_cast<PrintWindow*>(w->window())->End(Outcome::Ok);
    });
    window->printers = list;
    y += listH + margin;

    auto* group = new Fl_Group(margin, y, listW, groupH, "Orientation");
    group->box(FL_ENGRAVED_FRAME);
    group->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    group->labelfont(font);
    group->labelsize(fontSize);
    // The first button sits below the group's label line, the second line + 8 lower.
    window->portrait = new Fl_Round_Button(margin + 10, y + line + 6, listW / 2 - 20, line + 6, "P&ortrait");
    window->landscape = new Fl_Round_Button(margin + 10, y + 2 * line + 14, listW / 2 - 20, line + 6, "&Landscape");
    for (Fl_Round_Button* b : {window->portrait, window->landscape}) {
        b->type(FL_RADIO_BUTTON);
        b->labelfont(font);
        b->labelsize(fontSize);
    }
    (request.landscape ? window->landscape : window->portrait)->setonly();
    group->end();
    y += groupH + margin;

    // OK left of Cancel with half a margin between; as a return button it also answers Enter.
    auto* ok = new Fl_Return_Button(width - margin - 2 * buttonW - margin / 2, y, buttonW, buttonH, "OK");
    ok->labelfont(font);
    ok->labelsize(fontSize);
    ok->callback([](Fl_Widget* w, void*) { static_cast<PrintWindow*>(w->window())->End(Outcome::Ok); });
    auto* cancel = new Fl_Button(width - margin - buttonW, y, buttonW, buttonH, "Cancel");
    cancel->labelfont(font);
    cancel->labelsize(fontSize);
    cancel->callback([](Fl_Widget* w, void*) { static_cast<PrintWindow*>(w->window())->End(Outcome::Cancel); });
    window->end();
    window->set_modal();
    CentreOver(*window, Fl::first_window());
    window->show();
    SetOptionsBeforeFirstUse();
    // With the list focused, arrow keys move the selection at once.
    list->take_focus();

    while (window->outcome == Outcome::Open)
        if (wait())
            window->End(Outcome::Cancel);
    window->hide();
    if (window->outcome != Outcome::Ok)
        return false;
    // The list is still alive here: the window owns it and is not destroyed until the function
    // returns.
    answer.printer = request.printers[static_cast<std::size_t>(list->value() - 1)].name;
    answer.landscape = window->landscape->value() != 0;
    return true;
}

} // namespace fltkui
