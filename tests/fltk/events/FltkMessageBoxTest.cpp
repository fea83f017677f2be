// Message boxes of the real backend on a laptop's screen (1366 x 768, set by
// tests/CMakeLists.txt): a long path wraps so that the box lies on the work
// area with every line seen, and a short box leaves room for its title,
// which a window manager's title bar then shows whole. Runs on an Xvfb
// screen of its own (tests/fltk/xvfb-run.sh), with or without a window
// manager.
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H> // after GoogleTest, whose names X11's macros would take
#include <X11/Xatom.h>
#include <X11/Xutil.h>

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
    int bar = 0; // the window manager's title bar (the frame's top), as the box showed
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
    box.bar = fltkui::WindowFrame().top;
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
    // icon and three buttons, each about as wide as the bar is high, with
    // the margins between them.
    const int bar = std::max(box.bar, 20);
    fl_font(FL_HELVETICA_BOLD, 14);
    EXPECT_GE(box.w, static_cast<int>(fl_width(box.title.c_str())) + 5 * bar);
}

// What a window manager's title bar shows over a window: the pixels of the
// bar's text (white on an active bar), cut to the run of them that is the
// title, apart from the bar's icon and buttons.
struct TitleInk
{
    int width = 0;
    int height = 0;
    std::vector<bool> ink; // row by row
    bool operator==(const TitleInk& other) const
    {
        return width == other.width && height == other.height && ink == other.ink;
    }
};

bool WindowManagerRuns()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom check = XInternAtom(fl_display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool runs = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), check, 0, 1, False, XA_WINDOW,
                                         &type, &format, &count, &after, &data) == Success &&
                      count == 1;
    if (data)
        XFree(data);
    return runs;
}

// The window that has the keyboard focus by the window manager's word.
Window ActiveWindow()
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = 0;
    const Atom atom = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
    if (XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), atom, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        count == 1)
        active = static_cast<Window>(reinterpret_cast<unsigned long*>(data)[0]);
    if (data)
        XFree(data);
    return active;
}

TitleInk ReadTitleInk(Fl_Window& window)
{
    TitleInk title;
    const fltkui::FrameRoom frame = fltkui::WindowFrame();
    const int x = window.x_root() - frame.left;
    const int y = window.y_root() - frame.top;
    const int w = window.w() + frame.left + frame.right;
    const int h = frame.top;
    if (h <= 0 || x < 0 || y < 0)
        return title;
    XImage* image = XGetImage(fl_display, RootWindow(fl_display, fl_screen), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return title;
    std::vector<bool> ink(static_cast<std::size_t>(w * h));
    std::vector<int> inColumn(static_cast<std::size_t>(w));
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            const bool white = ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && (p & 0xFF) >= 200;
            ink[static_cast<std::size_t>(row * w + col)] = white;
            inColumn[static_cast<std::size_t>(col)] += white;
        }
    XDestroyImage(image);
    // Runs of columns with ink, apart by 5 columns or more: the widest is
    // the title.
    int best = -1, bestEnd = -1;
    for (int col = 0; col < w;) {
        if (!inColumn[static_cast<std::size_t>(col)]) {
            ++col;
            continue;
        }
        int end = col, gap = 0;
        for (int c = col; c < w && gap < 5; ++c) {
            if (inColumn[static_cast<std::size_t>(c)]) {
                end = c;
                gap = 0;
            } else {
                ++gap;
            }
        }
        if (end - col > bestEnd - best) {
            best = col;
            bestEnd = end;
        }
        col = end + 1;
    }
    if (best < 0)
        return title;
    title.width = bestEnd - best + 1;
    title.height = h;
    for (int row = 0; row < h; ++row)
        for (int col = best; col <= bestEnd; ++col)
            title.ink.push_back(ink[static_cast<std::size_t>(row * w + col)]);
    return title;
}

// Once the window manager has given the window the focus and drawn its
// title: the same read twice running, a round trip to the server apart.
// The window manager works beside this program, which only asks the server
// meanwhile, so that a step of a run (RunSteps) turns no loop of its own.
TitleInk TitleOnceDrawn(Fl_Window& window)
{
    TitleInk last;
    for (int reads = 0; reads < 100000; ++reads) {
        XSync(fl_display, False);
        if (ActiveWindow() != fl_xid(&window))
            continue;
        const TitleInk now = ReadTitleInk(window);
        if (now.width > 0 && now == last)
            return now;
        last = now;
    }
    ADD_FAILURE() << "the window manager did not draw the title";
    return last;
}

// Under a window manager (openbox at its own settings, with its title
// font), a short box's title bar shows the whole title: the same as the bar
// of a window wide enough for any title shows.
TEST_F(FltkMessageBoxes, AShortBoxsTitleBarShowsTheWholeTitle)
{
    fl_open_display();
    if (!WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager (QM_XVFB_WM=openbox)";
    TitleInk wide;
    {
        Fl_Double_Window reference(500, 80, "Quillmark");
        reference.end();
        reference.show();
        WaitUntilSettled();
        wide = TitleOnceDrawn(reference);
        reference.hide();
    }
    CDialog d(BoxesTemplate());
    TitleInk number, productType;
    RunSteps(d, steps_,
             {
                 [&] { AfxMessageBox("Enter a number.", MB_OK); },
                 [&] {
                     number = TitleOnceDrawn(*Front());
                     Key(FL_Enter, "\r");
                 },
                 [&] { AfxMessageBox("Invalid product type", MB_OK); },
                 [&] {
                     productType = TitleOnceDrawn(*Front());
                     Key(FL_Enter, "\r");
                 },
                 [&] { d.EndDialog(IDOK); },
             });
    ASSERT_GT(wide.width, 0);
    EXPECT_EQ(wide.width, number.width) << "the title is cut";
    EXPECT_TRUE(wide == number) << "the title bar shows another text";
    EXPECT_EQ(wide.width, productType.width) << "the title is cut";
    EXPECT_TRUE(wide == productType) << "the title bar shows another text";
}

} // namespace
