// The lists that drop down from drop-down list controls, under FLTK's own
// event dispatch on an Xvfb screen of their own (tests/fltk/xvfb-run.sh): a
// list of 100,000 entries opens as a few rows that fit the screen, scrolls,
// and hands the entry chosen by mouse or keys to the dialog; Escape and a
// click outside change nothing; a short list shows all its entries; with no
// entry selected the closed box shows the text the program gave it; typed
// letters select by the beginnings of the entries, closed and open.
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/fltk/FltkDropDown.h"
#include "platform/fltk/FltkScreen.h"
#include "platform/framework/Afx.h"
#include "platform/system/Clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H> // after GoogleTest, whose names X11's macros would take
#include "../ScreenPixel.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using dialog_steps::Click;
using dialog_steps::Front;
using dialog_steps::Key;
using dialog_steps::Mouse;
using dialog_steps::RunSteps;
using dialog_steps::Steps;
using dialog_steps::WidgetOf;
using fltkui::DropDownPopup;
using fltkui::OpenDropDown;

constexpr int longCount = 100000;

enum
{
    IDD_DROPDOWN = 420,
    IDC_LONG = 1201,
    IDC_SHORT,
    IDC_NAME,
    IDC_LOW,
};

// A dialog nearly as tall as the screen: the list at its foot has no room
// below it.
const DialogTemplate& DropDownTemplate()
{
    static const DialogTemplate t{
        IDD_DROPDOWN,
        "Drop-down lists",
        {0, 0, 300, 560},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_LONG, ControlKind::ComboBox, "", {10, 10, 150, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
            {IDC_SHORT,
             ControlKind::ComboBox,
             "",
             {170, 10, 100, 53},
             CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
             {"Return Only", "Data Entry & Return", "Full Service"}},
            {IDC_NAME, ControlKind::Edit, "", {10, 40, 100, 12}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
            {IDC_LOW, ControlKind::ComboBox, "", {10, 530, 150, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
            {IDOK, ControlKind::DefPushButton, "OK", {185, 540, 50, 14}, WS_TABSTOP},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {240, 540, 50, 14}, WS_TABSTOP},
        }};
    return t;
}

const EntryList& Products()
{
    static const EntryList products = [] {
        std::vector<std::string> texts;
        texts.reserve(longCount);
        char text[32];
        for (int i = 0; i < longCount; ++i) {
            std::snprintf(text, sizeof text, "Product %06d", i);
            texts.push_back(text);
        }
        return EntryList(std::move(texts));
    }();
    return products;
}

class DropDownDlg : public CDialog
{
public:
    DropDownDlg() : CDialog(DropDownTemplate()) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        List(IDC_LONG).AddStrings(Products());
        List(IDC_LOW).AddStrings(Products());
        List(IDC_LONG).SetCurSel(50000);
        List(IDC_SHORT).SetCurSel(2);
        return TRUE;
    }

    CComboBox& List(int id) { return *static_cast<CComboBox*>(GetDlgItem(id)); }
    int Current(int id) { return List(id).GetCurSel(); }

    void OnSysCommand(UINT id, LPARAM param)
    {
        if ((id & 0xFFF0) == SC_CLOSE && keepOnClose)
            log.push_back("kept");
        else
            CDialog::OnSysCommand(id, param);
    }

    std::vector<std::string> log;
    bool askOnLeavingName = false;
    bool keepOnClose = false; // the close box does not close the dialog

private:
    void Chose(const char* list, int id) { log.push_back(std::string(list) + " " + std::to_string(Current(id))); }
    void OnLong() { Chose("long", IDC_LONG); }
    void OnShort() { Chose("short", IDC_SHORT); }
    void OnLow() { Chose("low", IDC_LOW); }
    void OnKillFocusName()
    {
        if (!askOnLeavingName)
            return;
        log.push_back("asked " + std::to_string(AfxMessageBox("Keep the name?", MB_YESNO)));
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DropDownDlg, CDialog)
ON_CBN_SELCHANGE(IDC_LONG, &DropDownDlg::OnLong)
ON_CBN_SELCHANGE(IDC_SHORT, &DropDownDlg::OnShort)
ON_CBN_SELCHANGE(IDC_LOW, &DropDownDlg::OnLow)
ON_EN_KILLFOCUS(IDC_NAME, &DropDownDlg::OnKillFocusName)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

class DropDownApp : public CWinApp
{
public:
    DropDownApp() : CWinApp("Quillmark") {}
};

void Wheel(Fl_Window* window, int x, int y, int notches)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_dx = 0;
    Fl::e_dy = notches;
    Fl::handle(FL_MOUSEWHEEL, window);
}

// The middle of a row of the open list, counted from its top row.
int RowY(const DropDownPopup& list, int row)
{
    return list.FirstRowY() + row * list.RowHeight() + list.RowHeight() / 2;
}

// Where a list lies on the screen, and what it shows.
struct Seen
{
    bool open = false;
    int x = 0, y = 0, w = 0, h = 0;
    int rows = 0, rowHeight = 0, top = -1, selected = -1;
};

Seen Look()
{
    Seen s;
    DropDownPopup* list = OpenDropDown();
    if (!list)
        return s;
    s.open = list->IsOpen() && list->shown();
    s.x = list->x();
    s.y = list->y();
    s.w = list->w();
    s.h = list->h();
    s.rows = list->VisibleRows();
    s.rowHeight = list->RowHeight();
    s.top = list->TopRow();
    s.selected = list->Selected();
    return s;
}

// The control's place on the screen.
struct Place
{
    int x = 0, y = 0, w = 0, h = 0;
};

Place PlaceOf(CDialog& d, int id)
{
    Fl_Widget* w = WidgetOf(d, id);
    return {w->window()->x_root() + w->x(), w->window()->y_root() + w->y(), w->w(), w->h()};
}

class FltkDropDown : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    INT_PTR Run(CDialog& dialog, std::vector<std::function<void()>> steps)
    {
        return RunSteps(dialog, steps_, std::move(steps));
    }

    DropDownApp app_;
    Steps steps_;
};

