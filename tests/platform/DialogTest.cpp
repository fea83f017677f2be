// The dialog model driven as a user would, through the headless backend.
#include "TestDialogs.h"

#include "platform/framework/MessageBox.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Members are built in declaration order and destroyed in reverse, so the backend exists before
// the dialog and outlives it.
class DialogTest : public testing::Test
{
protected:
    HeadlessUi ui;
    TestDlg dlg;
};

TEST_F(DialogTest, InitialisationShowsTheFieldsAndFocusesTheFirstControl)
{
    dlg.m_name = "Family";
    // A double just off 36.4 is shown as "36.4", so the shown text drops the rounding noise of the
    // binary value.
    dlg.m_price = 36.400000000000006;
    auto d = ui.Open(dlg);
    EXPECT_EQ("Test Dialog", d.Title());
    EXPECT_EQ("Family", d.Text(IDC_NAME));
    EXPECT_EQ("0", d.Text(IDC_COUNT));
    EXPECT_EQ("36.4", d.Text(IDC_PRICE));
    EXPECT_EQ("1", d.Text(IDC_MOUNT));
    EXPECT_EQ(-1, d.Selection(IDC_KIND));
    EXPECT_THAT(d.Entries(IDC_KIND), ElementsAre("Return Only", "Data Entry and Return", "Full Service"));
    // A check value outside 0 to 2 shows unchecked and becomes 0.
    EXPECT_FALSE(d.IsChecked(IDC_FLAG));
    EXPECT_EQ(0, dlg.m_flag);
    EXPECT_EQ(IDC_NAME, d.FocusId());
    EXPECT_THAT(d.Headings(IDC_LIST), ElementsAre("P", "Name"));
    EXPECT_THAT(d.Row(IDC_LIST, 1), ElementsAre("2", "Second"));
    EXPECT_FALSE(d.IsVisible(IDC_HIDDEN));
    EXPECT_THAT(dlg.log, ElementsAre("init"));
}

TEST_F(DialogTest, TakingTheFieldsStopsAtTheFirstFailureWithItsMessageAndFocus)
{
    auto d = ui.Open(dlg);
    // Fields are taken in dialog order: name, count, price, mount. The count "x" fails first, so
    // the name is taken and the price and mount keep their values.
    d.Type(IDC_NAME, "Deluxe").Type(IDC_COUNT, "x").Type(IDC_PRICE, "abc").Type(IDC_MOUNT, "7");
    ui.ExpectMessage("Enter an integer.");
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(IDC_COUNT, d.FocusId());
    EXPECT_EQ("Deluxe", dlg.m_name); // taken before the failing field
    EXPECT_EQ(0.0, dlg.m_price);     // after it: unchanged
    EXPECT_EQ(1u, dlg.m_mount);
    ASSERT_EQ(1u, ui.Messages().size());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), ui.Messages()[0].type);

    // "12" reads as an integer and is stored in m_count; only then does the 0 to 9 range check
    // refuse it and keep the focus there.
    d.Type(IDC_COUNT, "12");
    ui.ExpectMessage("Enter an integer between 0 and 9.");
    d.Enter();
    EXPECT_EQ(IDC_COUNT, d.FocusId());
    EXPECT_EQ(12, dlg.m_count); // taken, then refused by its range check

    // "09" reads as 9 and passes, so the exchange moves on and stops at the price "abc".
    d.Type(IDC_COUNT, "09");
    ui.ExpectMessage("Enter a number.");
    d.Click(IDOK);
    EXPECT_EQ(IDC_PRICE, d.FocusId());
    EXPECT_EQ(9, dlg.m_count);

    // A text longer than the length check allows, put there by the program...
    dlg.m_short = "Family";
    // UpdateData(FALSE) puts the six-character text into the edit, which typing could not have
    // done. The length check only fails once price and mount pass.
    dlg.UpdateData(FALSE);
    d.Type(IDC_PRICE, " 12.5 ").Type(IDC_MOUNT, "7");
    ui.ExpectMessage("Enter no more than 5 characters.");
    d.Click(IDOK);
    EXPECT_EQ(IDC_SHORT, d.FocusId());
    // ...while typing stops at the limit in the edit exchanged just before the check.
    d.Type(IDC_SHORT, "Family");
    EXPECT_EQ("Famil", d.Text(IDC_SHORT));

    // All fields are now valid. The product combo is chosen by its text, and ticking the check box
    // gives m_flag 1, so OK ends the dialog.
    d.Type(IDC_SHORT, "Fam").Select(IDC_KIND, 2).Select(IDC_PRODUCT, "Mini Wallet").Tick(IDC_FLAG);
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(IDOK, d.Result());
    EXPECT_EQ(12.5, dlg.m_price);
    EXPECT_EQ(7u, dlg.m_mount);
    EXPECT_EQ(2, dlg.m_kind);
    EXPECT_EQ("Mini Wallet", dlg.m_product);
    EXPECT_EQ(1, dlg.m_flag);
}

