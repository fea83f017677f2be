// The FLTK backend's desktop around the dialogs: the clipboard exchanged
// with another X client (xclip), the bell, the message pumps under FLTK's
// own queue, and a list view's scrolling, header arrow and a list box's
// sideways extent. Runs on an Xvfb screen of its own (tests/fltk/xvfb-run.sh).
#include <gtest/gtest.h>

#include "common/WindowHelpers.h"
#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"
#include "platform/framework/Beep.h"
#include "platform/framework/HeaderCtrl.h"
#include "platform/framework/ImageList.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser_.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: X11 defines names (None, Bool) that other headers use.
#include <FL/x.H>

// Passed to posix_spawnp so that the child inherits this process's environment.
extern char** environ;

namespace {

// ---- Another X client ----

// A program started with pipes to its input and from its output.
struct Child
{
    // -1 means the child did not start; the tests assert pid > 0 before using it.
    pid_t pid = -1;
    // Write end of the pipe to the child's standard input; -1 once closed, so that Finish does not
    // close it twice.
    int input = -1;
    // Read end of the pipe from the child's standard output, made non-blocking by Start.
    int output = -1;
};

Child Start(const std::vector<std::string>& arguments)
{
    int in[2];
    int out[2];
    Child child;
    // If a pipe cannot be made, the child comes back with pid -1 and both descriptors -1.
    if (pipe(in) != 0 || pipe(out) != 0)
        return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard input becomes the read end of one pipe and standard output the write
    // end of the other.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child must not hold the parent's write end; otherwise closing input in the parent would
    // never give the child end of file.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // posix_spawnp searches PATH for argv[0]; on failure pid is reset to -1, though the
    // descriptors are still returned.
    if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so reading output gives end of file once the child has
    // exited.
    close(in[0]);
    close(out[1]);
    child.input = in[1];
    child.output = out[0];
    // Non-blocking, so that Finish's reads return at once with -1 when nothing is waiting, instead
    // of stalling FLTK's loop.
    fcntl(child.output, F_SETFL, O_NONBLOCK);
    return child;
}

// Runs FLTK's loop (so that this program answers the clipboard's
// questions) until the child ends; gives what it wrote.
std::string Finish(Child& child, double seconds = 5)
{
    std::string output;
    char buffer[256];
    // Deadline for the whole wait; the default is 5 seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < giveUp) {
        // Short 20 ms turns keep the loop answering selection requests while still checking often
        // for output and exit.
        Fl::wait(0.02);
        ssize_t n;
        // Drains whatever is available now; the loop ends on 0 (end of file) or -1 (nothing yet).
        while ((n = read(child.output, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(n));
        // WNOHANG makes waitpid return the pid only once the child has ended, and 0 while it still
        // runs.
        ended = waitpid(child.pid, &status, WNOHANG) == child.pid;
    }
    if (!ended) {
        // On timeout the failure is recorded, but the child is still terminated and reaped, so
        // that no process outlives the test.
        ADD_FAILURE() << "the other client did not end";
        kill(child.pid, SIGTERM);
        waitpid(child.pid, &status, 0);
    }
    // A last drain picks up anything written between the final read in the loop and the child's
    // exit.
    ssize_t n;
    while ((n = read(child.output, buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    // A test that already closed input to give the child end of file has set it to -1.
    if (child.input >= 0)
        close(child.input);
    close(child.output);
    return output;
}

class FltkDesktop : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before any test; every test here uses the FLTK backend.
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }
};

TEST_F(FltkDesktop, CopiedTextReachesAnotherClientAsUtf8)
{
    // The text holds single high bytes in the program's code page; the other client must receive
    // each one as its multi-byte UTF-8 sequence.
    ASSERT_TRUE(CopyTextToClipboard("Pack \xA3"
                                    "5 \x80"
                                    "2"));
    // With -o, xclip prints the clipboard selection, which it must request from this process as
    // the owner; Finish keeps the loop turning to answer.
    Child xclip = Start({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_GT(xclip.pid, 0) << "xclip is missing (tools/deps.sh installs it)";
    EXPECT_EQ("Pack \xC2\xA3"
              "5 \xE2\x82\xAC"
              "2",
              Finish(xclip));

    // Our own text reads back without asking anyone.
    CString back;
    // Since this program owns the clipboard, the text comes back exactly as copied, in the code
    // page.
    EXPECT_TRUE(GetClipboardText(back));
    EXPECT_EQ("Pack \xA3"
              "5 \x80"
              "2",
              back);
}

TEST_F(FltkDesktop, TextAnotherClientOffersIsReadInTheProgramsCodePage)
{
    // xclip reads the offered UTF-8 text from its input and then serves it as the clipboard until
    // it is killed.
    Child xclip = Start({"xclip", "-quiet", "-selection", "clipboard", "-i"});
    ASSERT_GT(xclip.pid, 0) << "xclip is missing (tools/deps.sh installs it)";
    const std::string offered = "Caf\xC3\xA9 \xC2\xA3"
                                "3 \xC5\x82"; // "ł" has no place in the code page
    ASSERT_EQ(static_cast<ssize_t>(offered.size()), write(xclip.input, offered.data(), offered.size()));
    // Closing gives xclip end of file; setting -1 stops Finish from closing the descriptor again.
    close(xclip.input);
    xclip.input = -1;
    // xclip takes the clipboard once it has read its input.
    CString text;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls rather than reads once, because xclip may not own the clipboard yet; each Fl::wait
    // lets the selection reply arrive.
    while (std::chrono::steady_clock::now() < giveUp) {
        if (GetClipboardText(text) && text == "Caf\xE9 \xA3"
                                              "3 ?")
            break;
        Fl::wait(0.05);
    }
    // The last UTF-8 character has no code-page byte, so it arrives as '?' while the others are
    // converted.
    EXPECT_EQ("Caf\xE9 \xA3"
              "3 ?",
              text);
    // xclip keeps serving the clipboard until signalled; Finish then reaps it.
    kill(xclip.pid, SIGTERM);
    Finish(xclip);
}

TEST_F(FltkDesktop, TheBellSoundsForItsDurationAndItsSettingsComeBack)
{
    // Known pitch and duration are set first, so that the test can see Beep put them back after
    // sounding its own 1200 Hz, 150 ms tone.
    XKeyboardControl set;
    set.bell_pitch = 400;
    set.bell_duration = 100;
    XChangeKeyboardControl(fl_display, KBBellPitch | KBBellDuration, &set);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Beep(1200, 150));
    const auto took = std::chrono::steady_clock::now() - start;
    // Beep must block for at least the duration asked for.
    EXPECT_GE(took, std::chrono::milliseconds(150));
    XKeyboardState after;
    XGetKeyboardControl(fl_display, &after);
    EXPECT_EQ(400u, after.bell_pitch);
    EXPECT_EQ(100u, after.bell_duration);

    const auto series = std::chrono::steady_clock::now();
    // Three 20 ms beeps and three 30 ms pauses: 3*20 + 3*30 = 150 ms at the least.
    BeepRepeatedly(880, 20, 3, 30); // three beeps and three pauses
    EXPECT_GE(std::chrono::steady_clock::now() - series, std::chrono::milliseconds(150));
}

TEST_F(FltkDesktop, PumpsRunWhatFltkHasPendingAndReturn)
{
    int ran = 0;
    // A zero timeout is due at once; the capture-less lambda converts to FLTK's callback pointer,
    // and data points at ran.
    Fl::add_timeout(
        0.0, [](void* data) { ++*static_cast<int*>(data); }, &ran);
    PumpMessages();
    EXPECT_EQ(1, ran);
    Fl::add_timeout(
        0.0, [](void* data) { ++*static_cast<int*>(data); }, &ran);
    PumpThreadMessages();
    EXPECT_EQ(2, ran);
    const auto start = std::chrono::steady_clock::now();
    // With nothing pending, the pump must return without blocking; one second is the bound
    // allowed.
    PumpMessages(); // nothing pending: back at once
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// ---- A dialog with lists ----

enum
{
    // The ids after IDC_WORK follow on: IDC_STOP 1002, IDC_LIST 1003, IDC_BOX 1004.
    IDD_LISTS = 410,
    IDC_WORK = 1001,
    IDC_STOP,
    IDC_LIST,
    IDC_BOX
};

const DialogTemplate& ListsTemplate()
{
    // Static, so the template is built once and the reference stays valid for every ListsDlg; the
    // list box has WS_HSCROLL for the extent test.
    static const DialogTemplate t{
        IDD_LISTS,
        "Lists",
        {0, 0, 300, 200},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_LIST, ControlKind::ListView, "", {10, 10, 280, 100}, LVS_REPORT | WS_BORDER},
            {IDC_BOX, ControlKind::ListBox, "", {10, 115, 120, 50}, WS_BORDER | WS_VSCROLL | WS_HSCROLL},
            {IDC_WORK, ControlKind::PushButton, "Work", {10, 180, 50, 14}},
            {IDC_STOP, ControlKind::PushButton, "Stop", {65, 180, 50, 14}},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {240, 180, 50, 14}},
        }};
    return t;
}

class ListsDlg : public CDialog
{
public:
    ListsDlg() : CDialog(ListsTemplate()) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The wrappers are attached to the dialog's own controls, so calls on list and box act on
        // the widgets the tests inspect.
        list.Attach(GetDlgItem(IDC_LIST)->GetSafeHwnd());
        box.Attach(GetDlgItem(IDC_BOX)->GetSafeHwnd());
        list.InsertColumn(0, "Pack", LVCFMT_LEFT, 120);
        list.InsertColumn(1, "Price", LVCFMT_RIGHT, 120);
        list.InsertColumn(2, "Charge", LVCFMT_RIGHT, 120);
        // 100 rows, "Pack 0" to "Pack 99", give enough to scroll, for centring row 50 and reaching
        // the end at row 99.
        for (int i = 0; i < 100; ++i)
            list.InsertItem(i, ("Pack " + std::to_string(i)).c_str());
        box.AddString("Portrait");
        box.AddString("Family group");
        return TRUE;
    }

    CListCtrl list;
    CListBox box;
    // Counts the steps of OnWork; the queued-click test expects it to stop at 3.
    int steps = 0;
    bool stopped = false;
    std::function<void()> duringWork; // runs at each step of the work

private:
    // Long work that keeps the dialog answering.
    void OnWork()
    {
        // Capped at 400 steps, so a Stop that never arrives still lets OnWork return.
        while (!stopped && steps < 400) {
            ++steps;
            if (duringWork)
                duringWork();
            // Each step's pump is where a queued Stop click runs, inside OnWork, setting stopped
            // before the loop checks it again.
            PumpMessages();
        }
    }
    void OnStop() { stopped = true; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListsDlg, CDialog)
ON_BN_CLICKED(IDC_WORK, &ListsDlg::OnWork)
ON_BN_CLICKED(IDC_STOP, &ListsDlg::OnStop)
END_MESSAGE_MAP()

// Each step runs once the last one's changes show.
void RunDialog(ListsDlg& dialog, std::vector<std::function<void()>> steps)
{
    // A fresh Steps for each run, so that no state carries over between tests.
    dialog_steps::Steps state;
    dialog_steps::RunSteps(dialog, state, std::move(steps));
}

using dialog_steps::Click;
using dialog_steps::WidgetOf;

// How many pixels of a colour lie in a column's header cell (the dark
// shade that the header's own arrow is drawn in, by default).
int ArrowPixels(ListsDlg& d, int column, Fl_Color colour = FL_DARK3)
{
    // On this backend the list view is an Fl_Table.
    auto* table = static_cast<Fl_Table*>(WidgetOf(d, IDC_LIST));
    // The columns start at the table's left, unscrolled.
    int x = table->x() + Fl::box_dx(table->box());
    for (int c = 0; c < column; ++c)
        x += table->col_width(c);
    const int y = table->y() + Fl::box_dy(table->box());
    const int w = table->col_width(column);
    const int h = table->col_header_height();
    table->window()->make_current();
    // With a null buffer, fl_read_image allocates the RGB bytes itself (3 per pixel);
    // unique_ptr<uchar[]> frees them.
    std::unique_ptr<uchar[]> pixels(fl_read_image(nullptr, x, y, w, h));
    if (!pixels)
        return -1;
    uchar r = 0, g = 0, b = 0;
    // Only pixels exactly equal to the colour's RGB are counted; a failed read gives -1.
    Fl::get_color(colour, r, g, b);
    int count = 0;
    for (int i = 0; i < w * h; ++i)
        if (pixels[3 * i] == r && pixels[3 * i + 1] == g && pixels[3 * i + 2] == b)
            ++count;
    return count;
}

TEST_F(FltkDesktop, AClickWaitingInTheQueueIsHandledInsideLongWork)
{
    ListsDlg dialog;
    // The Stop click comes while Work runs, at its third step, into FLTK's
    // queue; the pump of that step handles it.
    dialog.duringWork = [&dialog] {
        if (dialog.steps == 3)
            Fl::add_timeout(
                0.0, [](void* d) { Click(*static_cast<ListsDlg*>(d), IDC_STOP); }, &dialog);
    };
    RunDialog(dialog, {
                          [&] {
                              // Click returns only after OnWork has ended, since the handler runs
                              // inside it.
                              Click(dialog, IDC_WORK);
                              EXPECT_TRUE(dialog.stopped);
                              EXPECT_EQ(3, dialog.steps);
                              dialog.EndDialog(IDCANCEL);
                          },
                      });
}

TEST_F(FltkDesktop, CentringScrollsTheRealListAndTheHeaderShowsTheArrow)
{
    ListsDlg dialog;
    int perPage = 0;
    RunDialog(dialog, {
                          [&] {
                              auto* table = static_cast<Fl_Table*>(WidgetOf(dialog, IDC_LIST));
                              // GetCountPerPage counts whole rows, while visible_cells may include
                              // a partly shown one; hence the two bounds below.
                              perPage = dialog.list.GetCountPerPage();
                              int top = 0, bottom = 0, left = 0, right = 0;
                              table->visible_cells(top, bottom, left, right);
                              EXPECT_EQ(0, top);
                              EXPECT_GE(bottom - top + 1, perPage); // whole rows, and perhaps a part of one
                              EXPECT_LE(bottom - top, perPage);
                              // The scroll is checked in the next step, once the screen has
                              // settled.
                              CentreListItem(dialog.list, 50, false);
                          },
                          [&] {
                              auto* table = static_cast<Fl_Table*>(WidgetOf(dialog, IDC_LIST));
                              int top = 0, bottom = 0, left = 0, right = 0;
                              table->visible_cells(top, bottom, left, right);
                              EXPECT_EQ(top, dialog.list.GetTopIndex());
                              EXPECT_LE(top, 50);
                              EXPECT_GE(top + perPage - 1, 50);
                              // With 10 rows a page, for example, row 50 centred puts the top near
                              // 50 - 10/2 = 45, within one row.
                              EXPECT_NEAR(50 - perPage / 2, top, 1);
                              // Row 99 cannot be centred; the list scrolls only as far as it goes,
                              // so the top becomes 100 - perPage.
                              CentreListItem(dialog.list, 99, false); // the end: the last row shown last
                              int direction = 0;
                              // With no previous column (-1), column 1 takes the arrow and
                              // direction comes back as 1.
                              SetHeaderSortArrow(dialog.list, -1, 1, 0, direction);
                              EXPECT_EQ(1, direction);
                              // 2000 pixels is far wider than the box, so its horizontal scroll
                              // bar must appear.
                              dialog.box.SetHorizontalExtent(2000);
                          },
                          [&] {
                              EXPECT_EQ(100 - perPage, dialog.list.GetTopIndex());
                              // Only column 1 has arrow pixels in the dark shade.
                              EXPECT_GT(ArrowPixels(dialog, 1), ArrowPixels(dialog, 2));
                              auto* box = static_cast<Fl_Browser_*>(WidgetOf(dialog, IDC_BOX));
                              EXPECT_TRUE(box->hscrollbar.visible());
                              int direction = 0;
                              SetHeaderSortArrow(dialog.list, 1, 2, 1, direction); // the arrow moves on
                          },
                          [&] {
                              // After the move, columns 0 and 1 have the same count of dark
                              // pixels, since neither shows the arrow.
                              EXPECT_EQ(ArrowPixels(dialog, 0), ArrowPixels(dialog, 1));
                              EXPECT_GT(ArrowPixels(dialog, 2), ArrowPixels(dialog, 1));
                              dialog.EndDialog(IDCANCEL);
                          },
                      });
}

} // namespace

namespace {

TEST_F(FltkDesktop, TheHeaderShowsTheCallersImages)
{
    ListsDlg dialog;
    CImageList arrows;
    // Two 8-by-8 24-bit images with masks.
    ASSERT_TRUE(arrows.Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 0));
    // Image 0 red, image 1 blue; the left half of each is transparent.
    for (std::uint32_t colour : {0xFF0000u, 0x0000FFu}) {
        ImageListData::Image image;
        image.pixels.assign(64, colour);
        // Columns 0 to 3 of each row are transparent, so 32 of the 64 pixels show: the 4 * 8
        // expected below.
        for (int i = 0; i < 64; ++i)
            image.transparent.push_back(i % 8 < 4);
        // The images go straight into the list's data rather than through an add call.
        arrows.m_hImageList->images.push_back(image);
    }
    const Fl_Color red = fl_rgb_color(255, 0, 0);
    const Fl_Color blue = fl_rgb_color(0, 0, 255);
    RunDialog(dialog, {
                          [&] {
                              dialog.list.GetHeaderCtrl()->SetImageList(&arrows);
                              int direction = 0;
                              // Column 0 takes the arrow, drawn from image 0 in red.
                              SetHeaderSortArrow(dialog.list, -1, 0, 0, direction);
                          },
                          [&] {
                              EXPECT_EQ(4 * 8, ArrowPixels(dialog, 0, red));
                              EXPECT_EQ(0, ArrowPixels(dialog, 1, red));
                              int direction = 0;
                              // Calling again on the same column reverses it: direction 2, drawn
                              // from image 1 in blue.
                              SetHeaderSortArrow(dialog.list, 0, 0, 1, direction); // the other way
                              EXPECT_EQ(2, direction);
                          },
                          [&] {
                              EXPECT_EQ(0, ArrowPixels(dialog, 0, red));
                              EXPECT_EQ(4 * 8, ArrowPixels(dialog, 0, blue));
                              // Detaches arrows from the header before the dialog ends.
                              dialog.list.GetHeaderCtrl()->SetImageList(nullptr);
                              dialog.EndDialog(IDCANCEL);
                          },
                      });
}

} // namespace
