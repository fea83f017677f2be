// Message boxes of the real backend on a laptop's screen (1366 x 768, set by
// tests/CMakeLists.txt): a long path wraps so that the box lies on the work
// area with every line seen, and a short box leaves room for its title.
// Runs on an Xvfb screen of its own (tests/fltk/xvfb-run.sh).
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace dialog_steps;

enum
{
    IDD_BOXES = 440
};

const DialogTemplate& BoxesTemplate()
{
    static const DialogTemplate t{IDD_BOXES,
                                  "Boxes",
                                  {0, 0, 200, 60},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDOK, ControlKind::DefPushButton, "OK", {75, 40, 50, 14}, WS_TABSTOP},
                                  }};
    return t;
}

// What the box in front shows: its window and the lines of its text.
struct ShownBox
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::string title;
    std::vector<std::string> lines;
    bool linesFit = true; // every line within the text's room and the window
};

ShownBox Look()
{
    ShownBox box;
    Fl_Window* window = Front();
    box.x = window->x();
    box.y = window->y();
    box.w = window->w();
    box.h = window->h();
    box.title = window->label() ? window->label() : "";
    Fl_Box* text = nullptr;
    for (int i = 0; i < window->children(); ++i) {
        Fl_Widget* child = window->child(i);
        if (!dynamic_cast<Fl_Button*>(child) && child->label() && *child->label())
            text = static_cast<Fl_Box*>(child);
    }
    if (!text)
        return box;
    std::string label = text->label();
    for (std::size_t start = 0;;) {
        const std::size_t end = label.find('\n', start);
        box.lines.push_back(label.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    fl_font(text->labelfont(), text->labelsize());
    // FLTK keeps 3 pixels free at each side of a label.
    for (const std::string& line : box.lines)
        if (static_cast<int>(fl_width(line.c_str()) + 0.5) > text->w() - 6)
            box.linesFit = false;
    if (static_cast<int>(box.lines.size()) * fl_height() > text->h())
        box.linesFit = false;
    if (text->x() < 0 || text->x() + text->w() > window->w() || text->y() + text->h() > window->h())
        box.linesFit = false;
    return box;
}

std::string WithoutBreaks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == ' '; }), text.end());
    return text;
}

class FltkMessageBoxes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    // Shows a box with text over a dialog and answers what it shows.
    ShownBox Show(const std::string& text)
    {
        CDialog d(BoxesTemplate());
        ShownBox shown;
        RunSteps(d, steps_,
                 {
                     [&] { AfxMessageBox(text.c_str(), MB_OK); },
                     [&] {
                         shown = Look();
                         Key(FL_Enter, "\r");
                     },
                     [&] { d.EndDialog(IDOK); },
                 });
        return shown;
    }

    CWinApp app_{"Quillmark"};
    Steps steps_;
};

TEST_F(FltkMessageBoxes, ALongPathWrapsAnywhereAndTheBoxLiesOnTheWorkArea)
{
    std::string path = "/home/ann/Customers";
    for (int i = 0; path.size() < 400; ++i)
        path += "/Wedding_" + std::to_string(i) + "_Smith-Jones_Portraits";
    path.resize(400);
    const std::string text = path + " is not a pack template file";
    const ShownBox box = Show(text);

    int workX = 0, workY = 0, workW = 0, workH = 0;
    Fl::screen_work_area(workX, workY, workW, workH, 0);
    ASSERT_EQ(1366, workW) << "the test runs on a laptop's screen";
    const fltkui::FrameRoom frame = fltkui::WindowFrame();
    EXPECT_GE(box.x - frame.left, workX);
    EXPECT_GE(box.y - frame.top, workY);
    EXPECT_LE(box.x + box.w + frame.right, workX + workW) << "a box " << box.w << " pixels wide";
    EXPECT_LE(box.y + box.h + frame.bottom, workY + workH);
    EXPECT_GT(box.lines.size(), 1u);
    EXPECT_TRUE(box.linesFit);
    // Every character is there, in order.
    std::string shown;
    for (const std::string& line : box.lines)
        shown += line + "\n";
    EXPECT_EQ(WithoutBreaks(text), WithoutBreaks(shown));
}

TEST_F(FltkMessageBoxes, AShortBoxIsWideEnoughForItsTitle)
{
    const ShownBox box = Show("Enter a number.");
    EXPECT_EQ("Quillmark", box.title);
    EXPECT_EQ(std::vector<std::string>{"Enter a number."}, box.lines);
    EXPECT_TRUE(box.linesFit);
    // The title in a bold face of a usual title bar's size, beside the bar's
    // icon and three buttons, each about as wide as the bar is high.
    const int bar = std::max(fltkui::WindowFrame().top, 20);
    fl_font(FL_HELVETICA_BOLD, 14);
    EXPECT_GE(box.w, static_cast<int>(fl_width(box.title.c_str())) + 4 * bar);
}

} // namespace
