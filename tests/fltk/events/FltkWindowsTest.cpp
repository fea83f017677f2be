// Focus, repainting and the list's columns of the real backend under FLTK's
// own event dispatch, with what the screen shows read back from the window.
// Runs on an Xvfb screen of its own (tests/fltk/xvfb-run.sh).
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/fltk/FltkFileChooser.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H> // after GoogleTest, whose names X11's macros would take
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include "../ScreenPixel.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace dialog_steps;

enum
{
    IDD_WINDOWS = 410,
    IDD_INNER,
    IDC_INNER = 1101,
    IDC_ONCE,
    IDC_NEXT,
    IDC_PACKS,
};

const DialogTemplate& WindowsTemplate()
{
    static const DialogTemplate t{IDD_WINDOWS,
                                  "Windows",
                                  {0, 0, 300, 200},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDC_INNER, ControlKind::PushButton, "Inner", {10, 10, 50, 14}, WS_TABSTOP},
                                      {IDC_ONCE, ControlKind::PushButton, "Once", {70, 10, 50, 14}, WS_TABSTOP},
                                      {IDC_NEXT, ControlKind::PushButton, "Next", {130, 10, 50, 14}, WS_TABSTOP},
                                      {IDC_PACKS,
                                       ControlKind::ListView,
                                       "",
                                       {10, 40, 280, 100},
                                       LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP},
                                      {IDOK, ControlKind::DefPushButton, "OK", {185, 180, 50, 14}, WS_TABSTOP},
                                      {IDCANCEL, ControlKind::PushButton, "Cancel", {240, 180, 50, 14}, WS_TABSTOP},
                                  }};
    return t;
}

const DialogTemplate& InnerTemplate()
{
    static const DialogTemplate t{IDD_INNER,
                                  "Inner",
                                  {0, 0, 120, 60},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDOK, ControlKind::DefPushButton, "OK", {35, 30, 50, 14}, WS_TABSTOP},
                                  }};
    return t;
}

class InnerDlg : public CDialog
{
public:
    InnerDlg() : CDialog(InnerTemplate()) {}
};

class WindowsDlg : public CDialog
{
public:
    WindowsDlg() : CDialog(WindowsTemplate()) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CListCtrl& list = Packs();
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, "Pack Name", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "N", LVCFMT_LEFT, 20);
        for (int i = 0; i < 3; ++i)
            list.InsertItem(i, ("Pack " + std::to_string(i + 1)).c_str());
        return TRUE;
    }

    CListCtrl& Packs()
    {
        if (!packs_.m_hWnd)
            packs_.Attach(GetDlgItem(IDC_PACKS)->GetSafeHwnd());
        return packs_;
    }

    std::vector<std::string> log;

private:
    void OnInner()
    {
        InnerDlg().DoModal();
        log.push_back("inner");
    }
    void OnOnce()
    {
        GetDlgItem(IDC_ONCE)->EnableWindow(FALSE);
        log.push_back("once");
    }
    void OnNext() { log.push_back("next"); }

    CListCtrl packs_;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WindowsDlg, CDialog)
ON_BN_CLICKED(IDC_INNER, &WindowsDlg::OnInner)
ON_BN_CLICKED(IDC_ONCE, &WindowsDlg::OnOnce)
ON_BN_CLICKED(IDC_NEXT, &WindowsDlg::OnNext)
END_MESSAGE_MAP()

class WindowsApp : public CWinApp
{
public:
    WindowsApp() : CWinApp("Quillmark") {}
};

class FltkWindows : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    void Run(CDialog& dialog, std::vector<std::function<void()>> steps) { RunSteps(dialog, steps_, std::move(steps)); }

    WindowsApp app_;
    Steps steps_;
};