// Typing leaves the caret at the end with nothing selected. The failed exchange then selects the
// whole text even though the focus never moved.
TEST_F(DialogTest, AFailedFieldHasItsWholeTextSelectedAlsoWhenItHadTheFocus)
{
    auto d = ui.Open(dlg);
    // Typed with the caret at its end, then Enter: the focus never leaves it.
    d.Type(IDC_COUNT, "12x");
    EXPECT_EQ("", d.SelectedText(IDC_COUNT));
    ui.ExpectMessage("Enter an integer.");
    d.Enter();
    EXPECT_EQ(IDC_COUNT, d.FocusId());
    EXPECT_EQ("12x", d.SelectedText(IDC_COUNT));

    // The program showing the field's last value keeps the whole text
    // selected, so that typing still replaces it.
    dlg.UpdateData(FALSE);
    EXPECT_EQ("0", d.Text(IDC_COUNT));
    EXPECT_EQ("0", d.SelectedText(IDC_COUNT));

    // A selection in part is cut to a shorter text.
    CEdit* price = static_cast<CEdit*>(dlg.GetDlgItem(IDC_PRICE));
    d.Type(IDC_PRICE, "12.75");
    price->SetSel(1, 4);
    EXPECT_EQ("2.7", d.SelectedText(IDC_PRICE));
    dlg.m_price = 5;
    dlg.UpdateData(FALSE);
    EXPECT_EQ("", d.SelectedText(IDC_PRICE));
    // The new text "5" is one character long, so both ends of the 1 to 4 selection clamp to 1.
    int start = -1, end = -1;
    price->GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(1, end);
}

// One typed field, and the message its exchange shows, for a parameterised run.
struct FieldCase
{
    int id;
    const char* text;
    const char* message; // null: accepted
};

class FieldMessages : public testing::TestWithParam<FieldCase>
{};

// Only one field is typed and the others keep their initial values, so the dialog ends exactly
// when the typed text is accepted. When the text is refused, the field keeps the focus with all of
// its typed text selected.
TEST_P(FieldMessages, EachFieldKindHasTheFrameworksMessage)
{
    HeadlessUi ui;
    TestDlg dlg;
    auto d = ui.Open(dlg);
    d.Type(GetParam().id, GetParam().text);
    if (GetParam().message)
        ui.ExpectMessage(GetParam().message);
    d.Click(IDOK);
    EXPECT_EQ(GetParam().message == nullptr, d.Ended());
    if (GetParam().message) {
        EXPECT_EQ(GetParam().id, d.FocusId());
        EXPECT_EQ(GetParam().text, d.SelectedText(GetParam().id));
    }
}

// gtest finds this PrintTo by argument-dependent lookup and uses it to name the case in failure
// output.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.id << " \"" << c.text << "\"";
}

// "99999999999" does not fit an int, so it gets the plain integer message rather than the range
// message. A leading space is accepted. The mount takes 4294967295, the largest 32-bit unsigned
// value, and refuses one more.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldMessages,
    testing::Values(FieldCase{IDC_COUNT, "", "Enter an integer."}, FieldCase{IDC_COUNT, "1.5", "Enter an integer."},
                    FieldCase{IDC_COUNT, "3 4", "Enter an integer."},
                    FieldCase{IDC_COUNT, "-1", "Enter an integer between 0 and 9."},
                    FieldCase{IDC_COUNT, "99999999999", "Enter an integer."}, FieldCase{IDC_COUNT, " 9", nullptr},
                    FieldCase{IDC_PRICE, "", "Enter a number."}, FieldCase{IDC_PRICE, "1e", "Enter a number."},
                    FieldCase{IDC_PRICE, "inf", "Enter a number."}, FieldCase{IDC_PRICE, "0x10", "Enter a number."},
                    FieldCase{IDC_PRICE, "-1.5e2", nullptr}, FieldCase{IDC_MOUNT, "-1", "Enter a positive integer."},
                    FieldCase{IDC_MOUNT, "", "Enter a positive integer."}, FieldCase{IDC_MOUNT, "4294967295", nullptr},
                    FieldCase{IDC_MOUNT, "4294967296", "Enter a positive integer."},
                    FieldCase{IDC_SHORT, "12345", nullptr},
                    FieldCase{IDC_SHORT, "123456", nullptr})); // typing stops at 5 characters

