// FLTK's options under the real backend: FLTK reads its preference files
// (and writes them back) when an option is first set or looked at, which
// the backend leaves until its first window is shown, and the focus is drawn
// whatever the user's FLTK preferences say. Runs in a process of its own
// (tests/CMakeLists.txt), as FLTK reads its options once per process.
#include <gtest/gtest.h>

#include "../DialogSteps.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/TestFiles.h"
#include "platform/framework/Afx.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace dialog_steps;

enum
{
    IDD_OPTIONS = 420,
    IDC_FIRST = 1201
};

const DialogTemplate& OptionsTemplate()
{
    static const DialogTemplate t{IDD_OPTIONS,
                                  "Options",
                                  {0, 0, 120, 60},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDC_FIRST, ControlKind::PushButton, "First", {10, 10, 50, 14}, WS_TABSTOP},
                                      {IDOK, ControlKind::DefPushButton, "OK", {65, 40, 50, 14}, WS_TABSTOP},
                                  }};
    return t;
}

using file_test::ReadFile;

// The user's FLTK preferences, with the focus turned off, in a home of the
// test's own; FLTK writes the file back in its own layout when it reads it.
const std::string& Home()
{
    static const std::string home = [] {
        char pattern[] = "/tmp/qm-fltk-options-XXXXXX";
        const std::string folder = ::mkdtemp(pattern) ? pattern : "/tmp";
        std::filesystem::create_directories(folder + "/.fltk/fltk.org");
        return folder;
    }();
    return home;
}
std::string Preferences()
{
    return Home() + "/.fltk/fltk.org/fltk.prefs";
}
const char* const UsersPreferences = "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n"
                                     "[.]\n[./options]\nVisibleFocus:0\n";

class OptionsDlg : public CDialog
{
public:
    OptionsDlg() : CDialog(OptionsTemplate()) {}
    std::string preferencesAtInit;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        preferencesAtInit = ReadFile(Preferences());
        return TRUE;
    }
};

class FltkOptions : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::ofstream(Preferences(), std::ios::binary) << UsersPreferences;
        ::setenv("HOME", Home().c_str(), 1);
        InstallFltkBackend(0, nullptr);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Home()); }

    CWinApp app_{"Quillmark"};
    Steps steps_;
};

TEST_F(FltkOptions, AreReadOnceTheFirstWindowShowsAndTheFocusIsShownAnyway)
{
    EXPECT_EQ(ReadFile(Preferences()), UsersPreferences); // not at installation
    OptionsDlg dialog;
    RunSteps(dialog, steps_,
             {
                 [&] {
                     EXPECT_EQ(dialog.preferencesAtInit, UsersPreferences); // nor while the window is made
                     EXPECT_NE(ReadFile(Preferences()), UsersPreferences);  // but once it showed
                     EXPECT_TRUE(Fl::visible_focus());
                     EXPECT_EQ(Fl::focus(), WidgetOf(dialog, IDC_FIRST));
                     dialog.EndDialog(IDOK);
                 },
             });
}

} // namespace
