// The focus shows on every control that takes the keys, with or without a
// text, a chosen entry or rows: the control's widget looks different with
// the focus than without it, as read back from the window. Runs on an Xvfb
// screen of its own (tests/fltk/xvfb-run.sh).
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H> // after GoogleTest, whose names X11's macros would take

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace dialog_steps;

// The dialog ids continue from 430, so IDD_FOCUS_INNER is 431; the control ids run from 1301 up
// without gaps.
enum
{
    IDD_FOCUS = 430,
    IDD_FOCUS_INNER,
    IDC_START = 1301,
    IDC_NO_ENTRIES,
    IDC_NONE_CHOSEN,
    IDC_CHOSEN,
    IDC_EMPTY_EDIT,
    IDC_EDIT,
    IDC_READ_ONLY,
    IDC_CHECK,
    IDC_BARE_CHECK,
    IDC_BUTTON,
    IDC_ROWS,
    IDC_NO_ROWS,
    IDC_ENTRIES,
    IDC_NO_ENTRY_BOX,
    IDC_PRODUCT,
};

const DialogTemplate& FocusTemplate()
{
    // These style sets are shared by the three drop-down lists and the two list views below.
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD view = LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP;
    // The template is built on the first call and kept for the process, so the reference returned
    // stays valid. The read-only edit has no WS_TABSTOP; the test still reaches it, since it moves
    // the focus with GotoDlgCtrl and never with Tab.
    static const DialogTemplate t{
        IDD_FOCUS,
        "Focus",
        {0, 0, 320, 230},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_START, ControlKind::PushButton, "Start", {10, 10, 50, 14}, WS_TABSTOP},
            {IDC_NO_ENTRIES, ControlKind::ComboBox, "", {10, 30, 90, 60}, list},
            {IDC_NONE_CHOSEN, ControlKind::ComboBox, "", {110, 30, 90, 60}, list, {"Print A", "Print B"}},
            {IDC_CHOSEN, ControlKind::ComboBox, "", {210, 30, 90, 60}, list, {"Print A", "Print B"}},
            {IDC_EMPTY_EDIT, ControlKind::Edit, "", {10, 50, 40, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {IDC_EDIT, ControlKind::Edit, "", {60, 50, 40, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {IDC_READ_ONLY, ControlKind::Edit, "", {110, 50, 40, 12}, WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
            {IDC_CHECK, ControlKind::CheckBox, "Mono", {160, 51, 40, 10}, WS_TABSTOP},
            {IDC_BARE_CHECK, ControlKind::CheckBox, "", {210, 51, 12, 10}, WS_TABSTOP},
            {IDC_BUTTON, ControlKind::PushButton, "Add", {240, 49, 50, 14}, WS_TABSTOP},
            {IDC_ROWS, ControlKind::ListView, "", {10, 70, 140, 70}, view},
            {IDC_NO_ROWS, ControlKind::ListView, "", {160, 70, 140, 70}, view},
            {IDC_ENTRIES,
             ControlKind::ListBox,
             "",
             {10, 150, 140, 50},
             WS_BORDER | WS_VSCROLL | WS_TABSTOP,
             {"Return Only", "Full Service"}},
            {IDC_NO_ENTRY_BOX, ControlKind::ListBox, "", {160, 150, 140, 50}, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
            {IDOK, ControlKind::DefPushButton, "OK", {200, 210, 50, 14}, WS_TABSTOP},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {260, 210, 50, 14}, WS_TABSTOP},
        }};
    return t;
}

// A dialog whose first control is a drop-down list with nothing chosen, as
// the pack editor for a new pack.
const DialogTemplate& InnerTemplate()
{
    // Its first control is a drop-down list with entries, and OnInitDialog is not overridden, so
    // nothing is chosen when the dialog opens.
    static const DialogTemplate t{IDD_FOCUS_INNER,
                                  "Pack Generator",
                                  {0, 0, 160, 60},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDC_PRODUCT,
                                       ControlKind::ComboBox,
                                       "",
                                       {10, 10, 100, 60},
                                       CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                       {"Print A", "Print B"}},
                                      {IDOK, ControlKind::DefPushButton, "OK", {100, 40, 50, 14}, WS_TABSTOP},
                                  }};
    return t;
}

class InnerDlg : public CDialog
{
public:
    InnerDlg() : CDialog(InnerTemplate()) {}
};

class FocusDlg : public CDialog
{
public:
    FocusDlg() : CDialog(FocusTemplate()) {}

    // Index 1 chooses "Print B". FALSE is returned after GotoDlgCtrl because the focus has been
    // set here, so every control starts without the focus while Start holds it.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_EDIT, "12.50");
        SetDlgItemText(IDC_READ_ONLY, "3.75");
        static_cast<CComboBox*>(GetDlgItem(IDC_CHOSEN))->SetCurSel(1);
        for (const int id : {IDC_ROWS, IDC_NO_ROWS}) {
            // The wrapper is attached to the control's handle only for the calls and detached
            // before it goes out of scope, so the control stays the dialog's.
            CListCtrl list;
            list.Attach(GetDlgItem(id)->GetSafeHwnd());
            list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
            list.InsertColumn(0, "Pack Name", LVCFMT_LEFT, 80);
            list.Detach();
        }
        FillRows();
        GotoDlgCtrl(GetDlgItem(IDC_START));
        return FALSE;
    }

    // The rows afresh, none selected, as the main window's pack list after
    // the editor.
    void FillRows()
    {
        CListCtrl list;
        list.Attach(GetDlgItem(IDC_ROWS)->GetSafeHwnd());
        // Clearing first means a second call, after the editor's OK, leaves three rows again
        // rather than six, with none selected.
        list.DeleteAllItems();
        for (int i = 0; i < 3; ++i)
            list.InsertItem(i, ("Pack " + std::to_string(i + 1)).c_str());
        list.Detach();
    }

private:
    void OnDblClickRows(NMHDR*, LRESULT* result)
    {
        // The editor runs modally inside the double-click notification; the rows are refilled only
        // when it ends with IDOK.
        if (InnerDlg().DoModal() == IDOK)
            FillRows();
        *result = 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FocusDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_ROWS, &FocusDlg::OnDblClickRows)
END_MESSAGE_MAP()

// What a widget shows on the screen, pixel by pixel, once everything due has
// been drawn.
std::vector<uchar> Shot(Fl_Widget* w)
{
    // Pending drawing is flushed and XSync waits for the server to finish it, so the read sees the
    // drawn state. make_current points fl_read_image at this widget's window, where x and y are
    // window coordinates. A 60 by 20 widget gives 3600 bytes of RGB.
    Fl::flush();
    XSync(fl_display, False);
    w->window()->make_current();
    std::vector<uchar> rgb(static_cast<std::size_t>(w->w() * w->h() * 3));
    fl_read_image(rgb.data(), w->x(), w->y(), w->w(), w->h());
    return rgb;
}

void DoubleClickRow(Fl_Table* t, int row)
{
    // This is the middle of the given row below the column header, plus 2, and it assumes every
    // row is as high as row 0. With a 25-pixel header and 20-pixel rows, row 1 lands at t->y() +
    // 25 + 20 + 10 + 2, which is 57 below the table's top.
    const int y = t->y() + t->col_header_height() + row * t->row_height(0) + t->row_height(0) / 2 + 2;
    Fl_Window* window = t->window();
    // Two press and release pairs are sent through Fl::handle with the event fields set by hand.
    // e_clicks is 0 and then 1, which makes the second press a double click.
    for (int clicks = 0; clicks < 2; ++clicks) {
        Fl::e_x = t->x() + 20;
        Fl::e_y = y;
        Fl::e_x_root = window->x_root() + Fl::e_x;
        Fl::e_y_root = window->y_root() + Fl::e_y;
        Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
        Fl::e_state = FL_BUTTON1;
        Fl::e_clicks = clicks;
        Fl::e_is_click = 1;
        Fl::handle(FL_PUSH, window);
        // The button state is cleared before the release, so the release reports no button held.
        Fl::e_state = 0;
        Fl::handle(FL_RELEASE, window);
    }
}

class FltkFocus : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    CWinApp app_{"Quillmark"};
    Steps steps_;
};