TEST_F(FltkWindows, ADisabledFocusedButtonHandsTheFocusAndTheKeysToTheNextControl)
{
    // A dialog opened and closed first: FLTK would give the focus back to
    // the button that opened it.
    WindowsDlg d;
    int focusId = 0;
    bool widgetFocused = false;
    Run(d, {
               [&] { Click(d, IDC_INNER); },
               [&] { Key(FL_Escape); },
               [&] { Click(d, IDC_ONCE); },
               [&] {
                   focusId = d.FocusControl() ? d.FocusControl()->id : 0;
                   widgetFocused = Fl::focus() == WidgetOf(d, IDC_NEXT);
               },
               [&] { Key(' ', " "); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ(IDC_NEXT, focusId);
    EXPECT_TRUE(widgetFocused) << "the focus ring is on another control than the one the keys reach";
    EXPECT_EQ((std::vector<std::string>{"inner", "once", "next"}), d.log);
}

TEST_F(FltkWindows, AKeyQueuedBehindTabGoesToTheControlThatTabReached)
{
    // A quick typist's Tab and Space arrive in one turn of the loop.
    WindowsDlg d;
    Run(d, {
               [&] {
                   Key(FL_Tab, "\t");
                   Key(' ', " ");
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ((std::vector<std::string>{"once"}), d.log);
}

TEST_F(FltkWindows, NoTraceOfTheDefaultFrameOrOfTheFocusedSelectionStays)
{
    WindowsDlg d;
    Fl_Color corner = 0;
    Fl_Color rowLeft = 0;
    Fl_Color rowRight = 0;
    Fl_Color background = 0;
    auto rowY = [&](Fl_Table* t, int row) {
        return t->y() + t->col_header_height() + row * t->row_height(0) + t->row_height(0) / 2 + 2;
    };
    Run(d, {
               [&] { Click(d, IDC_NEXT); }, // the focused button shows that Enter presses it
               [&] {
                   auto* t = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS));
                   Click(t->window(), t->x() + 10, rowY(t, 1));
               },
               [&] {
                   Fl_Widget* next = WidgetOf(d, IDC_NEXT);
                   corner = Pixel(next->window(), next->x(), next->y());
                   background = Pixel(next->window(), next->x() - 3, next->y() - 3);
               },
               [&] { Click(d, IDC_NEXT); }, // the list loses the focus: its selection turns grey
               [&] {
                   auto* t = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS));
                   rowLeft = Pixel(t->window(), t->x() + 4, rowY(t, 1));
                   rowRight = Pixel(t->window(), t->x() + t->col_width(0) + t->col_width(1) - 3, rowY(t, 1));
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ(background, corner) << "a corner of the frame stays on the button";
    EXPECT_EQ(fl_rgb_color(212, 212, 212), rowLeft);
    EXPECT_EQ(rowLeft, rowRight);
}

TEST_F(FltkWindows, ColumnsResizeByDraggingTheirHeaderEdgeAndKeepTheWidth)
{
    WindowsDlg d;
    int before = 0;
    int dragged = 0;
    int model = 0;
    int afterChange = 0;
    Run(d, {
               [&] {
                   auto* t = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS));
                   before = t->col_width(0);
                   const int edge = t->x() + Fl::box_dx(t->box()) + before - 1;
                   const int y = t->y() + Fl::box_dy(t->box()) + t->col_header_height() / 2;
                   Mouse(t->window(), FL_MOVE, edge, y);
                   Mouse(t->window(), FL_PUSH, edge, y);
                   Mouse(t->window(), FL_DRAG, edge + 20, y);
                   Mouse(t->window(), FL_DRAG, edge + 40, y);
                   Mouse(t->window(), FL_RELEASE, edge + 40, y);
               },
               [&] {
                   dragged = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS))->col_width(0);
                   model = d.Packs().GetColumnWidth(0);
                   d.Packs().InsertItem(3, "Pack 4"); // the list shows the model again
               },
               [&] { afterChange = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS))->col_width(0); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_NEAR(before + 40, dragged, 1);
    EXPECT_GT(model, 60);
    EXPECT_EQ(dragged, afterChange);
}

TEST_F(FltkWindows, RowsFilledIntoAnEmptiedListHaveTheFontsHeight)
{
    // As a new set of packs replaces the list's rows.
    WindowsDlg d;
    std::vector<int> heights;
    Run(d, {
               [&] { d.Packs().DeleteAllItems(); },
               [&] {
                   for (int i = 0; i < 8; ++i)
                       d.Packs().InsertItem(i, ("Pack " + std::to_string(i + 1)).c_str());
               },
               [&] {
                   auto* t = static_cast<Fl_Table*>(WidgetOf(d, IDC_PACKS));
                   for (int r = 0; r < t->rows(); ++r)
                       heights.push_back(t->row_height(r));
               },
               [&] { Key(FL_Escape); },
           });
    ASSERT_EQ(8u, heights.size());
    for (int h : heights)
        EXPECT_EQ(heights.front(), h);
    EXPECT_LT(heights.front(), 22) << "rows have FLTK's own height, not the font's";
}

TEST_F(FltkWindows, APathTypedIntoTheChooserFromItsFirstSlashIsTheOneChosen)
{
    char folder[] = "/tmp/qm-chooser-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string file = std::string(folder) + "/Packs.csv";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, f);
    std::fclose(f);

    FileDialogRequest request;
    request.open = true;
    request.fileName = "";
    request.filters = {{"Pack template file (*.csv)", "*.csv"}};
    // The user types the whole path, key by key, then Enter.
    std::size_t typed = 0;
    int turns = 0;
    std::string path;
    // A garbled path brings up the chooser's own "choose an existing file"
    // box, whose loop is FLTK's: so that the test ends, whatever is modal
    // closes after half a minute.
    static void (*closeModal)(void*) = [](void*) {
        if (Fl_Window* modal = Fl::modal())
            modal->hide();
        Fl::repeat_timeout(0.5, closeModal);
    };
    Fl::add_timeout(30.0, closeModal);
    const bool chosen = fltkui::RunFileChooser(request, path, [&] {
        // The chooser is up with its name field focused, and shows the last key.
        WaitUntilSettled();
        ++turns;
        if (typed < file.size()) {
            const char text[2] = {file[typed++], '\0'};
            Key(static_cast<unsigned char>(text[0]), text);
        } else if (typed == file.size()) {
            ++typed;
            Key(FL_Enter);
        }
        return turns > 2000; // gives up as Cancel would
    });
    Fl::remove_timeout(closeModal);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(file, path);
    std::remove(file.c_str());
    rmdir(folder);
}

// The chooser starts from the remembered name as the file system spells it
// (a folder and a file that Windows-1252 cannot name), and Enter gives that
// very name back.
TEST_F(FltkWindows, TheChooserStartsFromTheInitialNameAsItIs)
{
    char folder[] = "/tmp/qm-chooser-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string odd = std::string(folder) + "/\xC5\x81"
                                                  "ab";
    ASSERT_EQ(0, mkdir(odd.c_str(), 0700));
    FileDialogRequest request;
    request.open = false;
    request.fileName = odd + "/Cena-\xC5\x82.csv";
    request.filters = {{"Pack Template file (*.csv)", "*.csv"}};
    int turns = 0;
    std::string path;
    const bool chosen = fltkui::RunFileChooser(request, path, [&] {
        // Enter once the chooser is up with the name shown.
        WaitUntilSettled();
        if (++turns == 1)
            Key(FL_Enter);
        return turns > 2000; // gives up as Cancel would
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(request.fileName, path);
    rmdir(odd.c_str());
    rmdir(folder);
}

// The name the window system has for a window (what a window manager's
// title bar shows): its _NET_WM_NAME, UTF-8.
std::string WindowManagerName(Fl_Window& window)
{
    const Atom name = XInternAtom(fl_display, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(fl_display, fl_xid(&window), name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return text;
}

// A title made from a path shows the path's own characters: two names that
// the program's text would show alike have two titles.
TEST_F(FltkWindows, ATitleMadeFromAPathShowsItsOwnCharacters)
{
    WindowsDlg d;
    std::vector<std::string> names;
    auto look = [&] {
        XSync(fl_display, False);
        names.push_back(WindowManagerName(*static_cast<Fl_Window*>(d.Window()->backendData)));
    };
    Run(d, {
               [&] { d.SetWindowTextWithPath("Quillmark V2.453: ", "/home/ann/Cena-\xC5\x82.csv"); },
               [&] {
                   look();
                   d.SetWindowTextWithPath("Quillmark V2.453: ", "/home/ann/Cena-\xC5\x9B.csv");
               },
               [&] {
                   look();
                   d.SetWindowTextWithPath("Quillmark V2.453: ", "/home/ann/Cena-\xB3.csv");
               },
               [&] {
                   look();
                   d.SetWindowText("Pr\xE9vu \x80");
               },
               [&] {
                   look();
                   Key(FL_Escape);
               },
           });
    EXPECT_EQ((std::vector<std::string>{"Quillmark V2.453: /home/ann/Cena-\xC5\x82.csv",
                                        "Quillmark V2.453: /home/ann/Cena-\xC5\x9B.csv",
                                        "Quillmark V2.453: /home/ann/Cena-?.csv", "Pr\xC3\xA9vu \xE2\x82\xAC"}),
              names);
}

// The widgets of a window that are not wholly inside it, by their labels.
void WidgetsOutside(const Fl_Group& group, const Fl_Window& window, std::vector<std::string>& outside)
{
    for (int i = 0; i < group.children(); ++i) {
        const Fl_Widget* child = group.child(i);
        if (!child->visible())
            continue;
        if (child->x() < 0 || child->y() < 0 || child->x() + child->w() > window.w() ||
            child->y() + child->h() > window.h())
            outside.push_back(std::string(child->label() ? child->label() : "(no label)") + " at " +
                              std::to_string(child->x()) + "," + std::to_string(child->y()) + " " +
                              std::to_string(child->w()) + "x" + std::to_string(child->h()));
        if (const Fl_Group* inner = const_cast<Fl_Widget*>(child)->as_group())
            WidgetsOutside(*inner, window, outside);
    }
}

// The work area a desktop's panels leave, as such a desktop announces it.
void SetWorkArea(int x, int y, int w, int h)
{
    const long area[4] = {x, y, w, h};
    XChangeProperty(fl_display, RootWindow(fl_display, fl_screen), XInternAtom(fl_display, "_NET_WORKAREA", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
    XSync(fl_display, False);
    // FLTK reads the new area when the property's change reaches it.
    int ax = 0, ay = 0, aw = 0, ah = 0;
    for (Fl::screen_work_area(ax, ay, aw, ah, 0); ax != x || ay != y || aw != w || ah != h;
         Fl::screen_work_area(ax, ay, aw, ah, 0))
        Fl::wait(1e20);
}

// The file chooser keeps one size, which the work area holds with the
// window manager's frame, and lays every widget out inside its window: at
// the screen's size and at work areas smaller than the chooser would be.
TEST_F(FltkWindows, TheChooserLiesOnTheWorkAreaWithEveryWidgetInsideAtAnySize)
{
    fl_open_display();
    const int screenW = Fl::w(), screenH = Fl::h();
    struct Area
    {
        int x, y, w, h;
    };
    for (const Area& area :
         {Area{0, 0, screenW, screenH}, Area{0, 0, 1024, 576}, Area{0, 24, 800, 420}, Area{100, 50, 480, 320}}) {
        SCOPED_TRACE("work area " + std::to_string(area.w) + "x" + std::to_string(area.h));
        SetWorkArea(area.x, area.y, area.w, area.h);
        FileDialogRequest request;
        request.open = false;
        request.filters = {{"Pack Template file (*.csv)", "*.csv"}};
        int x = 0, y = 0, w = 0, h = 0;
        bool fixed = false;
        std::vector<std::string> outside;
        std::string path;
        // The chooser's window has its place and size, and its hints, once
        // it shows: the first turn of its loop looks at it.
        fltkui::RunFileChooser(request, path, [&] {
            Fl_Window* window = Fl::modal();
            if (!window)
                return false;
            x = window->x();
            y = window->y();
            w = window->w();
            h = window->h();
            WidgetsOutside(*window, *window, outside);
            XSizeHints hints{};
            long supplied = 0;
            fixed = XGetWMNormalHints(fl_display, fl_xid(window), &hints, &supplied) && (hints.flags & PMinSize) &&
                    (hints.flags & PMaxSize) && hints.min_width == w && hints.max_width == w && hints.min_height == h &&
                    hints.max_height == h;
            return true; // as Cancel
        });
        const fltkui::FrameRoom frame = fltkui::WindowFrame();
        EXPECT_GE(x - frame.left, area.x);
        EXPECT_GE(y - frame.top, area.y);
        EXPECT_LE(x + w + frame.right, area.x + area.w) << "a chooser " << w << " wide";
        EXPECT_LE(y + h + frame.bottom, area.y + area.h) << "a chooser " << h << " high";
        EXPECT_TRUE(fixed) << "the chooser is of one size";
        EXPECT_EQ(std::vector<std::string>{}, outside);
    }
    SetWorkArea(0, 0, screenW, screenH);
}

} // namespace
