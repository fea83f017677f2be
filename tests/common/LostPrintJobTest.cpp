// Print jobs against a print server that takes the connection and never
// answers, and jobs that the server loses between their start and their end:
// the user is told every time, and nothing waits for long.

#include "common/PrintingFixture.h"
#include "platform/PrintServer.h"
#include "platform/drawing/PrinterSurface.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"

#include <cups/cups.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

const char* const studioPort = "ipp://localhost/printers/Studio";

int JobOf(HDC dc)
{
    const auto* surface = dc ? dynamic_cast<const PrinterSurface*>(dc->surface.get()) : nullptr;
    return surface ? surface->JobId() : 0;
}

// A device context whose printer context stays the print information's.
struct JobContext : CDC
{
    ~JobContext() override { Detach(); }
};

class PrintingTest : public PrintServerTest
{
protected:
    // The context stays the print information's, which deletes it.
    ~PrintingTest() override { dc.Detach(); }

    HeadlessUi ui;
    CWinApp app{"PrintTest"};
    CPrintInfo info;
    CDC dc;
};

class HungServerPrintJobTest : public PrintingTest, public ::testing::WithParamInterface<HungServerKind>
{};

// How the user starts a job: on a named printer, on the one he picks in the
// print dialog, on the application's printer in a given orientation.
struct StartCase
{
    const char* name;
    const char* device;
    const char* port;
    bool setOrientation;
    const char* message;
};

TEST_P(HungServerPrintJobTest, StartingAJobGivesUpWithAMessage)
{
    const StartCase cases[] = {
        {"named printer", "Studio", studioPort, false, "Could not start print job."},
        {"print dialog", "", "", false, "The print server does not answer."},
        {"application's printer", "", "", true, "The print server does not answer."},
    };
    const std::unique_ptr<HungPrintServer> hung = MakeHungPrintServer(GetParam());
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        hung->AskAgain();
        CPrintInfo job;
        JobContext printing;
        ui.ExpectMessage(c.message);
        EXPECT_FALSE(StartPrintJob("CUPS", c.device, c.port, "Price list", job, printing, c.setOrientation, true));
        EXPECT_EQ(nullptr, printing.m_hDC);
    }
    // No print dialog was shown: there was nothing to choose from.
    EXPECT_TRUE(ui.PrintDialogs().empty());
    EXPECT_EQ(3u, ui.Messages().size());
}

TEST_P(HungServerPrintJobTest, EndingAJobGivesUpWithAMessage)
{
    ASSERT_TRUE(StartPrintJob("CUPS", "Studio", studioPort, "Price list", info, dc, false, false));
    PrintText(dc, 120, "Prices from 1 May");
    const std::unique_ptr<HungPrintServer> hung = MakeHungPrintServer(GetParam());
    ui.ExpectMessage("Could not finish print job.");
    EXPECT_NE(nullptr, EndPrintJob(dc));
    EXPECT_EQ(nullptr, dc.m_hDC);
    EXPECT_EQ(1u, ui.Messages().size());
}

INSTANTIATE_TEST_SUITE_P(Servers, HungServerPrintJobTest,
                         ::testing::Values(HungServerKind::Stopped, HungServerKind::Silent), HungServerName);

// The state of a job on the server.
ipp_jstate_t StateOf(int job)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = static_cast<ipp_jstate_t>(0);
    for (int i = 0; i < n; ++i)
        if (jobs[i].id == job)
            state = jobs[i].state;
    cupsFreeJobs(n, jobs);
    return state;
}

// What may happen to a job on the server while its pages are drawn.
struct Loss
{
    const char* name;
    std::function<void(int job)> happen;
    bool lost;
};

TEST_F(PrintingTest, AJobTheServerLosesBeforeItsEndIsReported)
{
    const Loss losses[] = {
        {"cancelled on the server",
         [](int job) { ASSERT_EQ(1, cupsCancelJob("Studio", job)) << cupsLastErrorString(); }, true},
        // Another server in its place, without the jobs of the first.
        {"server replaced",
         [](int) {
             PrintServer::End();
             PrintServer::Get();
         },
         true},
        // The server keeps its jobs over a restart.
        {"server restarted", [](int) { PrintServer::Get().Restart(); }, false},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        CPrintInfo job;
        JobContext printing;
        ASSERT_TRUE(StartPrintJob("CUPS", "Studio", studioPort, "Price list", job, printing, false, false));
        const int id = JobOf(printing.m_hDC);
        ASSERT_GT(id, 0);
        PrintText(printing, 120, "Prices from 1 May");
        loss.happen(id);
        if (loss.lost)
            ui.ExpectMessage("Could not finish print job.");
        const std::size_t shown = ui.Messages().size();
        EndPrintJob(printing);
        EXPECT_EQ(shown + (loss.lost ? 1 : 0), ui.Messages().size());
        if (!loss.lost) {
            EXPECT_EQ(IPP_JSTATE_PENDING, StateOf(id));
            EXPECT_TRUE(std::filesystem::exists(Server().SpooledDocument(id)));
        }
    }
}

// A job whose pages are never ended goes from the server with its context.
TEST_F(PrintingTest, AJobNeverEndedIsCancelledWithItsContext)
{
    ASSERT_TRUE(StartPrintJob("CUPS", "Studio", studioPort, "Price list", info, dc, false, false));
    const int id = JobOf(dc.m_hDC);
    ASSERT_GT(id, 0);
    PrintText(dc, 120, "never ended");
    dc.Detach();
    ::DeleteDC(info.m_pPD->m_pd.hDC);
    info.m_pPD->m_pd.hDC = nullptr;

    EXPECT_EQ(IPP_JSTATE_CANCELED, StateOf(id));
    EXPECT_TRUE(ui.Messages().empty());
}

} // namespace