// Each control in turn: without the focus (on Start), then with it.
TEST_F(FltkFocus, EveryControlThatTakesTheKeysShowsTheFocus)
{
    // Start, OK and Cancel are left out; Start is where the focus rests between the checks.
    const std::map<int, const char*> controls = {
        {IDC_NO_ENTRIES, "a drop-down list without entries"},
        {IDC_NONE_CHOSEN, "a drop-down list with none chosen"},
        {IDC_CHOSEN, "a drop-down list with one chosen"},
        {IDC_EMPTY_EDIT, "an empty edit"},
        {IDC_EDIT, "an edit with a text"},
        {IDC_READ_ONLY, "a read-only edit"},
        {IDC_CHECK, "a check box"},
        {IDC_BARE_CHECK, "a check box without a text"},
        {IDC_BUTTON, "a push button"},
        {IDC_ROWS, "a list view with rows, none selected"},
        {IDC_NO_ROWS, "a list view without rows"},
        {IDC_ENTRIES, "a list box with entries, none selected"},
        {IDC_NO_ENTRY_BOX, "a list box without entries"},
    };
    FocusDlg d;
    std::map<int, std::vector<uchar>> without;
    std::map<int, std::vector<uchar>> with;
    std::map<int, bool> widgetFocused;
    std::vector<std::function<void()>> steps;
    // This first step shoots every control while Start holds the focus that OnInitDialog gave it.
    steps.push_back([&] {
        for (const auto& c : controls)
            without[c.first] = Shot(WidgetOf(d, c.first));
    });
    for (const auto& c : controls) {
        const int id = c.first;
        // Each control takes two steps, so the loop turns and redraws between moving the focus and
        // reading it back. The id is captured by value because c changes as the loop goes on.
        steps.push_back([&d, id] { d.GotoDlgCtrl(d.GetDlgItem(id)); });
        steps.push_back([&, id] {
            widgetFocused[id] = Fl::focus() == WidgetOf(d, id);
            with[id] = Shot(WidgetOf(d, id));
            // Returning the focus to Start means each control is focused from the same state.
            d.GotoDlgCtrl(d.GetDlgItem(IDC_START));
        });
    }
    // Escape ends the dialog so that RunSteps returns.
    steps.push_back([&] { Key(FL_Escape); });
    RunSteps(d, steps_, steps);
    for (const auto& c : controls) {
        SCOPED_TRACE(c.second);
        EXPECT_TRUE(widgetFocused[c.first]);
        // An empty shot would make the comparison below meaningless, so the check for that control
        // stops here.
        ASSERT_FALSE(without[c.first].empty());
        EXPECT_NE(without[c.first], with[c.first]) << "the focus does not show";
    }
}