TEST_F(FltkDropDown, ALongListOpensBelowTheControlAsAFewRowsOnTheScreenAndScrollsToTheEntryChosen)
{
    DropDownDlg d;
    Place control;
    Seen opened, wheeled, wheeledOutside, moved;
    Fl_Color selectedPixel = 0, otherPixel = 0;
    int afterEnd = -1, afterHome = -1;
    bool grabbedAfter = true;
    Run(d, {
               [&] {
                   control = PlaceOf(d, IDC_LONG);
                   Click(d, IDC_LONG);
               },
               [&] {
                   opened = Look();
                   DropDownPopup* list = OpenDropDown();
                   selectedPixel = Pixel(list, 2, RowY(*list, 0));
                   otherPixel = Pixel(list, 2, RowY(*list, 1));
                   // Two notches down over the third row: the selection follows the
                   // mouse to the entry now under it.
                   Wheel(list, 20, RowY(*list, 2), 2);
               },
               [&] {
                   wheeled = Look();
                   // The wheel turned over the dialog scrolls the list all the same.
                   Wheel(WidgetOf(d, IDC_LONG)->window(), 5, 5, -1);
               },
               [&] {
                   wheeledOutside = Look();
                   Key(FL_Down);
                   Key(FL_Down);
                   Key(FL_Page_Down);
               },
               [&] {
                   moved = Look();
                   Key(FL_End);
               },
               [&] {
                   afterEnd = Look().selected;
                   Key(FL_Home);
               },
               [&] {
                   afterHome = Look().selected;
                   Key(FL_End);
                   Key(FL_Up);
                   Key(FL_Enter, "\r");
               },
               [&] {
                   grabbedAfter = Fl::grab() != nullptr;
                   Key(FL_Escape);
               },
           });
    EXPECT_EQ(IDCANCEL, d.GetResult());

    ASSERT_TRUE(opened.open);
    // Just below the control, as wide, a few rows that fit on the screen.
    EXPECT_EQ(control.y + control.h, opened.y);
    EXPECT_EQ(control.x, opened.x);
    EXPECT_EQ(control.w, opened.w);
    EXPECT_GE(opened.rows, 8);
    EXPECT_LE(opened.rows, 30);
    EXPECT_EQ(opened.rows * opened.rowHeight + 2, opened.h);
    const fltkui::ScreenArea area = fltkui::WorkArea();
    EXPECT_GE(opened.y, area.y);
    EXPECT_LE(opened.y + opened.h, area.y + area.h);
    // The current entry is selected, at the top.
    EXPECT_EQ(50000, opened.top);
    EXPECT_EQ(50000, opened.selected);
    EXPECT_EQ(fl_rgb_color(51, 120, 215), selectedPixel);
    EXPECT_EQ(fl_rgb_color(255, 255, 255), otherPixel);

    EXPECT_EQ(50006, wheeled.top);
    EXPECT_EQ(50008, wheeled.selected);
    EXPECT_EQ(50003, wheeledOutside.top);
    EXPECT_EQ(50008, wheeledOutside.selected);
    EXPECT_EQ(50010 + opened.rows - 1, moved.selected);
    EXPECT_EQ(moved.selected - opened.rows + 1, moved.top); // scrolled to keep it in sight
    EXPECT_EQ(longCount - 1, afterEnd);
    EXPECT_EQ(0, afterHome);

    // Enter chose the entry above the last; the list closed and let go.
    EXPECT_EQ((std::vector<std::string>{"long 99998"}), d.log);
    EXPECT_EQ(nullptr, OpenDropDown());
    EXPECT_FALSE(grabbedAfter);
}

