/*
 * Tests the window helpers with HeadlessUi in place of a real display: message pumping, beeps,
 * clipboard text, and list helpers for sort arrows, centring and list-box scrolling. HeadlessUi
 * holds the event queue, sounds, clipboard and list settings that the helpers act on. A new one is
 * made in each test or loop pass. WorkDlg, built from the static WorkTemplate, gives a dialog with
 * a Stop button and list controls for the tests to drive. ListHelpersTest opens it and attaches a
 * list control before each list test.
 */
#include "common/WindowHelpers.h"

#include "platform/framework/Afx.h"
#include "platform/framework/DeviceContext.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/MessageMap.h"
#include "platform/headless/HeadlessUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum
{
    IDD_WORK = 700,
    IDC_STOP = 1001,
    IDC_LIST = 1002,
    IDC_BOX = 1003
};

// The template is built once as a function-local static and returned by reference, so each WorkDlg
// refers to a template that outlives it.
const DialogTemplate& WorkTemplate()
{
    static const DialogTemplate t{
        IDD_WORK,
        "Work",
        {0, 0, 300, 200},
        DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_STOP, ControlKind::PushButton, "Stop", {10, 180, 50, 14}},
            {IDC_LIST, ControlKind::ListView, "", {10, 10, 280, 112}, LVS_REPORT | WS_BORDER},
            {IDC_BOX, ControlKind::ListBox, "", {10, 130, 120, 40}, WS_BORDER | WS_VSCROLL | WS_HSCROLL},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {240, 180, 50, 14}},
        }};
    return t;
}

// A dialog whose long work pumps the message queue at every step, so that
// its Stop button works while it runs.
class WorkDlg : public CDialog
{
public:
    explicit WorkDlg(std::function<void()> pump) : CDialog(WorkTemplate()), pump_(std::move(pump)) {}

    // Counts steps until the count is reached or the Stop handler has set stopped. The pump call
    // is what lets a queued click reach OnStop between steps; without it the loop would run to the
    // end.
    int Work(int steps)
    {
        int done = 0;
        while (done < steps && !stopped) {
            ++done;
            pump_();
        }
        return done;
    }

    bool stopped = false;
    std::vector<std::string> log;

private:
    // Reached only through the message map below, when IDC_STOP is clicked.
    void OnStop()
    {
        stopped = true;
        log.push_back("stop");
    }

    std::function<void()> pump_;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WorkDlg, CDialog)
ON_BN_CLICKED(IDC_STOP, &WorkDlg::OnStop)
END_MESSAGE_MAP()

struct PumpCase
{
    const char* name;
    void (*pump)();
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const PumpCase& c, std::ostream* out)
{
    *out << c.name;
}

class PumpTest : public ::testing::TestWithParam<PumpCase>
{};

TEST_P(PumpTest, AQueuedClickIsHandledInsideTheWorkThatPumps)
{
    HeadlessUi ui;
    WorkDlg dlg(GetParam().pump);
    auto d = ui.Open(dlg);
    EXPECT_EQ(5, dlg.Work(5)); // nothing waits: the work runs through
    // The click is made through the dialog session from inside a queued event, so it happens only
    // when the work pumps.
    ui.QueueEvent([&] { d.Click(IDC_STOP); });
    ui.QueueEvent([&] { dlg.log.push_back("after"); });
    // The first pump handles both queued events, so stopped is true after step 1 and the loop ends
    // with one step done.
    EXPECT_EQ(1, dlg.Work(100));
    EXPECT_TRUE(dlg.stopped);
    EXPECT_EQ((std::vector<std::string>{"stop", "after"}), dlg.log); // both ran in that one pump, in order
    EXPECT_EQ(0u, ui.EventsWaiting());
}

