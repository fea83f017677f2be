// The printer functions, the print dialog and the application's printer
// settings, on the private print server.

#include "platform/ListenerDlg.h"
#include "platform/PrintServer.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/PrintDialog.h"
#include "platform/framework/Printer.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"
#include "platform/system/LastError.h"
#include "platform/system/Printers.h"

#include <cstring>
#include <vector>

namespace {

using PrinterFunctionsTest = PrintServerTest;

// The level 2 information of an open printer, in a buffer of its own.
std::vector<BYTE> ReadInfo(HANDLE printer)
{
    // The first call passes no buffer, so it must fail and report in needed the full size: the
    // structure plus the strings and DEVMODE its pointers refer to.
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinter(printer, 2, nullptr, 0, &needed));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    EXPECT_GT(needed, sizeof(PRINTER_INFO_2));
    // The second call fills a buffer of exactly that size; every pointer in the returned structure
    // points into this vector, so callers keep the vector alive while they read the fields.
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(GetPrinter(printer, 2, buffer.data(), needed, &needed));
    return buffer;
}

TEST_F(PrinterFunctionsTest, OpenReadsTheLevelTwoInformationAndCloses)
{
    HANDLE printer = nullptr;
    PRINTER_DEFAULTS defaults;
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    ASSERT_TRUE(OpenPrinter("Studio", &printer, &defaults));
    std::vector<BYTE> buffer = ReadInfo(printer);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2*>(buffer.data());
    EXPECT_STREQ("Studio", info->pPrinterName);
    EXPECT_STREQ("Quillmark Studio Printer", info->pDriverName);
    EXPECT_STREQ("Quillmark Studio Printer", info->pComment);
    EXPECT_STREQ("Test bench", info->pLocation);
    EXPECT_EQ(nullptr, info->pSecurityDescriptor);
    ASSERT_NE(nullptr, info->pDevMode);
    const DEVMODE& dm = *info->pDevMode;
    EXPECT_STREQ("Studio", dm.dmDeviceName);
    EXPECT_EQ(DMORIENT_PORTRAIT, dm.dmOrientation);
    EXPECT_EQ(DMPAPER_A4, dm.dmPaperSize);
    EXPECT_STREQ("iso_a4_210x297mm", dm.dmFormName);
    EXPECT_EQ(2099, dm.dmPaperWidth);
    EXPECT_EQ(2970, dm.dmPaperLength);
    EXPECT_EQ(600, dm.dmPrintQuality);
    // Any paper size and a choice of quality.
    EXPECT_EQ(DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY,
              dm.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY));
    EXPECT_TRUE(ClosePrinter(printer));
    // Closing the same handle a second time fails with ERROR_INVALID_HANDLE, so the first close
    // really ended the handle.
    EXPECT_FALSE(ClosePrinter(printer));
    EXPECT_EQ(ERROR_INVALID_HANDLE, GetLastError());
}

TEST_F(PrinterFunctionsTest, UnknownPrinterDoesNotOpen)
{
    // The handle starts non-null so the test can see that a failed open writes null into it rather
    // than leaving it as it was.
    HANDLE printer = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinter("Nowhere", &printer, nullptr));
    EXPECT_EQ(nullptr, printer);
    EXPECT_EQ(ERROR_INVALID_PRINTER_NAME, GetLastError());
}

TEST_F(PrinterFunctionsTest, RawQueueSettingsOfferNoPaperSizeOrQuality)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter("Raw", &printer, nullptr));
    // With no output buffer and no mode flags, the call only returns the size a DEVMODE needs;
    // here that is exactly sizeof(DEVMODE), so no extra bytes follow it.
    const LONG size = DocumentProperties(nullptr, printer, const_cast<char*>("Raw"), nullptr, nullptr, 0);
    EXPECT_EQ(static_cast<LONG>(sizeof(DEVMODE)), size);
    DEVMODE dm;
    EXPECT_EQ(IDOK, DocumentProperties(nullptr, printer, const_cast<char*>("Raw"), &dm, nullptr, DM_OUT_BUFFER));
    // A raw queue marks orientation but none of paper width, length or quality, so callers cannot
    // offer a size or a quality for it.
    EXPECT_EQ(0u, dm.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PRINTQUALITY));
    EXPECT_EQ(DM_ORIENTATION, dm.dmFields & DM_ORIENTATION);
    ClosePrinter(printer);
}