// What a number field holds while a number is typed into it.
TEST(DataExchangeNumbers, AreTakenWholeAndKnownWhileTheyAreTyped)
{
    struct Case
    {
        const char* text;
        bool number;
        bool prefix;
    };
    // A prefix is text that more typing can still turn into a number. "1e" and "-." are prefixes
    // but not numbers; "12." and "7 " are numbers. A space after a sign or an exponent ("- ", "1e
    // ") ends every chance of one, and hex forms are neither.
    const Case cases[] = {
        {"", false, true},     {"-", false, true},    {"+", false, true},     {" ", false, true},
        {" -", false, true},   {".", false, true},    {"-.", false, true},    {"12.", true, true},
        {"12.5", true, true},  {".5", true, true},    {"1e", false, true},    {"1e-", false, true},
        {"2e-1", true, true},  {"7 ", true, true},    {"- ", false, false},   {"1e ", false, false},
        {"e", false, false},   {"-e5", false, false}, {"1.2.", false, false}, {"12x", false, false},
        {"abc", false, false}, {"1 2", false, false}, {"--1", false, false},  {"0x10", false, false},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(c.number, ReadDataExchangeNumber(c.text, value)) << '"' << c.text << '"';
        EXPECT_EQ(c.prefix, IsDataExchangeNumberPrefix(c.text)) << '"' << c.text << '"';
    }
}

TEST_F(DialogTest, ShowingWritesOnlyChangedTextsAndRaisesNoNotification)
{
    auto d = ui.Open(dlg);
    dlg.m_name = "Changed by the program";
    dlg.m_kind = 1;
    // Showing the fields writes the controls without raising the change notification, so the log
    // still holds only "init".
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ("Changed by the program", d.Text(IDC_NAME));
    EXPECT_EQ(1, d.Selection(IDC_KIND));
    EXPECT_THAT(dlg.log, ElementsAre("init"));
    // Showing an index that names no entry leaves nothing selected.
    dlg.m_kind = 7;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(-1, d.Selection(IDC_KIND));

    d.Type(IDC_NAME, "By the user");
    EXPECT_THAT(dlg.log, ElementsAre("init", "change name"));
}

TEST_F(DialogTest, NotificationsAreHeldBackWhileTheFieldsAreTaken)
{
    auto d = ui.Open(dlg);
    d.Type(IDC_COUNT, "x");
    // A keystroke that reaches the window while the exchange's message is up.
    ui.ExpectMessage("Enter an integer.").WhileShown([&] { dlg.UserSetText(IDC_NAME, "typed meanwhile"); });
    d.Click(IDOK);
    EXPECT_EQ("typed meanwhile", d.Text(IDC_NAME));
    EXPECT_THAT(dlg.log, ElementsAre("init"));
    d.Type(IDC_NAME, "afterwards");
    EXPECT_THAT(dlg.log, ElementsAre("init", "change name"));
}

TEST_F(DialogTest, EveryNotificationKindReachesItsHandler)
{
    auto d = ui.Open(dlg);
    d.Focus(IDC_MOUNT);
    // Leaving the edit for a button: the focus handler runs, then the click.
    d.Click(IDC_FLAG);
    d.Select(IDC_KIND, 1);
    d.ClickItem(IDC_LIST, 2);
    d.DoubleClickItem(IDC_LIST, 0);
    d.SysCommand(IDM_ABOUT);
    EXPECT_THAT(dlg.log, ElementsAre("init", "setfocus mount", "killfocus mount", "clicked flag", "selchange kind",
                                     "click list 2", "click list 0", "dblclick list 0", "about"));
    EXPECT_TRUE(d.IsChecked(IDC_FLAG));
    EXPECT_EQ(0, d.Selection(IDC_LIST));
    EXPECT_EQ("The name of the pack", d.ToolTip(IDC_NAME));
    EXPECT_EQ("How many", d.ToolTip(IDC_COUNT));
    EXPECT_EQ("", d.ToolTip(IDC_PRICE));
    EXPECT_THAT(d.SystemMenu(), ElementsAre("&Move", "&Close\tAlt+F4", "", "&About Test..."));
}

