// The real backend under FLTK's own event dispatch: each step hands FLTK a
// mouse or key event for the dialog's window (as the X server would), and the
// test checks what reached the dialog's model and handlers. Runs on an Xvfb
// screen of its own (tests/fltk/xvfb-run.sh).
#include "../DialogSteps.h"
#include "../EveryControlDlg.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"
#include "platform/framework/PrintDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using dialog_steps::Click;
using dialog_steps::Front;
using dialog_steps::Key;
using dialog_steps::RunSteps;
using dialog_steps::Steps;
using dialog_steps::WidgetOf;
using namespace every_control;

// The dialog with a checked field: the price edit holds an integer.
class CheckedDlg : public EveryControlDlg
{
protected:
    // Exchanging the price edit with an int makes data exchange reject text that is not an
    // integer; the failed-check test relies on this for "05\xC2\xA3".
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PRICE, count_); }

private:
    // Data exchange shows this 0 as the edit's first text, so typing "5\xC2\xA3" after End gives
    // "05\xC2\xA3".
    int count_ = 0;
};

class EventsApp : public CWinApp
{
public:
    // The name given here is the caption the message box test expects.
    EventsApp() : CWinApp("Quillmark") {}
};

// The steps of a test, each once the screen shows what the last did, as a
// user's actions come one after the other. A step may open a message box
// that a later step answers.
void Type(const std::string& utf8)
{
    // One key per character (UTF-8 sequences whole).
    for (std::size_t i = 0; i < utf8.size();) {
        // n counts the lead byte plus the continuation bytes after it (10xxxxxx); for
        // "\xC2\xA3""5" the first pass takes n = 2 and the second n = 1, so two keys are sent.
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            ++n;
        const std::string ch = utf8.substr(i, n);
        // An ASCII character is its own key code; a multibyte one goes as key 0 with only its
        // text, as FLTK reports composed input.
        Key(static_cast<unsigned char>(ch[0]) < 0x80 ? ch[0] : 0, ch.c_str());
        i += n;
    }
}

class FltkEvents : public ::testing::Test
{
protected:
    // Installs the FLTK backend once for the whole suite, before any fixture builds its app or a
    // dialog.
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    // Runs the dialog with the steps; the last step should end it.
    INT_PTR Run(EveryControlDlg& dialog, std::vector<std::function<void()>> steps)
    {
        // RunSteps keeps the steps in the fixture's steps_, so the list must stay alive for the
        // whole run, which the fixture guarantees.
        return RunSteps(dialog, steps_, std::move(steps));
    }

    // Each test gets a fresh fixture, so the app object exists for exactly one test and before its
    // dialog.
    EventsApp app_;
    Steps steps_;
};

TEST_F(FltkEvents, TypedTextReachesTheModelInTheProgramCodePageAndChangesShowAtOnce)
{
    EveryControlDlg d;
    std::string shownPrice;
    CString typed;
    Run(d, {
               [&] { Click(d, IDC_NAME); },
               [&] {
                   // Two key events: the two-byte character, then "5".
                   Type("\xC2\xA3"
                        "5");
               },
               [&] { d.GetDlgItemText(IDC_NAME, typed); },
               [&] {
                   // The program sets the price in its own single-byte form; FLTK must show it
                   // converted, which the final check compares.
                   d.SetDlgItemText(IDC_PRICE, "\xA3"
                                               "7.50");
               },
               [&] { shownPrice = static_cast<Fl_Input*>(WidgetOf(d, IDC_PRICE))->value(); },
               [&] { Key(FL_Escape); },
           });
    // Escape ends the dialog as a cancel.
    EXPECT_EQ(IDCANCEL, d.GetResult());
    // The typed two-byte sequence reaches the model as the single byte \xA3, so input is converted
    // to the program code page.
    EXPECT_EQ("\xA3"
              "5",
              typed.str());
    // Exactly two "change" entries across the two typed characters and the program's
    // SetDlgItemText.
    EXPECT_EQ((std::vector<std::string>{"change", "change"}), d.log);
    // The reverse conversion: the program's single byte comes back out as the two-byte form FLTK
    // displays.
    EXPECT_EQ("\xC2\xA3"
              "7.50",
              shownPrice);
}