TEST_F(PrinterFunctionsTest, MergedSettingsStoredWithSetPrinterBecomeTheUsersDefaults)
{
    HANDLE printer = nullptr;
    PRINTER_DEFAULTS defaults;
    defaults.DesiredAccess = PRINTER_ALL_ACCESS;
    ASSERT_TRUE(OpenPrinter("Studio", &printer, &defaults));
    std::vector<BYTE> buffer = ReadInfo(printer);
    auto* info = reinterpret_cast<PRINTER_INFO_2*>(buffer.data());
    DEVMODE* dm = info->pDevMode;
    // Only these three fields are marked, so the merge takes width, length and quality from this
    // DEVMODE and everything else, such as orientation, from the printer's own settings.
    dm->dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
    dm->dmPaperWidth = 1000;
    dm->dmPaperLength = 1500;
    dm->dmPrintQuality = 1200;
    // The same DEVMODE is both input and output; 1000 by 1500 tenths of a millimetre becomes a 100
    // by 150 mm custom form, and the paper code becomes DMPAPER_USER.
    ASSERT_EQ(IDOK, DocumentProperties(nullptr, printer, info->pPrinterName, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER));
    EXPECT_STREQ("custom_100x150mm_100x150mm", dm->dmFormName);
    EXPECT_EQ(DMPAPER_USER, dm->dmPaperSize);
    EXPECT_EQ(DMORIENT_PORTRAIT, dm->dmOrientation); // kept from the printer's settings
    ASSERT_TRUE(SetPrinter(printer, 2, buffer.data(), 0));
    ClosePrinter(printer);

    // GetPrinterSettings reads back from the server, so it shows what SetPrinter stored rather
    // than anything this test still holds.
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // The settings keep ten times the DEVMODE numbers: 1000 tenths of a millimetre reads as 10000,
    // and 1500 reads as 15000.
    EXPECT_EQ(10000, s.paper.width);
    EXPECT_EQ(15000, s.paper.length);
    EXPECT_EQ(1200, s.resolution);
    EXPECT_NE(std::string::npos, Server().UserOptions().find("media=custom_100x150mm_100x150mm"));
}

TEST_F(PrinterFunctionsTest, SetPrinterNeedsTheRightToAdminister)
{
    HANDLE printer = nullptr;
    PRINTER_DEFAULTS defaults;
    // Asking only for use rights lets the open and the read succeed, so only the store is refused.
    defaults.DesiredAccess = PRINTER_ACCESS_USE;
    ASSERT_TRUE(OpenPrinter("Studio", &printer, &defaults));
    std::vector<BYTE> buffer = ReadInfo(printer);
    EXPECT_FALSE(SetPrinter(printer, 2, buffer.data(), 0));
    // The refusal reaches GetLastError as the system error number EACCES.
    EXPECT_EQ(static_cast<DWORD>(EACCES), GetLastError());
    ClosePrinter(printer);
}

TEST_F(PrinterFunctionsTest, PaperCodesAndQualityClassesMapOntoThePrinter)
{
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinter("Studio", &printer, nullptr));
    struct Case
    {
        DWORD fields;
        SHORT paper;
        SHORT quality;
        const char* form;
        SHORT resolution;
    };
    // Each case marks a single field: a paper code picks a named form and keeps the 600 default
    // quality, while a quality class or number picks a resolution and keeps the A4 default form.
    const Case cases[] = {
        {DM_PAPERSIZE, DMPAPER_A5, 0, "iso_a5_148x210mm", 600},
        {DM_PAPERSIZE, DMPAPER_LETTER, 0, "na_letter_8.5x11in", 600},
        {DM_PRINTQUALITY, 0, DMRES_DRAFT, "iso_a4_210x297mm", 300},
        {DM_PRINTQUALITY, 0, DMRES_HIGH, "iso_a4_210x297mm", 1200},
        {DM_PRINTQUALITY, 0, 700, "iso_a4_210x297mm", 600}, // the nearest it has
    };
    for (const Case& c : cases) {
        DEVMODE dm;
        dm.dmFields = c.fields;
        dm.dmPaperSize = c.paper;
        dm.dmPrintQuality = c.quality;
        // No device name is given, so the open handle alone decides which printer's settings are
        // merged.
        ASSERT_EQ(IDOK, DocumentProperties(nullptr, printer, nullptr, &dm, &dm, DM_IN_BUFFER | DM_OUT_BUFFER));
        EXPECT_STREQ(c.form, dm.dmFormName) << c.paper << " " << c.quality;
        EXPECT_EQ(c.resolution, dm.dmPrintQuality) << c.paper << " " << c.quality;
    }
    ClosePrinter(printer);
}