// A focus handler that keeps the focus where it was (a failed check) takes
// away the action that moved it: no click, selection or typing lands.
TEST_F(DialogTest, AnActionLandsOnlyWhereTheFocusGoes)
{
    auto d = ui.Open(dlg);
    d.Focus(IDC_MOUNT);
    // With the handler keeping the focus, each of the five actions only raises another killfocus,
    // and none of them reaches its control.
    dlg.keepMountFocus = true;
    d.Click(IDC_FLAG);
    d.Select(IDC_KIND, 1);
    d.ClickItem(IDC_LIST, 2);
    d.DoubleClickItem(IDC_LIST, 0);
    d.Type(IDC_NAME, "Deluxe");
    EXPECT_THAT(dlg.log, ElementsAre("init", "setfocus mount", "killfocus mount", "killfocus mount", "killfocus mount",
                                     "killfocus mount", "killfocus mount"));
    EXPECT_EQ(IDC_MOUNT, d.FocusId());
    EXPECT_FALSE(d.IsChecked(IDC_FLAG));
    EXPECT_EQ(-1, d.Selection(IDC_KIND));
    EXPECT_EQ(-1, d.Selection(IDC_LIST));
    EXPECT_EQ("", d.Text(IDC_NAME));

    dlg.keepMountFocus = false;
    d.Click(IDC_FLAG);
    EXPECT_TRUE(d.IsChecked(IDC_FLAG));
}

TEST_F(DialogTest, ClickingBelowTheRowsClearsTheSelection)
{
    auto d = ui.Open(dlg);
    d.ClickItem(IDC_LIST, 1);
    EXPECT_EQ(1u, dlg.m_list.GetSelectedCount());
    // Index -1 stands for a click below the last row. It clears the list's selection.
    d.ClickItem(IDC_LIST, -1);
    EXPECT_EQ(-1, d.Selection(IDC_LIST));
    EXPECT_EQ(-1, dlg.m_list.GetNextItem(-1, LVNI_SELECTED));
}

TEST_F(DialogTest, DroppedPathsArriveAsTheFileSystemSpellsThem)
{
    auto d = ui.Open(dlg);
    // UTF-8, a character that Windows-1252 lacks, and a name that is no UTF-8.
    d.Drop({"/tmp/Price \xC2\xA3"
            "1.csv",
            "/tmp/\xC5\x81"
            "ab/Cena-\xC5\x82.csv",
            "/tmp/Cena-\xB3.csv", "/tmp/folder"});
    EXPECT_THAT(dlg.dropped, ElementsAre("/tmp/Price \xC2\xA3"
                                         "1.csv",
                                         "/tmp/\xC5\x81"
                                         "ab/Cena-\xC5\x82.csv",
                                         "/tmp/Cena-\xB3.csv", "/tmp/folder"));
}

TEST_F(DialogTest, KeysAndTheCloseBoxRunTheDialogsCommands)
{
    {
        auto d = ui.Open(dlg);
        d.Focus(IDC_OPEN_CHILD);
        // Enter presses the focused push button rather than the default one.
        ui.ExpectDialog(IDD_CHILD, [](DialogDriver& child) { child.Escape(); });
        // The focused button opens the child, which Escape closes with IDCANCEL. With the focus on
        // an edit, Enter goes to the default OK.
        d.Enter();
        EXPECT_EQ(IDCANCEL, dlg.childResult);
        d.Focus(IDC_NAME).Enter();
        EXPECT_TRUE(d.Ended());
        EXPECT_EQ(IDOK, d.Result());
    }
    TestDlg second;
    auto d2 = ui.Open(second);
    d2.Close();
    EXPECT_EQ(IDCANCEL, d2.Result());
}

