// A printer's paper and quality, and the application's default orientation,
// on the private print server.

#include "common/Printing.h"
#include "platform/ListenerDlg.h"
#include "platform/PrintServer.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"
#include "platform/system/Printers.h"

#include <fstream>

namespace {

// Each test runs against the private print server; the ListenerDlg collects in heard the printer
// named by each change notice it receives, so tests can count the notices.
class SetPrinterPaperTest : public PrintServerTest
{
protected:
    // A failed read is recorded as a test failure but still returns default settings, so the
    // caller's checks go on.
    PrinterSettings Settings(const char* printer)
    {
        PrinterSettings s;
        EXPECT_TRUE(GetPrinterSettings(printer, s));
        return s;
    }
    HeadlessUi ui;
    ListenerDlg listener;
};

TEST_F(SetPrinterPaperTest, ChangedFieldsBecomeTheUsersDefaultsAndTheWindowsHearOfIt)
{
    // Width and length are passed in tenths of a millimetre (1000 x 1500 is 100 x 150 mm), and 0
    // leaves that dimension as the printer has it; quality is a dpi value or a DMRES_ constant,
    // and 0 leaves the resolution at the 600 dpi these cases read back.
    struct Case
    {
        WORD width, length, quality;
        int paperWidth, paperLength; // hundredths of a millimetre, as stored
        int resolution;
        const char* stored; // in the user's options, or "" for no paper stored
    };
    // The last case asks for 148 x 210 mm with DMRES_HIGH; it is stored under a named A5 size and
    // reads back as 148.17 x 209.9 mm at 1200 dpi.
    const Case cases[] = {
        {1000, 1500, 0, 10000, 15000, 600, "media=custom_100x150mm_100x150mm"},
        {0, 0, 300, 20990, 29704, 300, "printer-resolution=300dpi"},
        // Only the length: the width stays the printer's (A4, 209.9 mm).
        {0, 2100, 0, 20990, 21000, 600, "media=custom_209.9x210mm_209.9x210mm"},
        {1480, 2100, static_cast<WORD>(DMRES_HIGH), 14817, 20990, 1200, "media=iso_a5_148x210mm"},
    };
    for (const Case& c : cases) {
        // Reset drops the options the previous case stored, and heard is cleared after the session
        // opens, so each case sees only its own options and its own notice.
        Server().Reset();
        auto session = ui.Open(listener);
        listener.heard.clear();
        ASSERT_TRUE(SetPrinterPaper("Studio", c.width, c.length, c.quality)) << c.width << " " << c.length;
        const PrinterSettings s = Settings("Studio");
        EXPECT_EQ(c.paperWidth, s.paper.width) << c.width << " " << c.length;
        EXPECT_EQ(c.paperLength, s.paper.length) << c.width << " " << c.length;
        EXPECT_EQ(c.resolution, s.resolution) << c.quality;
        EXPECT_NE(std::string::npos, Server().UserOptions().find(c.stored)) << Server().UserOptions();
        // Exactly one notice, naming the changed printer.
        EXPECT_EQ((std::vector<std::string>{"Studio"}), listener.heard);
    }
}

TEST_F(SetPrinterPaperTest, ThePrintersOwnPaperLeavesNothingOfOursStored)
{
    // Asking for 210 x 297 mm matches the printer's own A4, so no media= option is written and the
    // named A4 size is what reads back.
    ASSERT_TRUE(SetPrinterPaper("Studio", 2100, 2970, 0));
    EXPECT_EQ(std::string::npos, Server().UserOptions().find("media=")) << Server().UserOptions();
    EXPECT_EQ("iso_a4_210x297mm", Settings("Studio").paper.name);
}

TEST_F(SetPrinterPaperTest, APrinterWithoutPaperSizesOrQualitiesIsLeftAlone)
{
    auto session = ui.Open(listener);
    // Raw offers no paper sizes or qualities: the call fails, writes no options at all and sends
    // no notice.
    EXPECT_FALSE(SetPrinterPaper("Raw", 1000, 1500, 300));
    EXPECT_EQ("", Server().UserOptions());
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(SetPrinterPaperTest, AnUnknownPrinterIsRefused)
{
    auto session = ui.Open(listener);
    // Nowhere is not a printer on the server: the call fails and no window hears of it.
    EXPECT_FALSE(SetPrinterPaper("Nowhere", 1000, 1500, 0));
    EXPECT_TRUE(listener.heard.empty());
}

class DefaultOrientationTest : public PrintServerTest
{
protected:
    // The orientation the next print dialog starts with.
    bool DialogStartsInLandscape(CWinApp& app)
    {
        // Cancelling is arranged before DoPrintDialog so the dialog returns at once; the dialog
        // the UI recorded shows the orientation it opened with, and with none recorded the answer
        // is portrait.
        CPrintDialog dlg(FALSE);
        ui.CancelPrintDialog();
        app.DoPrintDialog(&dlg);
        return !ui.PrintDialogs().empty() && ui.PrintDialogs().back().landscape;
    }
    HeadlessUi ui;
};

TEST_F(DefaultOrientationTest, LaterPrintDialogsStartFromIt)
{
    CWinApp app("PrintTest");
    SetDefaultLandscape();
    EXPECT_TRUE(DialogStartsInLandscape(app));
    PRINTDLG pd;
    // GetPrinterDeviceDefaults hands back the application's DEVMODE, which must be locked to be
    // read and unlocked afterwards.
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(DMORIENT_LANDSCAPE, static_cast<DEVMODE*>(GlobalLock(pd.hDevMode))->dmOrientation);
    GlobalUnlock(pd.hDevMode);
    SetDefaultPortrait();
    EXPECT_FALSE(DialogStartsInLandscape(app));
    // Only the application's settings change, not the user's printer defaults.
    EXPECT_EQ("", Server().UserOptions());
}

TEST_F(DefaultOrientationTest, NothingHappensWithoutAPrinter)
{
    // The user's options name Gone as the default and PRINTER names it too, so no printer can be
    // found.
    std::filesystem::create_directories(Server().HomeFolder() + "/.cups");
    std::ofstream(Server().UserOptionsFile()) << "Default Gone\n";
    ::setenv("PRINTER", "Gone", 1);
    CWinApp app("PrintTest");
    SetDefaultLandscape();
    ::unsetenv("PRINTER");
    // With no printer the application is given no DEVMODE.
    EXPECT_EQ(nullptr, app.m_hDevMode);
}

TEST(DefaultOrientationWithoutAppTest, NothingHappensWithoutAnApplication)
{
    // With no CWinApp both calls must simply return; the test passes if neither fails.
    ASSERT_EQ(nullptr, AfxGetApp());
    SetDefaultLandscape();
    SetDefaultPortrait();
}

} // namespace