TEST_F(FltkDropDown, AClickOnAnEntryChoosesItWhileEscapeAndAClickOutsideChangeNothing)
{
    DropDownDlg d;
    Seen reopened, afterOutside;
    int focusAfterOutside = 0;
    int shortAfterOutside = -1;
    int afterEscape = -1;
    int scrolledTop = -1;
    Run(d, {
               [&] { Click(d, IDC_LONG); },
               [&] {
                   // Three rows down the scroll bar's trough, then the fourth row.
                   DropDownPopup* list = OpenDropDown();
                   ASSERT_NE(nullptr, list);
                   const int barX = list->w() - 1 - Fl::scrollbar_size() / 2;
                   Click(list, barX, list->h() - 2 - Fl::scrollbar_size() - 2);
                   scrolledTop = list->TopRow();
                   Click(list, 20, RowY(*list, 3));
               },
               [&] { Click(d, IDC_LONG); },
               [&] {
                   reopened = Look();
                   Key(FL_Down);
                   Key(FL_Down);
                   Key(FL_Escape);
               },
               [&] {
                   afterEscape = d.Current(IDC_LONG);
                   Click(d, IDC_LONG);
               },
               [&] {
                   Key(FL_Down);
                   // On the other list, outside this one.
                   Click(d, IDC_SHORT);
               },
               [&] {
                   afterOutside = Look();
                   focusAfterOutside = d.FocusControl() ? d.FocusControl()->id : 0;
                   shortAfterOutside = d.Current(IDC_SHORT);
                   Key(FL_Escape);
               },
           });
    ASSERT_TRUE(reopened.open);
    EXPECT_GT(scrolledTop, 50000); // the page below
    const int chosen = scrolledTop + 3;
    EXPECT_EQ((std::vector<std::string>{"long " + std::to_string(chosen)}), d.log);
    // It opens again with the entry chosen selected.
    EXPECT_EQ(chosen, reopened.selected);
    EXPECT_EQ(chosen, reopened.top);
    EXPECT_EQ(chosen, afterEscape);
    EXPECT_FALSE(afterOutside.open);
    // The click that closed the list did not reach the other list.
    EXPECT_EQ(IDC_LONG, focusAfterOutside);
    EXPECT_EQ(2, shortAfterOutside);
    EXPECT_EQ(IDCANCEL, d.GetResult());
}

TEST_F(FltkDropDown, AListWithNoRoomBelowOpensAboveTheControl)
{
    DropDownDlg d;
    Place control;
    Seen opened;
    Run(d, {
               [&] {
                   control = PlaceOf(d, IDC_LOW);
                   Click(d, IDC_LOW);
               },
               [&] {
                   opened = Look();
                   Key(FL_Page_Down);
                   Key(FL_Enter, "\r");
               },
               [&] { Key(FL_Escape); },
           });
    ASSERT_TRUE(opened.open);
    const fltkui::ScreenArea area = fltkui::WorkArea();
    ASSERT_LT(area.y + area.h - (control.y + control.h), opened.h) << "the test's list has room below it";
    EXPECT_EQ(control.y, opened.y + opened.h);
    EXPECT_GE(opened.y, area.y);
    EXPECT_GE(opened.rows, 8);
    // Nothing was selected: Page Down selects a page down from the top.
    EXPECT_EQ(-1, opened.selected);
    EXPECT_EQ((std::vector<std::string>{"low " + std::to_string(opened.rows - 1)}), d.log);
}