TEST_F(DialogTest, NestedModalDialogRunsInsideTheHandler)
{
    dlg.m_name = "Start";
    auto d = ui.Open(dlg);
    // The script runs while the click handler is still inside the child's DoModal. During that
    // time the child is the active dialog and the parent refuses input. Afterwards the parent is
    // active again, and both templates are recorded in the order they ran.
    ui.ExpectDialog(IDD_CHILD, [&](DialogDriver& child) {
        EXPECT_EQ("Start", child.Text(IDC_NAME));
        EXPECT_EQ(&child.Dialog(), CDialog::ActiveDialog());
        // The dialog behind takes no input while the child is up.
        EXPECT_NONFATAL_FAILURE(d.Click(IDCANCEL), "another dialog is in front");
        child.Type(IDC_NAME, "From the child").Click(IDOK);
    });
    d.Click(IDC_OPEN_CHILD);
    EXPECT_EQ(IDOK, dlg.childResult);
    EXPECT_EQ("From the child", dlg.childText);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(&dlg, CDialog::ActiveDialog());
    EXPECT_THAT(ui.DialogsRun(), ElementsAre(IDD_TEST, IDD_CHILD));
}

TEST_F(DialogTest, EndDialogDuringInitialisationEndsTheRunAfterIt)
{
    QuitsDlg quits;
    // A dialog that ends during its initialisation returns its result without running a loop, and
    // it adds nothing to DialogsRun.
    EXPECT_EQ(IDABORT, quits.DoModal()); // no modal loop: nothing to script
    EXPECT_TRUE(quits.initFinished);
    EXPECT_FALSE(quits.IsOpen());
    EXPECT_TRUE(ui.DialogsRun().empty());
}

TEST_F(DialogTest, DoModalRunsTheScriptAsItsLoop)
{
    // The script takes the place of the modal loop. Once it ends the dialog, the window is gone,
    // its items are null and the bound list control has no handle.
    const INT_PTR result = ui.Run(dlg, [](DialogDriver& d) { d.Type(IDC_NAME, "Scripted").Click(IDOK); });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("Scripted", dlg.m_name);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(nullptr, dlg.GetDlgItem(IDC_NAME));
    EXPECT_EQ(nullptr, dlg.m_list.m_hWnd); // bound handles come loose with the window
}

TEST_F(DialogTest, ActionsAUserCannotDoFailTheTest)
{
    auto d = ui.Open(dlg);
    // Each action a user could not do reports a nonfatal failure and reaches no handler, as the
    // log shows. Disabled, hidden or read-only controls refuse it, and so does a system-menu
    // command the menu lacks.
    dlg.m_childButton.EnableWindow(FALSE);
    EXPECT_NONFATAL_FAILURE(d.Click(IDC_OPEN_CHILD), "the control is disabled");
    EXPECT_NONFATAL_FAILURE(d.Click(IDC_HIDDEN), "the control is hidden");
    EXPECT_NONFATAL_FAILURE(d.Type(IDC_READONLY, "x"), "the edit is read-only");
    EXPECT_NONFATAL_FAILURE(d.SysCommand(0x0020), "System-menu command");
    EXPECT_THAT(dlg.log, ElementsAre("init"));
}

TEST(HeadlessUiTest, AnUnexpectedOrDifferentMessageBoxFailsTheTest)
{
    HeadlessUi ui;
    int answer = 0;
    // An unexpected Yes/No box is answered IDNO, and a box different from the expected one is
    // answered IDCANCEL. An expected IDYES for a plain OK box fails because the box has no Yes
    // button. All three boxes are still recorded.
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Surprise", MB_YESNO),
                            "unexpected message box (Yes/No): \"Surprise\"");
    EXPECT_EQ(IDNO, answer);
    ui.ExpectMessage("Save now?", IDYES);
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Something else", MB_YESNOCANCEL),
                            "where \"Save now?\" was expected");
    EXPECT_EQ(IDCANCEL, answer);
    ui.ExpectMessage("Fine", IDYES);
    EXPECT_NONFATAL_FAILURE(AfxMessageBox("Fine"), "is not a button");
    ASSERT_EQ(3u, ui.Messages().size());
    // Without an icon: the question icon with Yes/No, the exclamation with OK.
    EXPECT_EQ(MB_ICONQUESTION, ui.Messages()[0].Icon());
    EXPECT_EQ(MB_ICONEXCLAMATION, ui.Messages()[2].Icon());
}