TEST_F(FltkEvents, AnEditThatLosesTheFocusToAButtonReportsItOnceBeforeTheCommand)
{
    EveryControlDlg d;
    Run(d, {
               [&] { Click(d, IDC_NAME); },
               [&] { Type("x"); },
               [&] { Click(d, IDC_ADD); },
               [&] { Click(d, IDC_ADD); },
               [&] { Click(d, IDCANCEL); },
           });
    // The typed "x" logs one change; the edit reports losing focus only on the first button click,
    // since on the second the button already has it, and each click logs its command after that.
    EXPECT_EQ((std::vector<std::string>{"change", "killfocus", "add", "add"}), d.log);
}

TEST_F(FltkEvents, TabMovesTheFocusInTemplateOrderAndEnterPressesTheDefaultButton)
{
    EveryControlDlg d;
    int afterTab = 0;
    int afterShiftTab = 0;
    Run(d, {
               [&] { Click(d, IDC_NAME); },
               [&] { Key(FL_Tab, "\t"); },
               [&] { afterTab = d.FocusControl() ? d.FocusControl()->id : 0; },
               [&] { Key(FL_Tab, "\t", FL_SHIFT); },
               [&] { afterShiftTab = d.FocusControl() ? d.FocusControl()->id : 0; },
               [&] { Key(FL_Enter, "\r"); },
           });
    // Tab from the name edit lands on the price edit, the next control in template order.
    EXPECT_EQ(IDC_PRICE, afterTab);
    EXPECT_EQ(IDC_NAME, afterShiftTab);
    // One killfocus across both Tab moves and Enter, and no change entry because nothing was
    // typed.
    EXPECT_EQ((std::vector<std::string>{"killfocus"}), d.log);
    // Enter pressed the default button, so the dialog ends as OK.
    EXPECT_EQ(IDOK, d.GetResult());
}

