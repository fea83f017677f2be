#include "platform/fltk/FltkFileChooser.h"

#include "platform/fltk/FltkContext.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/system/CodePage.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace fltkui {

namespace {

std::string Pattern(const std::string& patterns)
{
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        while (!p.empty() && p.front() == ' ')
            p.erase(0, 1);
        while (!p.empty() && p.back() == ' ')
            p.pop_back();
        if (p == "*.*")
            p = "*";
        if (!p.empty())
            list.push_back(Windows1252ToUtf8(p));
        start = end + 1;
    }
    if (list.size() <= 1)
        return list.empty() ? std::string() : list.front();
    std::string pattern = "{";
    for (std::size_t i = 0; i < list.size(); ++i)
        pattern += (i ? "," : "") + list[i];
    return pattern + "}";
}

} // namespace

std::string ChooserFilter(const FileDialogRequest& request)
{
    std::string filter;
    for (const auto& [description, patterns] : request.filters) {
        const std::string pattern = Pattern(patterns);
        if (pattern.empty())
            continue;
        // The chooser reads an entry's pattern from its last brackets. A
        // description that names its patterns there already keeps its text,
        // in the chooser's pattern syntax; any other gets them added.
        std::string entry = Windows1252ToUtf8(description);
        const std::size_t close = entry.find_last_not_of(' ');
        const std::size_t open = entry.rfind('(');
        if (close != std::string::npos && entry[close] == ')' && open != std::string::npos && open < close &&
            Pattern(Utf8ToWindows1252(entry.substr(open + 1, close - open - 1))) == pattern) {
            entry = entry.substr(0, open + 1) + pattern + ")";
        } else {
            entry += (entry.empty() ? "(" : " (") + pattern + ")";
        }
        if (!filter.empty())
            filter += "\t";
        filter += entry;
    }
    return filter;
}

namespace {

Fl_File_Input* FindFileNameInput(Fl_Group& group)
{
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* input = dynamic_cast<Fl_File_Input*>(child))
            return input;
        if (Fl_Group* inner = child->as_group())
            if (Fl_File_Input* input = FindFileNameInput(*inner))
                return input;
    }
    return nullptr;
}

// The chooser reads a lone "/" in its name field as a change to the empty
// folder and loses what is typed after it, so a path typed from its first
// character came out garbled. A lone "/" goes to the root folder instead;
// everything else is the chooser's own handling.
struct LeadingSlash
{
    Fl_File_Chooser* chooser = nullptr;
    Fl_Callback* original = nullptr;
    void* originalData = nullptr;

    static void Typed(Fl_Widget* widget, void* data)
    {
        auto* self = static_cast<LeadingSlash*>(data);
        auto* input = static_cast<Fl_File_Input*>(widget);
        const char* value = input->value();
        if (value && std::strcmp(value, "/") == 0 && Fl::event_key() != FL_Enter && Fl::event_key() != FL_KP_Enter) {
            const char* folder = self->chooser->directory();
            if (!folder || std::strcmp(folder, "/") != 0)
                self->chooser->directory("/");
            input->value("/");
            input->position(1, 1);
            return;
        }
        self->original(widget, self->originalData);
    }
};

void KeepLeadingSlash(Fl_File_Chooser& chooser, Fl_Window& window)
{
    static LeadingSlash state;
    Fl_File_Input* input = FindFileNameInput(window);
    if (!input)
        return;
    state.chooser = &chooser;
    state.original = input->callback();
    state.originalData = input->user_data();
    input->callback(LeadingSlash::Typed, &state);
}

// The chooser's window keeps one size, as the program's other windows do (a
// window manager then draws no resize handle along its foot), as large as
// the chooser lays itself out but no larger than the work area less the
// window manager's frame: its list gives up the room the work area lacks,
// while its rows of fields and buttons keep theirs.
void FitToWorkArea(Fl_Window& window, const Fl_Window* over)
{
    // The least room in which the rows above and below the list still fit.
    constexpr int leastW = 360;
    constexpr int leastH = 240;
    const ScreenArea work = WorkArea(over);
    const FrameRoom frame = WindowFrame();
    const int w = std::max(leastW, std::min(window.w(), work.w - frame.left - frame.right));
    const int h = std::max(leastH, std::min(window.h(), work.h - frame.top - frame.bottom));
    window.size(w, h);
    window.size_range(w, h, w, h);
}

} // namespace

bool RunFileChooser(const FileDialogRequest& request, std::string& path, const std::function<bool()>& wait)
{
    UseDialogFont();
    const std::string& initial = request.fileName;
    const std::size_t slash = initial.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : initial.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? initial : initial.substr(slash + 1);
    const std::string filter = ChooserFilter(request);

    Fl_File_Chooser chooser(folder.c_str(), filter.empty() ? "*" : filter.c_str(),
                            request.open ? Fl_File_Chooser::SINGLE : Fl_File_Chooser::CREATE,
                            request.open ? "Open" : "Save As");
    chooser.ok_label(request.open ? "Open" : "Save");
    chooser.preview(0);
    // The list draws folders in the bold cut of its font, which the
    // condensed dialog font does not have.
    chooser.textsize(fontSize);
    if (!name.empty())
        chooser.value((folder + name).c_str());
    // The framework asks before a file is replaced; the chooser only
    // chooses.
    Fl_Window* window = chooser.newButton->window();
    window->xclass("Quillmark");
    KeepLeadingSlash(chooser, *window);
    window->set_modal();
    Fl_Window* over = Fl::first_window();
    FitToWorkArea(*window, over);
    SetOptionsBeforeFirstUse();
    chooser.show();
    // The chooser puts itself under the mouse when it shows, where it may
    // reach beyond the work area: it goes over the window it was opened
    // from, or in the work area's middle.
    CentreOver(*window, over);
    bool cancelled = false;
    while (chooser.shown()) {
        if (wait()) {
            cancelled = true;
            chooser.hide();
        }
    }
    const char* chosen = cancelled ? nullptr : chooser.value();
    if (!chosen || !*chosen)
        return false;
    path = chosen;
    return true;
}

} // namespace fltkui