TEST(PrinterBroadcastTest, EveryOpenDialogHearsOfAChangedPrinter)
{
    HeadlessUi ui;
    // Two dialogs are open at the same time, so the broadcast has to reach each of them and not
    // only the last one opened.
    ListenerDlg outer, inner;
    auto a = ui.Open(outer);
    auto b = ui.Open(inner);
    char name[] = "Studio";
    DWORD_PTR result = 1;
    // The printer name travels as the LPARAM; each dialog records it once, giving exactly one
    // entry per dialog.
    EXPECT_NE(0, SendMessageTimeout(HWND_BROADCAST, WM_DEVMODECHANGE, 0, reinterpret_cast<LPARAM>(name), SMTO_NORMAL,
                                    1000, &result));
    EXPECT_EQ((std::vector<std::string>{"Studio"}), outer.heard);
    EXPECT_EQ((std::vector<std::string>{"Studio"}), inner.heard);
}

class PrintDialogTest : public PrintServerTest
{
protected:
    HeadlessUi ui;
};

TEST_F(PrintDialogTest, ListsThePrintersStartingFromTheDefaultAndTakesTheChoice)
{
    CPrintDialog dlg(FALSE);
    // The headless UI is told in advance to answer with Raw and landscape, so DoModal returns at
    // once with that choice.
    ui.AnswerPrintDialog("Raw", true);
    ASSERT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(1u, ui.PrintDialogs().size());
    const PrintDialogRequest& shown = ui.PrintDialogs()[0];
    // Both printers are listed with Raw first, while the printer preselected in the request is the
    // default, Studio.
    ASSERT_EQ(2u, shown.printers.size());
    EXPECT_EQ("Raw", shown.printers[0].name);
    EXPECT_EQ("Studio", shown.printers[1].name);
    EXPECT_EQ("Quillmark Studio Printer", shown.printers[1].info);
    EXPECT_TRUE(shown.printers[1].isDefault);
    EXPECT_EQ("Studio", shown.printer);
    EXPECT_FALSE(shown.landscape);

    EXPECT_EQ("Raw", dlg.GetDeviceName().str());
    EXPECT_EQ("CUPS", dlg.GetDriverName().str());
    EXPECT_FALSE(dlg.GetPortName().str().empty());
    // GetDevMode leaves hDevMode locked, which is why it is unlocked before the handle is freed.
    DEVMODE* dm = dlg.GetDevMode();
    ASSERT_NE(nullptr, dm);
    EXPECT_EQ(DMORIENT_LANDSCAPE, dm->dmOrientation);
    GlobalUnlock(dlg.m_pd.hDevMode);
    EXPECT_EQ(nullptr, dlg.m_pd.hDC); // not asked for
    // The dialog's result blocks belong to the caller, which frees both of them.
    GlobalFree(dlg.m_pd.hDevMode);
    GlobalFree(dlg.m_pd.hDevNames);
}

TEST_F(PrintDialogTest, CancelLeavesTheSettingsAlone)
{
    CPrintDialog dlg(FALSE);
    ui.CancelPrintDialog();
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // On cancel no handles are created, so there is nothing to free.
    EXPECT_EQ(nullptr, dlg.m_pd.hDevNames);
    EXPECT_EQ(nullptr, dlg.m_pd.hDevMode);
}