TEST_P(PumpTest, EventsQueuedByAnEventRunInTheSamePump)
{
    HeadlessUi ui;
    std::vector<int> ran;
    ui.QueueEvent([&] {
        ran.push_back(1);
        // This event is queued while the pump is already running, yet the same pump runs it.
        ui.QueueEvent([&] { ran.push_back(2); });
    });
    GetParam().pump();
    EXPECT_EQ((std::vector<int>{1, 2}), ran);
    GetParam().pump(); // an empty queue returns at once
    EXPECT_EQ(2u, ran.size());
}

INSTANTIATE_TEST_SUITE_P(Pumps, PumpTest,
                         ::testing::Values(PumpCase{"PumpMessages", &PumpMessages},
                                           PumpCase{"PumpThreadMessages", &PumpThreadMessages}),
                         [](const ::testing::TestParamInfo<PumpCase>& info) { return info.param.name; });

// The application object is the thread object whose pump runs.
class CountingApp : public CWinApp
{
public:
    CountingApp() : CWinApp("Counting") {}
    // Counts each call and then runs the base pump, so the tests can see how many times a pump
    // went through the application object.
    BOOL PumpMessage() override
    {
        ++pumped;
        return CWinApp::PumpMessage();
    }
    int pumped = 0;
};

TEST(PumpThreadMessages, GoesThroughTheApplicationsPump)
{
    HeadlessUi ui;
    CountingApp app;
    EXPECT_EQ(&app, AfxGetThread());
    int ran = 0;
    // QueueEvent can be chained, so two events are queued in one statement.
    ui.QueueEvent([&] { ++ran; }).QueueEvent([&] { ++ran; });
    PumpThreadMessages();
    EXPECT_EQ(2, ran);
    // Two events gave two calls of the application's PumpMessage, one per event.
    EXPECT_EQ(2, app.pumped);
    PumpMessages(); // the plain pump does not use the thread's
    EXPECT_EQ(2, app.pumped);
}

TEST(PumpThreadMessages, AThreadWithoutApplicationHasItsOwnThreadObject)
{
    // No CWinApp exists here, yet AfxGetThread gives a thread object, and the same one on each
    // call.
    ASSERT_EQ(nullptr, AfxGetApp());
    CWinThread* thread = AfxGetThread();
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(thread, AfxGetThread());
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    HeadlessUi ui;
    EXPECT_FALSE(thread->PumpMessage()); // nothing can come: no wait, no hang
}

// ---- Beeps ----

TEST(BeepRepeatedly, EveryBeepIsFollowedByItsPause)
{
    using Sound = HeadlessUi::Sound;
    struct Case
    {
        unsigned count;
        std::vector<Sound> sounds;
    };
    const Sound beep{Sound::Beep, 880, 5};
    const Sound pause{Sound::Pause, 0, 3};
    const Case cases[] = {
        {0, {}},
        {1, {beep, pause}},
        {3, {beep, pause, beep, pause, beep, pause}},
    };
    for (const Case& c : cases) {
        HeadlessUi ui;
        // The first two arguments reappear in each beep and the last in each pause. The count sets
        // how many beep-and-pause pairs are made, and 0 makes none.
        BeepRepeatedly(880, 5, c.count, 3);
        EXPECT_EQ(c.sounds, ui.Sounds()) << "count " << c.count;
    }
}

// ---- Clipboard ----

TEST(Clipboard, CopiedTextReplacesTheClipboardsUpToItsFirstNul)
{
    struct Case
    {
        CString text;
        std::string held;
    };
    // The second CString holds five characters with a NUL inside, but only "ab" reaches the
    // clipboard.
    const Case cases[] = {
        {CString("\xA3"
                 "12.50 Portrait"),
         "\xA3"
         "12.50 Portrait"},
        {CString("ab\0cd", 5), "ab"},
        {CString(""), ""},
    };
    for (const Case& c : cases) {
        HeadlessUi ui;
        // Putting "old" on the clipboard first shows that the copy replaces it, the empty case
        // included.
        ui.SetClipboard("old");
        EXPECT_TRUE(CopyTextToClipboard(c.text));
        EXPECT_TRUE(ui.ClipboardHasTextNow());
        EXPECT_EQ(c.held, ui.ClipboardText());
        // The helper must close the clipboard after a successful copy.
        EXPECT_FALSE(ui.ClipboardIsOpen());
    }
}

