// A dialog larger than the screen on the real backend: drawn smaller with
// every text still fitting, and scrolled where even the smallest scale does
// not fit. Each case runs on an Xvfb screen of the size it names
// (QM_XVFB_SCREEN, tests/fltk/xvfb-run.sh), in a process of its own, since
// the scale that a dialog lowers stays lowered.
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dialog_steps;

enum
{
    IDD_LARGE = 420,
    IDC_DISCOUNT_LABEL = 1201,
    IDC_TERMS,
    IDC_VAT,
    IDC_BOTTOM
};

// As large as the program's main window, with its tightest texts.
const DialogTemplate& LargeTemplate()
{
    static const DialogTemplate t{
        IDD_LARGE,
        "Large",
        {0, 0, 663, 429},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_TERMS, ControlKind::PushButton, "Quillmark Terms and Conditions", {531, 96, 125, 23}, WS_TABSTOP},
            {IDC_VAT, ControlKind::CheckBox, "Show MK charge inclusive of VAT", {534, 129, 122, 10}, WS_TABSTOP},
            {IDC_BOTTOM, ControlKind::PushButton, "Bottom", {606, 408, 50, 14}, WS_TABSTOP},
            {IDC_DISCOUNT_LABEL, ControlKind::Static, "Marlow Kettering discount", {234, 204, 77, 8}},
            {IDC_STATIC,
             ControlKind::Static,
             "NM - No mount supplied    AO - Add on pack    QD - Quantity discount applies    MI - Image Mix-In "
             "enabled",
             {7, 230, 334, 8}},
        }};
    return t;
}

class LargeDlg : public CDialog
{
public:
    LargeDlg() : CDialog(LargeTemplate()) {}
    std::vector<std::string> log;

private:
    void OnBottom() { log.push_back("bottom"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LargeDlg, CDialog)
ON_BN_CLICKED(IDC_BOTTOM, &LargeDlg::OnBottom)
END_MESSAGE_MAP()

class ScaleApp : public CWinApp
{
public:
    ScaleApp() : CWinApp("Quillmark") {}
};

class FltkScale : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    void Run(CDialog& dialog, std::vector<std::function<void()>> steps) { RunSteps(dialog, steps_, std::move(steps)); }

    // The window, with the least frame that FLTK keeps room for, lies on the
    // work area.
    static void ExpectOnWorkArea(Fl_Window* w)
    {
        int x = 0, y = 0, width = 0, height = 0;
        Fl::screen_work_area(x, y, width, height, 0);
        EXPECT_GE(w->x() - 1, x);
        EXPECT_GE(w->y() - 20, y);
        EXPECT_LE(w->x() + w->w() + 1, x + width);
        EXPECT_LE(w->y() + w->h() + 1, y + height);
    }

    ScaleApp app_;
    Steps steps_;
};

// On a laptop's screen (1366 x 768) the dialog is drawn one size smaller.
TEST_F(FltkScale, ADialogTallerThanTheScreenIsDrawnSmallerWithEveryTextFitting)
{
    LargeDlg d;
    Run(d, {
               [&] {
                   Fl_Window* w = WidgetOf(d, IDC_TERMS)->window();
                   ExpectOnWorkArea(w);
                   EXPECT_EQ(nullptr, dynamic_cast<Fl_Scroll*>(WidgetOf(d, IDC_TERMS)->parent())) << "it scrolls";
                   const Fl_Widget* label = WidgetOf(d, IDC_DISCOUNT_LABEL);
                   EXPECT_LT(label->labelsize(), 11);
                   EXPECT_GE(label->labelsize(), 9);
                   // Each text on one line within its control, less the room that
                   // the control's frame takes.
                   const std::pair<int, int> texts[] = {
                       {IDC_TERMS, 6}, {IDC_VAT, label->labelsize() + 6}, {IDC_DISCOUNT_LABEL, 0}, {IDC_STATIC, 0}};
                   for (const auto& [id, frame] : texts) {
                       const Fl_Widget* widget = WidgetOf(d, id);
                       fl_font(widget->labelfont(), widget->labelsize());
                       EXPECT_LE(fl_width(widget->label()) + frame, widget->w()) << widget->label();
                   }
               },
               [&] { Key(FL_Escape); },
           });
}

// On a screen too small for the smallest scale (800 x 480) the dialog
// scrolls, and the control that Tab reaches is scrolled into sight.
TEST_F(FltkScale, ADialogTooLargeEvenAtTheSmallestScaleScrollsToTheFocusedControl)
{
    LargeDlg d;
    bool bottomInSight = false;
    Run(d, {
               [&] {
                   Fl_Widget* bottom = WidgetOf(d, IDC_BOTTOM);
                   ExpectOnWorkArea(bottom->window());
                   ASSERT_NE(nullptr, dynamic_cast<Fl_Scroll*>(bottom->parent()));
                   EXPECT_EQ(9, bottom->labelsize());
                   EXPECT_GT(bottom->y() + bottom->h(), bottom->window()->h())
                       << "the bottom button shows without scrolling";
               },
               [&] { Key(FL_Tab, "\t"); }, // Terms to the check box
               [&] { Key(FL_Tab, "\t"); }, // to the bottom button
               [&] {
                   Fl_Widget* bottom = WidgetOf(d, IDC_BOTTOM);
                   bottomInSight = bottom->y() >= 0 && bottom->y() + bottom->h() <= bottom->window()->h() &&
                                   bottom->x() >= 0 && bottom->x() + bottom->w() <= bottom->window()->w();
               },
               [&] { Key(' ', " "); },
               [&] { Key(FL_Escape); },
           });
    EXPECT_TRUE(bottomInSight);
    EXPECT_EQ((std::vector<std::string>{"bottom"}), d.log);
}

} // namespace