// The editor for a new pack opens with the focus on its first product list,
// nothing chosen yet; and the pack list that opened it by a double click,
// filled afresh after OK, has the focus back without a selected row.
TEST_F(FltkFocus, TheFocusShowsWhereADialogOpensAndWhereItGivesItBack)
{
    FocusDlg d;
    std::vector<uchar> rowsWithout;
    std::vector<uchar> productWith;
    std::vector<uchar> productWithout;
    bool productFocused = false;
    bool rowsFocused = false;
    // Each outcome starts at the value that fails, so a step that never runs cannot pass by
    // default.
    bool rowSelected = true;
    std::vector<uchar> rowsWith;
    RunSteps(d, steps_,
             {
                 [&] { rowsWithout = Shot(WidgetOf(d, IDC_ROWS)); },
                 [&] { DoubleClickRow(static_cast<Fl_Table*>(WidgetOf(d, IDC_ROWS)), 1); },
                 [&] {
                     // The active dialog is the editor opened by the double click. A failed ASSERT
                     // here leaves only this step.
                     CDialog* inner = CDialog::ActiveDialog();
                     ASSERT_NE(inner, &d);
                     productFocused = Fl::focus() == WidgetOf(*inner, IDC_PRODUCT);
                     productWith = Shot(WidgetOf(*inner, IDC_PRODUCT));
                     // Tab moves the focus off the product list, so the next shot shows it without
                     // the focus.
                     Key(FL_Tab, "\t");
                 },
                 [&] {
                     productWithout = Shot(WidgetOf(*CDialog::ActiveDialog(), IDC_PRODUCT));
                     // Enter ends the editor with IDOK, which makes OnDblClickRows refill the
                     // rows.
                     Key(FL_Enter, "\r");
                 },
                 [&] {
                     // By this step the editor has closed and the rows have been refilled; the
                     // focus should be on the list again with no row selected.
                     rowsFocused = Fl::focus() == WidgetOf(d, IDC_ROWS);
                     CListCtrl list;
                     list.Attach(d.GetDlgItem(IDC_ROWS)->GetSafeHwnd());
                     rowSelected = list.GetSelectedCount() != 0;
                     list.Detach();
                     rowsWith = Shot(WidgetOf(d, IDC_ROWS));
                 },
                 [&] { Key(FL_Escape); },
             });
    EXPECT_TRUE(productFocused);
    EXPECT_NE(productWith, productWithout) << "the editor's first list shows no focus";
    EXPECT_TRUE(rowsFocused);
    EXPECT_FALSE(rowSelected);
    // rowsWithout was taken at the start, while Start held the focus.
    EXPECT_NE(rowsWith, rowsWithout) << "the list that has the focus back does not show it";
}

} // namespace
