// A field checked when it is left, under FLTK's own event dispatch: the
// press that leaves it brings up the check's message, and neither that press
// nor its release, which X sends to the dialog while the message is up,
// lands on the control pressed. Runs on an Xvfb screen of its own
// (tests/fltk/xvfb-run.sh).
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

namespace {

using namespace dialog_steps;

enum
{
    IDD_FIELD_CHECK = 450,
    IDC_FIELD = 1401,
    IDC_BOX,
    IDC_ACTION
};

const DialogTemplate& FieldCheckTemplate()
{
    static const DialogTemplate t{
        IDD_FIELD_CHECK,
        "Field check",
        {0, 0, 200, 80},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_FIELD, ControlKind::Edit, "", {10, 10, 40, 12}, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
            {IDC_BOX, ControlKind::CheckBox, "Show VAT", {10, 30, 80, 10}, WS_TABSTOP},
            {IDC_ACTION, ControlKind::PushButton, "Add Pack", {100, 28, 50, 14}, WS_TABSTOP},
            {IDOK, ControlKind::DefPushButton, "OK", {85, 60, 50, 14}, WS_TABSTOP},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {140, 60, 50, 14}, WS_TABSTOP},
        }};
    return t;
}

// The field holds an integer, checked when the field is left.
class FieldCheckDlg : public CDialog
{
public:
    FieldCheckDlg() : CDialog(FieldCheckTemplate()) {}
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_FIELD, count_); }

private:
    void OnKillFocusField() { UpdateData(TRUE); }
    void OnBox() { log.push_back("box"); }
    void OnAction() { log.push_back("action"); }

    int count_ = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FieldCheckDlg, CDialog)
ON_EN_KILLFOCUS(IDC_FIELD, &FieldCheckDlg::OnKillFocusField)
ON_BN_CLICKED(IDC_BOX, &FieldCheckDlg::OnBox)
ON_BN_CLICKED(IDC_ACTION, &FieldCheckDlg::OnAction)
END_MESSAGE_MAP()

class FltkFieldCheck : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    CWinApp app_{"Quillmark"};
    Steps steps_;
};

TEST_F(FltkFieldCheck, ThePressThatLeavesAFieldWhoseCheckFailsLandsNowhere)
{
    for (const int pressed : {IDC_BOX, IDC_ACTION}) {
        SCOPED_TRACE(pressed);
        FieldCheckDlg d;
        bool boxUp = false;
        bool pushedAfter = true;
        int shownValue = -1;
        int modelCheck = -1;
        Fl_Window* main = nullptr;
        int x = 0;
        int y = 0;
        RunSteps(d, steps_,
                 {
                     [&] { Click(d, IDC_FIELD); },
                     [&] { Key('x', "x"); },
                     // The press: the field loses the focus once the loop turns.
                     [&] {
                         Fl_Widget* w = WidgetOf(d, pressed);
                         main = w->window();
                         x = w->x() + w->w() / 2;
                         y = w->y() + w->h() / 2;
                         Mouse(main, FL_PUSH, x, y);
                     },
                     // The check's message is up; the release comes to the dialog.
                     [&] {
                         boxUp = Fl::modal() && Fl::modal() != main;
                         Mouse(main, FL_RELEASE, x, y);
                     },
                     [&] { Key(FL_Enter, "\r"); },
                     [&] {
                         auto* button = static_cast<Fl_Button*>(WidgetOf(d, pressed));
                         pushedAfter = Fl::pushed() == button;
                         shownValue = button->value();
                         modelCheck = static_cast<CButton*>(d.GetDlgItem(IDC_BOX))->GetCheck();
                     },
                     [&] { d.EndDialog(IDCANCEL); },
                 });
        EXPECT_TRUE(boxUp);
        EXPECT_EQ(std::vector<std::string>{}, d.log);
        EXPECT_FALSE(pushedAfter);
        EXPECT_EQ(0, shownValue) << "the control shows itself pressed, or ticked";
        EXPECT_EQ(BST_UNCHECKED, modelCheck);
    }
}

} // namespace
