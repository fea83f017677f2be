// Starting and ending print jobs on the private print server's printers.

#include "common/PrintingFixture.h"
#include "platform/PrintServer.h"
#include "platform/drawing/PrinterSurface.h"
#include "platform/framework/PrinterDC.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"

#include <cups/cups.h>

namespace {

// The printer a context prints on, or "" when it is no printer's.
std::string PrinterOf(HDC dc)
{
    // Contexts drawn on other surfaces, such as the recording ones, yield "", as does a null
    // context.
    const auto* surface = dc ? dynamic_cast<const PrinterSurface*>(dc->surface.get()) : nullptr;
    return surface ? surface->Printer() : std::string();
}

bool LandscapeOf(HDC dc)
{
    const auto* surface = dc ? dynamic_cast<const PrinterSurface*>(dc->surface.get()) : nullptr;
    // Landscape means the paper is wider than it is long; without a printer surface the answer is
    // false.
    return surface && surface->Paper().width > surface->Paper().length;
}

struct QueuedJob
{
    int id = 0;
    std::string title;
};

// The jobs waiting on a printer.
std::vector<QueuedJob> Jobs(const char* printer)
{
    cups_job_t* jobs = nullptr;
    // A myself flag of 0 lists the active jobs of all users, not just this process's.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ACTIVE);
    std::vector<QueuedJob> out;
    for (int i = 0; i < n; ++i)
        out.push_back(QueuedJob{jobs[i].id, jobs[i].title ? jobs[i].title : ""});
    cupsFreeJobs(n, jobs);
    return out;
}

// A surface that refuses to start a document, or to end a page.
class RefusingSurface : public RecordingSurface
{
public:
    // With refuseStart the document never starts; without it the document starts but every page
    // end fails after being recorded.
    explicit RefusingSurface(bool refuseStart) : RecordingSurface(PrinterCaps(200, 287)), refuseStart_(refuseStart) {}
    int StartDoc(const std::string& name, const std::string& output) override
    {
        return refuseStart_ ? -1 : RecordingSurface::StartDoc(name, output);
    }
    int EndPage() override
    {
        RecordingSurface::EndPage();
        // A refused start leaves page ends succeeding, so each instance fails in only one place.
        return refuseStart_ ? 1 : -1;
    }

private:
    bool refuseStart_;
};

// A plain captioned window to stand as the application's main window in one test.
const DialogTemplate mainTemplate{902, "Main", {0, 0, 100, 50}, WS_CAPTION, "MS Sans Serif", 8, {}};

class PrintJobTest : public PrintServerTest
{
protected:
    // The context stays the print information's, which deletes it.
    ~PrintJobTest() override { dc.Detach(); }

    // The title becomes the print job's name, which the submission test reads back from the queue.
    bool Start(const char* driver, const char* device, const char* port, bool setOrientation = false,
               bool landscape = false)
    {
        return StartPrintJob(CString(driver), CString(device), CString(port), CString("Price list"), info, dc,
                             setOrientation, landscape);
    }
    // The IPP address of the server's Raw queue, given as the port of a named printer.
    static constexpr const char* port = "ipp://localhost/printers/Raw";