TEST_F(FltkDropDown, AShortListShowsEveryEntryAndWorksByMouseAndKeys)
{
    DropDownDlg d;
    Seen opened, byKey;
    int steppedClosed = -1;
    bool focusedAfterChoice = false;
    Run(d, {
               [&] { Click(d, IDC_SHORT); },
               [&] {
                   opened = Look();
                   Click(OpenDropDown(), 20, RowY(*OpenDropDown(), 0));
               },
               [&] {
                   focusedAfterChoice = Fl::focus() == WidgetOf(d, IDC_SHORT);
                   Key(' ', " "); // the list has the focus: Space opens it
               },
               [&] {
                   byKey = Look();
                   Key(FL_Down);
                   Key(FL_Enter, "\r");
               },
               // With the list closed, the arrows step through the entries.
               [&] { Key(FL_Down); },
               [&] {
                   steppedClosed = d.Current(IDC_SHORT);
                   Key(FL_Escape);
               },
           });
    ASSERT_TRUE(opened.open);
    EXPECT_EQ(3, opened.rows);
    EXPECT_EQ(0, opened.top);
    EXPECT_EQ(2, opened.selected);
    EXPECT_TRUE(focusedAfterChoice);
    ASSERT_TRUE(byKey.open);
    EXPECT_EQ(0, byKey.selected);
    EXPECT_EQ(2, steppedClosed);
    EXPECT_EQ((std::vector<std::string>{"short 0", "short 1", "short 2"}), d.log);
}

// The dark pixels in a drop-down list's closed box, left of its arrow: the
// text it shows.
int InkInClosedBox(CDialog& d, int id)
{
    Fl_Widget* w = WidgetOf(d, id);
    Fl::flush();
    XSync(fl_display, False);
    w->window()->make_current();
    const int x = w->x() + 3, y = w->y() + 3, width = w->w() - 30, height = w->h() - 6;
    std::vector<uchar> rgb(static_cast<std::size_t>(width * height * 3));
    fl_read_image(rgb.data(), x, y, width, height);
    int dark = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 300)
            ++dark;
    return dark;
}

TEST_F(FltkDropDown, WithNoEntrySelectedTheClosedBoxShowsTheTextTheProgramGaveIt)
{
    DropDownDlg d;
    int entry = -1, given = -1, none = -1, selection = 0;
    Run(d, {
               [&] {
                   entry = InkInClosedBox(d, IDC_SHORT);
                   d.List(IDC_SHORT).SetCurSel(-1);
                   d.List(IDC_SHORT).SetWindowText("Photo book A4");
               },
               [&] {
                   given = InkInClosedBox(d, IDC_SHORT);
                   selection = d.Current(IDC_SHORT);
                   d.List(IDC_SHORT).SetWindowText("");
               },
               [&] {
                   none = InkInClosedBox(d, IDC_SHORT);
                   Key(FL_Escape);
               },
           });
    EXPECT_GT(entry, 20); // "Full Service"
    EXPECT_GT(given, 20);
    EXPECT_EQ(-1, selection);
    EXPECT_EQ(0, none);
}

TEST_F(FltkDropDown, APressDraggedOntoAnEntryChoosesItAndASecondClickOnTheControlCloses)
{
    DropDownDlg d;
    bool openedByPress = false;
    bool openAfterSecondClick = true;
    Run(d, {
               [&] {
                   Fl_Widget* w = WidgetOf(d, IDC_SHORT);
                   Mouse(w->window(), FL_PUSH, w->x() + w->w() / 2, w->y() + w->h() / 2);
               },
               [&] {
                   // The button is still down: the list follows it and takes the
                   // entry where it is let go.
                   DropDownPopup* list = OpenDropDown();
                   openedByPress = list != nullptr;
                   ASSERT_NE(nullptr, list);
                   Mouse(list, FL_DRAG, 20, RowY(*list, 0));
                   Mouse(list, FL_DRAG, 20, RowY(*list, 1));
                   Mouse(list, FL_RELEASE, 20, RowY(*list, 1));
               },
               [&] { Click(d, IDC_SHORT); },
               [&] { Click(d, IDC_SHORT); },
               [&] {
                   openAfterSecondClick = OpenDropDown() != nullptr;
                   Key(FL_Escape);
               },
           });
    EXPECT_TRUE(openedByPress);
    EXPECT_FALSE(openAfterSecondClick);
    EXPECT_EQ((std::vector<std::string>{"short 1"}), d.log);
}