// Enter presses OK while the caret is in the edit whose check then fails:
// after the message the edit shows its whole text selected, so that typing
// replaces it.
TEST_F(FltkEvents, AFieldWhoseCheckFailsShowsItsWholeTextSelected)
{
    CheckedDlg d;
    std::string message;
    std::string shown;
    int position = -1;
    int mark = -1;
    bool focused = false;
    std::string afterTyping;
    int againPosition = -1;
    int againMark = -1;
    Run(d, {
               [&] { Click(d, IDC_PRICE); },
               [&] { Key(FL_End); },
               [&] { Type("5\xC2\xA3"); },
               [&] { Key(FL_Enter, "\r"); },
               [&] {
                   // The message box is in front.
                   for (int i = 0; i < Front()->children(); ++i)
                       if (Front()->child(i)->label())
                           message += std::string(Front()->child(i)->label()) + "|";
                   // Answers the message box; focus then returns to the edit that failed its
                   // check.
                   Key(FL_Enter, "\r");
               },
               [&] {
                   auto* edit = static_cast<Fl_Input*>(WidgetOf(d, IDC_PRICE));
                   shown = edit->value();
                   position = edit->position();
                   mark = edit->mark();
                   focused = Fl::focus() == edit;
               },
               [&] { Type("7"); },
               [&] { afterTyping = static_cast<Fl_Input*>(WidgetOf(d, IDC_PRICE))->value(); },
               [&] { Type("8"); },
               // The program puts the focus back on the edit that has it, as a
               // failed check does: the whole text is selected all the same.
               [&] { d.GotoDlgCtrl(d.GetDlgItem(IDC_PRICE)); },
               [&] {
                   auto* edit = static_cast<Fl_Input*>(WidgetOf(d, IDC_PRICE));
                   againPosition = edit->position();
                   againMark = edit->mark();
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_NE(std::string::npos, message.find("Enter an integer.")) << message;
    // The rejected text is left in the edit as typed.
    EXPECT_EQ("05\xC2\xA3", shown);
    EXPECT_TRUE(focused);
    // position and mark can be in either order, so min and max test that the selection covers the
    // whole text, 0 to 4 bytes here.
    EXPECT_EQ(0, std::min(position, mark));
    EXPECT_EQ(static_cast<int>(shown.size()), std::max(position, mark));
    // Typing over the full selection replaces it, leaving only "7".
    EXPECT_EQ("7", afterTyping);
    EXPECT_EQ(0, std::min(againPosition, againMark));
    // After "8" the text is "78", so the reselected range is 0 to 2.
    EXPECT_EQ(2, std::max(againPosition, againMark));
}

TEST_F(FltkEvents, CheckBoxesListsAndDisabledButtons)
{
    EveryControlDlg d;
    int checked = -1;
    int service = -1;
    int serviceAfterUp = -1;
    UINT row1 = 0;
    Run(d, {
               [&] { Click(d, IDC_MONO); },
               [&] { checked = static_cast<CButton*>(d.GetDlgItem(IDC_MONO))->GetCheck(); },
               [&] {
                   // What FLTK's drop-down does when the user picks an entry.
                   auto* choice = static_cast<Fl_Choice*>(WidgetOf(d, IDC_SERVICE));
                   // Setting an Fl_Choice's value does not run its callback, so the callback is
                   // called by hand, as a user pick would trigger it.
                   choice->value(2);
                   choice->do_callback();
               },
               [&] { service = static_cast<CComboBox*>(d.GetDlgItem(IDC_SERVICE))->GetCurSel(); },
               [&] { Key(FL_Up); }, // the list has the focus
               [&] { serviceAfterUp = static_cast<CComboBox*>(d.GetDlgItem(IDC_SERVICE))->GetCurSel(); },
               [&] {
                   auto* table = static_cast<Fl_Table*>(WidgetOf(d, IDC_LIST));
                   // Skips the header and row 0, then lands 2 pixels below the middle of row 1,
                   // giving "click 1".
                   const int y =
                       table->y() + table->col_header_height() + table->row_height(0) + table->row_height(1) / 2 + 2;
                   Click(table->window(), table->x() + 10, y);
               },
               [&] { row1 = static_cast<CListCtrl*>(d.GetDlgItem(IDC_LIST))->GetItemState(1, LVIS_SELECTED); },
               [&] {
                   auto* table = static_cast<Fl_Table*>(WidgetOf(d, IDC_LIST));
                   // A point near the table's bottom, below the rows, is logged as "click -1".
                   Click(table->window(), table->x() + 10, table->y() + table->h() - 20, 0);
               },
               [&] {
                   auto* table = static_cast<Fl_Table*>(WidgetOf(d, IDC_LIST));
                   const int y = table->y() + table->col_header_height() + table->row_height(0) / 2 + 2;
                   // The middle of row 0 with the last argument 1 gives both "click 0" and
                   // "dblclick 0" in the expected log.
                   Click(table->window(), table->x() + 10, y, 1);
               },
               [&] { Click(d, IDC_OFF); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ(BST_CHECKED, checked);
    EXPECT_EQ(2, service);
    // Up moved the drop-down's selection from 2 to 1.
    EXPECT_EQ(1, serviceAfterUp);
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), row1);
    // The name edit had the focus from the start.
    EXPECT_EQ((std::vector<std::string>{"killfocus", "mono", "service", "service", "click 1", "click -1", "click 0",
                                        "dblclick 0"}),
              d.log);
}

TEST_F(FltkEvents, MessageBoxesAnswerWithTheButtonTheUserPresses)
{
    EveryControlDlg d;
    std::string caption;
    Run(d, {
               [&] { Click(d, IDC_ASK); },
               [&] {
                   caption = Front()->label() ? Front()->label() : "";
                   // The box's window is in front while this step runs; Tab moves focus off its
                   // first button.
                   Key(FL_Tab, "\t"); // to No
               },
               [&] { Key(' ', " "); }, // presses the focused button
               [&] { Click(d, IDC_ASK); },
               [&] { Key(FL_Escape); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ("Quillmark", caption);
    // The second box is answered by the first Escape; the next Escape ends the dialog, which the
    // cancel result checks.
    EXPECT_EQ((std::vector<std::string>{"killfocus", "asked 7", "asked 2"}), d.log); // No, then Cancel
    EXPECT_EQ(IDCANCEL, d.GetResult());
}

TEST_F(FltkEvents, FilesDroppedFromAFileManagerArriveAsTheFileSystemSpellsThem)
{
    EveryControlDlg d;
    // Fl::e_text is a non-const char*, hence a writable array; entries are separated by \r\n, one
    // file URI per line.
    static char uris[] = "file:///home/ann/Family%20%C2%A3.csv\r\nfile:///tmp/b.csv\r\n"
                         "file:///tmp/%C5%81ab/Cena-%C5%82.csv\r\nfile:///tmp/Cena-%B3.csv\r\n";
    Run(d, {
               [&] {
                   Fl_Window* w = Front();
                   // Puts the drop point inside the window.
                   Fl::e_x = 20;
                   Fl::e_y = 20;
                   // Sends the enter, drag, release and paste events in the order FLTK gives a
                   // drop, with the URI text set just before the paste.
                   w->handle(FL_DND_ENTER);
                   w->handle(FL_DND_DRAG);
                   w->handle(FL_DND_RELEASE);
                   Fl::e_text = uris;
                   // Leaves out the array's closing NUL.
                   Fl::e_length = static_cast<int>(sizeof uris - 1);
                   w->handle(FL_PASTE);
               },
               [&] { Key(FL_Escape); },
           });
    // Percent escapes become raw bytes and are passed on unconverted, so the lone %B3 arrives as
    // the single byte \xB3.
    EXPECT_EQ((std::vector<std::string>{"drop /home/ann/Family \xC2\xA3.csv", "drop /tmp/b.csv",
                                        "drop /tmp/\xC5\x81"
                                        "ab/Cena-\xC5\x82.csv",
                                        "drop /tmp/Cena-\xB3.csv"}),
              d.log);
}

TEST_F(FltkEvents, TooltipsComeFromTheDialogWhenTheMouseEnters)
{
    EveryControlDlg d;
    std::string shown;
    Run(d, {
               [&] {
                   Fl_Widget* w = WidgetOf(d, IDC_ADD);
                   // Entering the widget asks the dialog for its tooltip.
                   w->handle(FL_ENTER);
                   // A widget without a tooltip reads as empty rather than null.
                   shown = w->tooltip() ? w->tooltip() : "";
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ("Add a \xC2\xA3 pack", shown);
}

TEST_F(FltkEvents, ARightClickShowsTheSystemMenuWithTheAboutCommand)
{
    EveryControlDlg d;
    // A right click inside the front window; two Downs then Enter pick the entry that the expected
    // log shows as "about".
    Run(d, {
               [&] { Click(Front(), 300, 200, 0, FL_RIGHT_MOUSE); },
               [&] { Key(FL_Down); },
               [&] { Key(FL_Down); },
               [&] { Key(FL_Enter, "\r"); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ((std::vector<std::string>{"about"}), d.log);
}

// Shift+F10 and the Menu key show the system menu as the right click does,
// wherever the focus is: an edit, the list, a button, a drop-down list.
TEST_F(FltkEvents, ShiftF10AndTheMenuKeyShowTheSystemMenuWithTheAboutCommand)
{
    EveryControlDlg d;
    std::vector<std::function<void()>> steps;
    int shown = 0;
    // Four focus targets times two keys give eight rounds of five steps each, plus the closing
    // Escape.
    for (const int id : {IDC_NAME, IDC_LIST, IDC_ADD, IDC_SERVICE}) {
        for (const bool menuKey : {false, true}) {
            // id is captured by value because the loop variable is gone before RunSteps runs the
            // step.
            steps.push_back([&d, id] { d.GotoDlgCtrl(d.GetDlgItem(id)); });
            steps.push_back([menuKey] {
                if (menuKey)
                    Key(FL_Menu);
                else
                    Key(FL_F + 10, "", FL_SHIFT);
            });
            steps.push_back([] { Key(FL_Down); });
            steps.push_back([] { Key(FL_Down); });
            steps.push_back([] { Key(FL_Enter, "\r"); });
            ++shown;
        }
    }
    steps.push_back([] { Key(FL_Escape); });
    Run(d, steps);
    // One "about" per round and nothing else, though GotoDlgCtrl moves the focus off the name
    // edit.
    EXPECT_EQ(std::vector<std::string>(static_cast<std::size_t>(shown), "about"), d.log);
}

TEST_F(FltkEvents, TheCloseBoxClosesAsCancel)
{
    EveryControlDlg d;
    Run(d, {
               [&] { Front()->do_callback(); },
           });
    EXPECT_EQ(IDCANCEL, d.GetResult());
}

// The first child of the front window of type W whose label is label (any
// label when null).
template <class W>
W* ChildOf(const char* label = nullptr)
{
    Fl_Window* front = Front();
    for (int i = 0; i < front->children(); ++i) {
        Fl_Widget* c = front->child(i);
        // A group that is not itself a W is searched one level down before the group itself is
        // tested; deeper nesting is not searched.
        if (auto* g = c->as_group(); g && !dynamic_cast<W*>(c)) {
            for (int j = 0; j < g->children(); ++j) {
                auto* w = dynamic_cast<W*>(g->child(j));
                if (w && (!label || std::string(label) == (w->label() ? w->label() : "")))
                    return w;
            }
        }
        auto* w = dynamic_cast<W*>(c);
        if (w && (!label || std::string(label) == (w->label() ? w->label() : "")))
            return w;
    }
    // Null when no child matches, which ClickWidget asserts against.
    return nullptr;
}

void ClickWidget(Fl_Widget* w, int dy = -1)
{
    // ASSERT in a void function returns from it on failure, so Click never gets a null widget.
    ASSERT_NE(nullptr, w);
    // With a dy of 0 or more, the click goes dy pixels below the widget's top instead of at its
    // middle.
    Click(w->window(), w->x() + w->w() / 2, dy < 0 ? w->y() + w->h() / 2 : w->y() + dy);
}

TEST_F(FltkEvents, ThePrintDialogTakesThePrinterAndOrientationTheUserPicks)
{
    EveryControlDlg d;
    PrintDialogRequest request;
    // Two queues; the request preselects the second one by name.
    request.printers = {{"Raw", "Raw queue", false}, {"Studio", "Quillmark Studio Printer", true}};
    request.printer = "Studio";
    PrintDialogAnswer answer;
    bool chosen = false;
    std::string title;
    int selectedAtFirst = 0;
    Run(d, {
               [&] { chosen = GetBackend().ShowPrintDialog(request, answer); },
               [&] {
                   title = Front()->label() ? Front()->label() : "";
                   selectedAtFirst = ChildOf<Fl_Hold_Browser>()->value();
                   // The middle of the first line (Raw), below the list's frame.
                   ClickWidget(ChildOf<Fl_Hold_Browser>(), 4 + ChildOf<Fl_Hold_Browser>()->textsize() / 2);
               },
               [&] { ClickWidget(ChildOf<Fl_Round_Button>("&Landscape")); },
               [&] { ClickWidget(ChildOf<Fl_Return_Button>("OK")); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_EQ("Print", title);
    // Fl_Hold_Browser lines count from 1, so 2 is the preselected Studio line.
    EXPECT_EQ(2, selectedAtFirst);
    EXPECT_TRUE(chosen);
    // The answer holds the printer's name, not its description.
    EXPECT_EQ("Raw", answer.printer);
    EXPECT_TRUE(answer.landscape);
}

TEST_F(FltkEvents, ThePrintDialogCancelsOnEscape)
{
    EveryControlDlg d;
    PrintDialogRequest request;
    request.printers = {{"Studio", "", true}};
    request.landscape = true;
    PrintDialogAnswer answer;
    // Starts true so that false can only come from the dialog's return.
    bool chosen = true;
    bool landscapeShown = false;
    Run(d, {
               [&] { chosen = GetBackend().ShowPrintDialog(request, answer); },
               [&] {
                   // The request's landscape setting is shown on opening.
                   landscapeShown = ChildOf<Fl_Round_Button>("&Landscape")->value() != 0;
                   // The first Escape cancels the print dialog; the next one closes the test
                   // dialog.
                   Key(FL_Escape);
               },
               [&] { Key(FL_Escape); },
           });
    EXPECT_TRUE(landscapeShown);
    EXPECT_FALSE(chosen);
}

} // namespace