    HeadlessUi ui;
    // An application gives StartPrintJob its stored printer settings; the fixture without one
    // shows the difference.
    CWinApp app{"PrintTest"};
    CPrintInfo info;
    CDC dc;
};

TEST_F(PrintJobTest, NamedPrinterIsUsedWithoutAsking)
{
    ASSERT_TRUE(Start("CUPS", "Raw", port));
    EXPECT_TRUE(ui.PrintDialogs().empty());
    EXPECT_EQ("Raw", PrinterOf(dc.m_hDC));
    // The context is the print dialog's, which is why the destructor detaches it.
    EXPECT_EQ(info.m_pPD->m_pd.hDC, dc.m_hDC);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PrintJobTest, TheUserChoosesWhenTheJobIsDirectOrANameIsMissing)
{
    struct Case
    {
        bool direct;
        const char* device;
        const char* port;
    };
    // A direct job, a missing device and a missing port: each must open the dialog.
    const Case cases[] = {{true, "Raw", port}, {false, "", port}, {false, "Raw", ""}};
    for (const Case& c : cases) {
        CPrintInfo job;
        job.m_bDirect = c.direct;
        CDC printing;
        // The answer chooses Studio; the test expects the resulting context to be landscape.
        ui.AnswerPrintDialog("Studio", true);
        ASSERT_TRUE(StartPrintJob("CUPS", c.device, c.port, "Price list", job, printing, false, false));
        EXPECT_EQ("Studio", PrinterOf(printing.m_hDC));
        EXPECT_TRUE(LandscapeOf(printing.m_hDC));
        // The context belongs to job, which deletes it.
        printing.Detach();
    }
    EXPECT_EQ(3u, ui.PrintDialogs().size());
    // The choice is the application's from now on.
    EXPECT_EQ("Studio", DevNamesDevice(app.m_hDevNames));
}

TEST_F(PrintJobTest, AGivenOrientationTakesTheApplicationsPrinterWithoutAsking)
{
    // No names but an orientation: the application's printer is used and only its orientation is
    // changed.
    ASSERT_TRUE(Start("", "", "", true, true));
    EXPECT_TRUE(ui.PrintDialogs().empty());
    EXPECT_EQ("Studio", PrinterOf(dc.m_hDC));
    EXPECT_TRUE(LandscapeOf(dc.m_hDC));
    // The application's settings now print in landscape.
    EXPECT_EQ(DMORIENT_LANDSCAPE, static_cast<const DEVMODE*>(GlobalLock(app.m_hDevMode))->dmOrientation);
    // Every GlobalLock is paired with an unlock so the handle stays movable for later use.
    GlobalUnlock(app.m_hDevMode);
}

TEST_F(PrintJobTest, NamedPrinterTakesTheGivenOrientationOnlyWhenOneIsGiven)
{
    ASSERT_TRUE(Start("CUPS", "Raw", port, true, true));
    EXPECT_EQ("Raw", PrinterOf(dc.m_hDC));
    EXPECT_TRUE(LandscapeOf(dc.m_hDC));

    // Without: the printer's own settings, although the application's are landscape.
    CPrintInfo job;
    CDC portrait;
    // Landscape is asked for here, but with setOrientation false it must be ignored.
    ASSERT_TRUE(StartPrintJob("CUPS", "Raw", port, "Price list", job, portrait, false, true));
    EXPECT_FALSE(LandscapeOf(portrait.m_hDC));
    portrait.Detach();
}

TEST_F(PrintJobTest, ACancelledDialogEndsQuietly)
{
    ui.CancelPrintDialog();
    EXPECT_FALSE(Start("", "", ""));
    // A cancelled dialog leaves no context attached and shows no message.
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PrintJobTest, APrinterThatCannotBeReachedSaysSo)
{
    ui.ExpectMessage("Could not start print job.");
    // An unknown queue cannot be reached, so the job fails with an OK-only message.
    EXPECT_FALSE(Start("CUPS", "Nowhere", port));
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_EQ(MB_OK, ui.Messages().at(0).Buttons());
}

TEST_F(PrintJobTest, AContextAlreadyInTheDialogIsUsed)
{
    // A context already in the dialog is taken as it stands, without a dialog or a new context.
    info.m_pPD->m_pd.hDC = CreateDC("CUPS", "Raw", port, nullptr);
    ASSERT_NE(nullptr, info.m_pPD->m_pd.hDC);
    ASSERT_TRUE(Start("", "", ""));
    EXPECT_TRUE(ui.PrintDialogs().empty());
    EXPECT_EQ("Raw", PrinterOf(dc.m_hDC));
}

TEST_F(PrintJobTest, ADocumentThatCannotStartGivesTheContextBackAndSaysSo)
{
    CDialog main(mainTemplate);
    auto session = ui.Open(main);
    app.m_pMainWnd = &main;
    // Disabled beforehand; the test then expects a failed start to enable the window again.
    main.EnableWindow(FALSE);
    info.m_pPD->m_pd.hDC = CreateSurfaceDC(std::make_shared<RefusingSurface>(true));
    ui.ExpectMessage("Could not start print job.");
    EXPECT_FALSE(Start("", "", ""));
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_TRUE(main.IsWindowEnabled());
    // Cleared so the application holds no pointer to the dialog once it is destroyed.
    app.m_pMainWnd = nullptr;
}

TEST_F(PrintJobTest, EndingTheJobSubmitsItAsOneJobNamedAfterTheDocument)
{
    const std::size_t before = Jobs("Raw").size();
    ASSERT_TRUE(Start("CUPS", "Raw", port));
    PrintText(dc, 120, "Prices from 1 May");
    const HDC handle = dc.m_hDC;
    // Ending the job detaches the context from dc and returns its handle.
    EXPECT_EQ(handle, EndPrintJob(dc));
    EXPECT_EQ(nullptr, dc.m_hDC);
    const std::vector<QueuedJob> jobs = Jobs("Raw");
    ASSERT_EQ(before + 1, jobs.size());
    // The title given to StartPrintJob names the queued job.
    EXPECT_EQ("Price list", jobs.back().title);
}

TEST_F(PrintJobTest, AJobWhosePageCannotEndIsAborted)
{
    auto surface = std::make_shared<RefusingSurface>(false);
    info.m_pPD->m_pd.hDC = CreateSurfaceDC(surface);
    ASSERT_TRUE(Start("", "", ""));
    PrintText(dc, 120, "text");
    // Nothing was printed, and the user is told.
    ui.ExpectMessage("Could not finish print job.");
    EndPrintJob(dc);
    std::vector<RecordedOperation::Kind> ends;
    for (const RecordedOperation& op : surface->Operations())
        if (op.kind == RecordedOperation::EndDoc || op.kind == RecordedOperation::AbortDoc)
            ends.push_back(op.kind);
    // A failed page end must abort the document, never also end it.
    EXPECT_EQ((std::vector<RecordedOperation::Kind>{RecordedOperation::AbortDoc}), ends);
}

TEST_F(PrintJobTest, AnAbortedDocumentSubmitsNothing)
{
    const std::size_t before = Jobs("Raw").size();
    ASSERT_TRUE(Start("CUPS", "Raw", port));
    PrintText(dc, 120, "never printed");
    // A positive result means the abort succeeded; no job must then reach the queue.
    EXPECT_GT(dc.AbortDoc(), 0);
    // Detached because info deletes the context.
    dc.Detach();
    EXPECT_EQ(before, Jobs("Raw").size());
}

class PrintJobWithoutAppTest : public PrintServerTest
{
protected:
    HeadlessUi ui;
};

TEST_F(PrintJobWithoutAppTest, TheDialogIsAskedEvenForAGivenOrientation)
{
    // No application object exists in this fixture, so nothing stored can be used.
    ASSERT_EQ(nullptr, AfxGetApp());
    CPrintInfo info;
    CDC dc;
    ui.AnswerPrintDialog("Raw", false);
    ASSERT_TRUE(StartPrintJob("", "", "", "Price list", info, dc, true, true));
    EXPECT_EQ("Raw", PrinterOf(dc.m_hDC));
    dc.Detach();
    // The dialog's answer put these handles in info, and the test frees them.
    GlobalFree(info.m_pPD->m_pd.hDevMode);
    GlobalFree(info.m_pPD->m_pd.hDevNames);
}

} // namespace