TEST_F(PrintDialogTest, ReturnDefaultShowsNothing)
{
    // With PD_RETURNDEFAULT, DoModal shows nothing and fills both handles for the default printer.
    CPrintDialog dlg(FALSE, PD_RETURNDEFAULT);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(ui.PrintDialogs().empty());
    EXPECT_EQ("Studio", dlg.GetDeviceName().str());
    GlobalFree(dlg.m_pd.hDevMode);
    GlobalFree(dlg.m_pd.hDevNames);
}

TEST_F(PrintDialogTest, ApplicationDefaultsAreTheDefaultPrintersAndAreShared)
{
    CWinApp app("PrintTest");
    PRINTDLG pd;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    // The application lends its own handles instead of copies, so a change made through pd changes
    // the application's settings.
    EXPECT_EQ(app.m_hDevNames, pd.hDevNames);
    EXPECT_EQ(app.m_hDevMode, pd.hDevMode);
    EXPECT_EQ("Studio", DevNamesDevice(pd.hDevNames));
    // A change through the lent blocks is the application's.
    auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    dm->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    app.SelectPrinter(pd.hDevNames, pd.hDevMode);

    // The dialog starts from them and its choice becomes the application's.
    CPrintDialog dlg(FALSE);
    ui.AnswerPrintDialog("Studio", false);
    // DoPrintDialog starts the dialog from the application's blocks, which is why the request
    // shows landscape, and then takes the dialog's answer as its own.
    ASSERT_EQ(IDOK, app.DoPrintDialog(&dlg));
    EXPECT_TRUE(ui.PrintDialogs()[0].landscape);
    // Afterwards the application holds the dialog's DEVMODE handle, so the portrait answer
    // replaces the landscape one.
    EXPECT_EQ(app.m_hDevMode, dlg.m_pd.hDevMode);
    PRINTDLG again;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&again));
    dm = static_cast<DEVMODE*>(GlobalLock(again.hDevMode));
    EXPECT_EQ(DMORIENT_PORTRAIT, dm->dmOrientation);
    GlobalUnlock(again.hDevMode);

    // Another printer chosen in a dialog becomes the application's too.
    CPrintDialog other(FALSE);
    ui.AnswerPrintDialog("Raw", false);
    ASSERT_EQ(IDOK, app.DoPrintDialog(&other));
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&again));
    // Choosing another printer replaces the application's device names as well as its DEVMODE.
    EXPECT_EQ("Raw", DevNamesDevice(again.hDevNames));
}

TEST_F(PrintDialogTest, NoApplicationDefaultsWithoutADefaultPrinter)
{
    // The user's own choice names a printer that has gone.
    std::filesystem::create_directories(Server().HomeFolder() + "/.cups");
    // Both the options file and PRINTER name Gone, a printer the server lacks, so no source leads
    // to a printer that exists.
    std::ofstream(Server().UserOptionsFile()) << "Default Gone\n";
    ::setenv("PRINTER", "Gone", 1);
    CWinApp app("PrintTest");
    PRINTDLG pd;
    // The result is kept so that PRINTER can be removed before the check, leaving it unset for the
    // tests that follow.
    const BOOL found = app.GetPrinterDeviceDefaults(&pd);
    ::unsetenv("PRINTER");
    EXPECT_FALSE(found);
}

TEST(DevNamesTest, HoldsTheThreeNames)
{
    // The last argument marks the names as the default printer's, which shows up as DN_DEFAULTPRN
    // in wDefault.
    HGLOBAL names = CreateDevNames("CUPS", "Studio", "ipp://localhost/printers/Studio", true);
    ASSERT_NE(nullptr, names);
    EXPECT_EQ("CUPS", DevNamesDriver(names));
    EXPECT_EQ("Studio", DevNamesDevice(names));
    EXPECT_EQ("ipp://localhost/printers/Studio", DevNamesPort(names));
    EXPECT_EQ(DN_DEFAULTPRN, static_cast<DEVNAMES*>(GlobalLock(names))->wDefault);
    GlobalUnlock(names);
    GlobalFree(names);
    // A null handle reads as an empty device name instead of failing.
    EXPECT_EQ("", DevNamesDevice(nullptr));
}

} // namespace