TEST(Clipboard, CopyFailsWhenTheClipboardCannotBeHadOrRefusesTheText)
{
    HeadlessUi ui;
    // The setters return the ui, so settings chain.
    ui.SetClipboard("old").SetClipboardUnavailable(true);
    EXPECT_FALSE(CopyTextToClipboard("new"));
    EXPECT_EQ("old", ui.ClipboardText()); // not opened, not emptied

    // When the clipboard opens but refuses the text, the copy has already emptied it, and it must
    // still be closed.
    ui.SetClipboardUnavailable(false).SetClipboardRefusesData(true);
    EXPECT_FALSE(CopyTextToClipboard("new"));
    EXPECT_FALSE(ui.ClipboardHasTextNow()); // emptied all the same
    EXPECT_FALSE(ui.ClipboardIsOpen());
}

TEST(Clipboard, ReadingGivesTheTextOrLeavesOutAlone)
{
    HeadlessUi ui;
    CString out("unchanged");
    // A new HeadlessUi has no text on the clipboard, so the read fails and out keeps its old
    // contents.
    EXPECT_FALSE(GetClipboardText(out)); // nothing on the clipboard
    EXPECT_EQ("unchanged", out);

    // The 12 bytes hold "Pack ", a byte 0xA3, "5", a NUL and "tail"; the read stops at the NUL.
    ui.SetClipboard(std::string("Pack \xA3"
                                "5\0tail",
                                12));
    ui.SetClipboardUnavailable(true);
    EXPECT_FALSE(GetClipboardText(out));
    EXPECT_EQ("unchanged", out);

    ui.SetClipboardUnavailable(false);
    EXPECT_TRUE(GetClipboardText(out));
    EXPECT_EQ("Pack \xA3"
              "5",
              out);
    EXPECT_FALSE(ui.ClipboardIsOpen());
    EXPECT_TRUE(ui.ClipboardHasTextNow()); // reading leaves it there

    // An empty text on the clipboard still counts as text, so the read succeeds and gives "".
    ui.SetClipboard("");
    EXPECT_TRUE(GetClipboardText(out));
    EXPECT_EQ("", out);

    // A copy followed by a read gives back the same text.
    CopyTextToClipboard("round trip");
    EXPECT_TRUE(GetClipboardText(out));
    EXPECT_EQ("round trip", out);
}

// ---- List helpers ----

class ListHelpersTest : public ::testing::Test
{
protected:
    // The DialogSession from ui_.Open is kept in an optional because it is made here in SetUp
    // rather than when the fixture is built. list_ then wraps the dialog's list window.
    void SetUp() override
    {
        session_.emplace(ui_.Open(dlg_));
        list_.Attach(dlg_.GetDlgItem(IDC_LIST)->GetSafeHwnd());
    }
    // Detaching here leaves list_ no longer holding the dialog's window when its own destructor
    // runs.
    void TearDown() override { list_.Detach(); }

    void Columns()
    {
        list_.InsertColumn(0, "Pack", LVCFMT_LEFT, 100);
        list_.InsertColumn(1, "Price", LVCFMT_RIGHT, 60);
        list_.InsertColumn(2, "Charge", LVCFMT_CENTER, 60);
    }
    void Rows(int count)
    {
        for (int i = 0; i < count; ++i)
            list_.InsertItem(i, std::to_string(i).c_str());
    }
    // Reads back the format bits and image index of one header column, the two things the sort
    // arrow changes.
    HDITEM Header(int column)
    {
        HDITEM item;
        item.mask = HDI_FORMAT | HDI_IMAGE;
        EXPECT_TRUE(list_.GetHeaderCtrl()->GetItem(column, &item));
        return item;
    }
    // Sets the first visible row directly on the headless window, without going through the list's
    // own scrolling.
    void ScrollTo(int top) { list_.GetSafeHwnd()->topIndex = top; }