// The dialog that loses the focus to a click on a list may show a message
// first; the list opens after it.
TEST_F(FltkDropDown, AMessageOnLeavingAFieldComesBeforeTheListOpens)
{
    DropDownDlg d;
    d.askOnLeavingName = true;
    std::string boxCaption;
    Seen opened;
    Run(d, {
               [&] {
                   Fl_Widget* name = WidgetOf(d, IDC_NAME);
                   Click(name->window(), name->x() + 5, name->y() + 5);
               },
               [&] { Click(d, IDC_SHORT); },
               [&] {
                   boxCaption = Front()->label() ? Front()->label() : "";
                   EXPECT_EQ(nullptr, OpenDropDown());
                   Key(FL_Enter, "\r"); // Yes
               },
               [&] {
                   opened = Look();
                   Key(FL_Escape);
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ("Quillmark", boxCaption);
    EXPECT_TRUE(opened.open);
    EXPECT_EQ((std::vector<std::string>{"asked 6"}), d.log);
    EXPECT_EQ(IDCANCEL, d.GetResult());
}

// SIGTERM closes the dialogs as their close boxes would; an open list goes
// first and lets go of the mouse and keyboard. (This dialog stays open, which
// ends the attempt, so that the tests after it run as before.)
TEST_F(FltkDropDown, TheProgramAskedToEndWhileAListIsOpenClosesTheList)
{
    DropDownDlg d;
    d.keepOnClose = true;
    bool openBefore = false;
    bool openAfter = true;
    bool grabbedAfter = true;
    Run(d, {
               [&] { Click(d, IDC_LONG); },
               [&] {
                   openBefore = OpenDropDown() != nullptr;
                   std::raise(SIGTERM);
               },
               [&] {
                   openAfter = OpenDropDown() != nullptr;
                   grabbedAfter = Fl::grab() != nullptr;
                   d.keepOnClose = false;
                   Key(FL_Escape);
               },
           });
    EXPECT_TRUE(openBefore);
    EXPECT_FALSE(openAfter);
    EXPECT_FALSE(grabbedAfter);
    EXPECT_EQ((std::vector<std::string>{"kept"}), d.log);
    EXPECT_EQ(IDCANCEL, d.GetResult());
}

// The letters typed on a list, closed or open, select as the arrows do in
// the closed list: the dialog hears of each change at once. The test sets
// the clock itself.
TEST_F(FltkDropDown, TypedLettersSelectByTheBeginningOfAnEntry)
{
    DropDownDlg d;
    std::uint64_t now = 0;
    const TickSource systemClock = SetTickSource([&] { return now; });
    int afterD = -1, afterDf = -1, afterF = -1, longAfter = -1;
    Seen shortOpen, longOpen;
    Run(d, {
               [&] { Click(d, IDC_SHORT); },
               [&] { Key(FL_Escape); },
               [&] {
                   now = 10000;
                   Key('d', "d");
               },
               [&] {
                   afterD = d.Current(IDC_SHORT);
                   now = 10300;
                   Key('f', "f"); // "df": no entry begins so
               },
               [&] {
                   afterDf = d.Current(IDC_SHORT);
                   now = 12000;
                   Key('f', "F");
               },
               [&] {
                   afterF = d.Current(IDC_SHORT);
                   Key(' ', " "); // opens the list
               },
               [&] {
                   now = 14000;
                   Key('r', "r");
               },
               [&] {
                   now = 14400;
                   Key('e', "e");
               },
               [&] {
                   shortOpen = Look();
                   Key(FL_Enter, "\r");
               },
               // The long list, open: the typed beginning scrolls to its entry.
               [&] { Click(d, IDC_LONG); },
               [&] {
                   now = 20000;
                   for (const char* letter : {"P", "r", "o", "d", "u", "c", "t", " ", "0", "7"})
                       Key(letter[0] == ' ' ? ' ' : letter[0] | 0x20, letter);
               },
               [&] {
                   longOpen = Look();
                   Key(FL_Escape);
               },
               [&] {
                   longAfter = d.Current(IDC_LONG);
                   Key(FL_Escape);
               },
           });
    SetTickSource(systemClock);
    EXPECT_EQ(1, afterD);
    EXPECT_EQ(1, afterDf);
    EXPECT_EQ(2, afterF);
    ASSERT_TRUE(shortOpen.open);
    EXPECT_EQ(0, shortOpen.selected);
    ASSERT_TRUE(longOpen.open);
    EXPECT_EQ(70000, longOpen.selected);
    EXPECT_LE(longOpen.top, 70000);
    EXPECT_GT(longOpen.top + longOpen.rows, 70000);
    EXPECT_EQ(70000, longAfter) << "Escape keeps what the letters selected";
    // Enter on the open list chooses the entry the letters selected; "p"
    // alone selected the next product, the letters after it the same one
    // until "Product 07".
    EXPECT_EQ((std::vector<std::string>{"short 1", "short 2", "short 0", "short 0", "long 50001", "long 70000"}),
              d.log);
}

} // namespace