TEST(HeadlessUiTest, UnmetExpectationsFailTheTest)
{
    // The unmet expectation is reported when the HeadlessUi is destroyed, inside the block.
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessUi ui;
            ui.ExpectMessage("Never shown");
        },
        "expected message box never shown: \"Never shown\"");
    EXPECT_NONFATAL_FAILURE(
        {
            HeadlessUi ui;
            TestDlg dlg;
            auto d = ui.Open(dlg);
            d.Click(IDC_OPEN_CHILD);
        },
        "unexpected dialog 901");
}

TEST(HeadlessUiTest, WaitCursorAndMessageBoxesWithoutABackend)
{
    {
        HeadlessUi ui;
        {
            // Nested wait cursors count as one showing: the cursor is on while either is alive and
            // off once both are gone.
            CWaitCursor wait;
            CWaitCursor nested;
            EXPECT_TRUE(ui.WaitCursorOn());
        }
        EXPECT_FALSE(ui.WaitCursorOn());
        EXPECT_EQ(1, ui.WaitCursorShows());
    }
    // No backend: the safest answer.
    testing::internal::CaptureStderr();
    EXPECT_EQ(IDNO, AfxMessageBox("Delete?", MB_YESNO));
    EXPECT_EQ(IDCANCEL, TestDlg().DoModal());
    testing::internal::GetCapturedStderr();
}

} // namespace

namespace {

// Paint, the drag icon and command ranges, with a dialog of their own.
class PaintDlg : public CDialog
{
public:
    PaintDlg() : CDialog(Template()) {}
    std::vector<UINT> commands;
    int paints = 0;

    // A function-local static, built once on the first call and shared by every PaintDlg. It has
    // three push buttons, 2001 to 2003.
    static const DialogTemplate& Template()
    {
        static const DialogTemplate t{960,
                                      "Paint",
                                      {0, 0, 100, 60},
                                      WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      {
                                          {2001, ControlKind::PushButton, "A", {0, 0, 20, 14}},
                                          {2002, ControlKind::PushButton, "B", {20, 0, 20, 14}},
                                          {2003, ControlKind::PushButton, "C", {40, 0, 20, 14}},
                                      }};
        return t;
    }

protected:
    void OnRange(UINT id) { commands.push_back(id); }
    void OnPaint() { ++paints; }
    HCURSOR OnQueryDragIcon() { return AfxLoadIcon(128); }
    DECLARE_MESSAGE_MAP()
};

// The range covers only 2001 and 2002, so button 2003 has no handler here. IDOK's handler is found
// through CDialog's map.
BEGIN_MESSAGE_MAP(PaintDlg, CDialog)
ON_COMMAND_RANGE(2001, 2002, &PaintDlg::OnRange)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

TEST(MessageMapTest, RangesPaintAndTheDragIcon)
{
    HeadlessUi ui;
    PaintDlg dlg;
    auto d = ui.Open(dlg);
    // The click on 2003 reaches no handler, so only 2002 and 2001 are recorded, in click order.
    d.Click(2002).Click(2003).Click(2001);
    EXPECT_THAT(dlg.commands, ElementsAre(2002u, 2001u));
    dlg.UserPaint();
    EXPECT_EQ(1, dlg.paints);
    // OnQueryDragIcon answers the icon loaded by id 128, so its id is the one checked.
    EXPECT_EQ(128u, dlg.UserQueryDragIcon()->id);
    EXPECT_TRUE(HasMessageHandler(dlg, MessageKind::Command, BN_CLICKED, 2002));
    EXPECT_FALSE(HasMessageHandler(dlg, MessageKind::Command, BN_CLICKED, 2003));
    EXPECT_TRUE(HasMessageHandler(dlg, MessageKind::Command, BN_CLICKED, IDOK)); // from CDialog's map
    // No tooltips until the dialog enables them; no drops until it accepts files.
    std::string text;
    EXPECT_FALSE(dlg.UserToolTip(2001, text));
    EXPECT_FALSE(dlg.UserDropFiles({"/tmp/x"}));
    d.Escape();
    EXPECT_EQ(IDCANCEL, d.Result());
}

} // namespace