    HeadlessUi ui_;
    WorkDlg dlg_{[] {}};
    std::optional<DialogSession> session_;
    CListCtrl list_;
};

TEST_F(ListHelpersTest, SortArrowDirectionChosenOrGiven)
{
    Columns();
    struct Step
    {
        int previousColumn, newColumn, previousDirection, direction, expected;
    };
    // The direction becomes 1 for a new column, or when none was set before, and toggles between 1
    // and 2 on the same column. A non-zero given direction is kept. The header image is 0 for
    // direction 1 and 1 for direction 2.
    const Step steps[] = {
        {-1, 0, 0, 0, 1},                                   // first sort
        {0, 0, 1, 0, 2},                                    // same column again: toggles
        {0, 0, 2, 0, 1},  {0, 0, 1, 0, 2}, {0, 1, 2, 0, 1}, // a new column starts at 1
        {1, 1, 0, 0, 1},                                    // same column, no direction before
        {1, 2, 1, 2, 2},                                    // a given direction is used as it is
        {2, 2, 1, 1, 1},
    };
    for (const Step& s : steps) {
        int direction = s.direction;
        SetHeaderSortArrow(list_, s.previousColumn, s.newColumn, s.previousDirection, direction);
        EXPECT_EQ(s.expected, direction) << s.previousColumn << " -> " << s.newColumn;
        EXPECT_EQ(s.expected == 1 ? 0 : 1, Header(s.newColumn).iImage);
    }
}

TEST_F(ListHelpersTest, SortArrowMovesFromColumnToColumnKeepingJustification)
{
    Columns();
    CHeaderCtrl* header = list_.GetHeaderCtrl();
    EXPECT_EQ(3, header->GetItemCount());
    EXPECT_EQ(HDF_STRING | HDF_RIGHT, Header(1).fmt);

    // Reading order survives; other bits (an old sort mark) do not.
    HDITEM item;
    item.mask = HDI_FORMAT;
    // HDF_SORTUP is set so that the test can show the helper drops it when it adds the arrow to
    // this column.
    item.fmt = HDF_RIGHT | HDF_RTLREADING | HDF_SORTUP | HDF_STRING;
    header->SetItem(1, &item);

    int direction = 0;
    SetHeaderSortArrow(list_, 0, 1, 0, direction);
    EXPECT_EQ(HDF_STRING, Header(0).fmt);
    // Column 1 gains HDF_IMAGE and HDF_BITMAP_ON_RIGHT for its arrow and keeps its right alignment
    // and reading order. Column 0 is left with just HDF_STRING.
    EXPECT_EQ(HDF_RIGHT | HDF_RTLREADING | HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT, Header(1).fmt);

    direction = 2;
    SetHeaderSortArrow(list_, 1, 2, 1, direction);
    EXPECT_EQ(HDF_RIGHT | HDF_RTLREADING | HDF_STRING, Header(1).fmt); // its arrow gone
    EXPECT_EQ(HDF_CENTER | HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT, Header(2).fmt);
    EXPECT_EQ(1, Header(2).iImage);
    EXPECT_EQ("Charge", std::string(list_.GetColumnHeading(2))); // the text stays
}

