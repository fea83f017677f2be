// A message box's default button on the real backend: the focus starts on
// it and Enter presses it, so that the question before a file is replaced
// answers No to Enter alone. Runs on an Xvfb screen of its own.
#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dialog_steps::Front;
using dialog_steps::Key;
using dialog_steps::RunSteps;
using dialog_steps::Steps;

enum
{
    IDD_QUESTIONS = 420
};

const DialogTemplate& QuestionsTemplate()
{
    static const DialogTemplate t{IDD_QUESTIONS,
                                  "Questions",
                                  {0, 0, 200, 60},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDOK, ControlKind::DefPushButton, "OK", {40, 40, 50, 14}},
                                      {IDCANCEL, ControlKind::PushButton, "Cancel", {110, 40, 50, 14}},
                                  }};
    return t;
}

class QuestionsApp : public CWinApp
{
public:
    QuestionsApp() : CWinApp("Quillmark") {}
};

class FltkDefaultButton : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallFltkBackend(0, nullptr); }

    QuestionsApp app_;
    Steps steps_;
};

// The label of the widget with the keyboard focus.
std::string FocusLabel()
{
    const Fl_Widget* focus = Fl::focus();
    return focus && focus->label() ? focus->label() : "";
}

TEST_F(FltkDefaultButton, EnterPressesTheDefaultButtonWhereTheFocusStarts)
{
    const char* const question = "packs.csv already exists.\nDo you want to replace it?";
    struct Case
    {
        UINT type;
        const char* focus;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, "&No", IDNO},
        {MB_YESNO | MB_ICONEXCLAMATION, "&Yes", IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, "Cancel", IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        CDialog d(QuestionsTemplate());
        int answer = 0;
        std::string focus;
        RunSteps(d, steps_,
                 {
                     // The box's own loop runs the next step.
                     [&] { answer = ShowMessageBox(question, "Confirm Save As", c.type); },
                     [&] {
                         focus = FocusLabel();
                         Key(FL_Enter);
                     },
                     [&] { Key(FL_Escape); },
                 });
        EXPECT_EQ(c.focus, focus);
        EXPECT_EQ(c.answer, answer);
    }
}

TEST_F(FltkDefaultButton, TheOverwriteQuestionOfTheSaveDialogAnswersNoToEnter)
{
    char folder[] = "/tmp/qm-default-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(folder));
    const std::string taken = std::string(folder) + "/packs.csv";
    ASSERT_EQ(0, std::system(("printf kept > " + taken).c_str()));
    CDialog d(QuestionsTemplate());
    INT_PTR chosen = 0;
    std::vector<std::string> questions;
    // The chooser comes up with the taken name; Enter chooses it, and
    // Enter again answers the question, after which the chooser is back.
    RunSteps(d, steps_,
             {
                 [&] {
                     CFileDialog save(FALSE, "csv", taken.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                      "Pack Template file (*.csv)|*.csv||");
                     chosen = save.DoModal();
                 },
                 [&] { Key(FL_Enter); }, // Save in the chooser
                 [&] {
                     questions.push_back(Front()->label() ? Front()->label() : "");
                     questions.push_back(FocusLabel());
                     Key(FL_Enter); // the question
                 },
                 [&] {
                     questions.push_back(Front()->label() ? Front()->label() : "");
                     Key(FL_Escape); // the chooser again: cancelled
                 },
                 [&] { Key(FL_Escape); },
             });
    EXPECT_EQ((std::vector<std::string>{"Confirm Save As", "&No", "Save As"}), questions);
    EXPECT_EQ(IDCANCEL, chosen);
    std::string content;
    if (std::FILE* f = std::fopen(taken.c_str(), "r")) {
        char text[16] = {};
        content.assign(text, std::fread(text, 1, sizeof text - 1, f));
        std::fclose(f);
    }
    EXPECT_EQ("kept", content);
    std::remove(taken.c_str());
    ::rmdir(folder);
}

} // namespace