TEST_F(ListHelpersTest, CentringScrollsTheItemToTheMiddleOfTheRowsShown)
{
    Columns();
    Rows(100);
    ui_.SetListRowsPerPage(10);
    struct Case
    {
        int top, item;
        bool onlyIfHidden;
        int expectedTop;
    };
    // With 10 rows shown, the top becomes the item less (10 - 1) / 2 = 4, so item 30 gives top 26.
    // The top is then held between 0 and the item count less the rows per page, here 100 - 10 =
    // 90.
    const Case cases[] = {
        {0, 30, false, 26},                      // below: rows 26..35
        {50, 30, false, 25},                     // above: rows 25..34
        {0, 30, true, 26},                       // hidden, so it moves
        {20, 25, true, 20},                      // shown already: nothing moves
        {20, 29, true, 20},                      // the last row shown counts as shown
        {20, 30, true, 26},                      // the row after it does not
        {20, 25, false, 21}, {0, 98, false, 90}, // near the end: stops at the last item
        {0, 99, false, 90},  {50, 2, false, 0},  // near the start: stops at item 0
        {50, 0, false, 0},
    };
    for (const Case& c : cases) {
        ScrollTo(c.top);
        CentreListItem(list_, c.item, c.onlyIfHidden);
        EXPECT_EQ(c.expectedTop, list_.GetTopIndex()) << "top " << c.top << " item " << c.item;
        EXPECT_GE(c.item, list_.GetTopIndex());
        // In every case the item ends up among the rows shown.
        EXPECT_LT(c.item, list_.GetTopIndex() + list_.GetCountPerPage());
    }
}

TEST_F(ListHelpersTest, CentringAShortListOrAnOddPageStaysInRange)
{
    Columns();
    Rows(4);
    ui_.SetListRowsPerPage(7);
    // Four rows fit in seven, so the top stays at 0.
    CentreListItem(list_, 3, false);
    EXPECT_EQ(0, list_.GetTopIndex()); // all rows fit
    CentreListItem(list_, 9, false);   // beyond the last: the last
    EXPECT_EQ(0, list_.GetTopIndex());

    list_.DeleteAllItems();
    CentreListItem(list_, 0, false); // an empty list: nothing to show
    EXPECT_EQ(0, list_.GetTopIndex());

    Rows(50);
    ScrollTo(0);
    CentreListItem(list_, 20, false); // 7 rows: 3 either side
    EXPECT_EQ(17, list_.GetTopIndex());
}

TEST_F(ListHelpersTest, ListBoxScrollsAsFarAsItsWidestItemInItsOwnFont)
{
    CListBox box;
    box.Attach(dlg_.GetDlgItem(IDC_BOX)->GetSafeHwnd());
    // The extent of an empty box is 5, the margin that is added to the widest text.
    SetListBoxHorizontalExtent(box);
    EXPECT_EQ(5, box.GetHorizontalExtent()); // empty

    // The width of a text in the box's font, measured on its own context.
    const auto width = [&box](const char* text) {
        CDC* dc = box.GetDC();
        // The box's font is selected into its context only for the measurement. The former font
        // goes back before the context is released, so the context is left as it was found.
        CFont* former = dc->SelectObject(box.GetFont());
        const int cx = dc->GetTextExtent(text).cx;
        dc->SelectObject(former);
        box.ReleaseDC(dc);
        return cx;
    };
    box.AddString("Portrait");
    box.AddString("Family group with mount \xA3"
                  "12");
    box.AddString("Mini");
    SetListBoxHorizontalExtent(box);
    const int extent = box.GetHorizontalExtent();
    // The extent is the widest string's width plus the same margin of 5.
    EXPECT_EQ(width("Family group with mount \xA3"
                    "12") +
                  5,
              extent);
    EXPECT_GT(width("Family group with mount \xA3"
                    "12"),
              width("Portrait"));

    // A larger font widens it.
    CFont large;
    ASSERT_TRUE(large.CreatePointFont(160, "MS Sans Serif"));
    box.SetFont(&large);
    SetListBoxHorizontalExtent(box);
    EXPECT_GT(box.GetHorizontalExtent(), extent);
    // Clears the font taken from large before large leaves scope.
    box.SetFont(nullptr);

    // Emptying the box brings the extent back to the bare margin.
    box.ResetContent();
    SetListBoxHorizontalExtent(box);
    EXPECT_EQ(5, box.GetHorizontalExtent());
    box.Detach();
}

TEST_F(ListHelpersTest, RowsPerPageFollowTheListsHeight)
{
    // 112 dialog units: a 12-unit header and rows of 10.
    EXPECT_EQ(10, list_.GetCountPerPage());
}

} // namespace
