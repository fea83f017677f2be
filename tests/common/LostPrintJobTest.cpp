// Print jobs against a print server that takes the connection and never
// answers, and jobs that the server loses between their start and their end:
// the user is told every time, and nothing waits for long.

#include "common/PrintingFixture.h"
#include "platform/PrintServer.h"
#include "platform/drawing/PrinterSurface.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"

#include "platform/TempFolder.h"

#include <cups/cups.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    std::unique_ptr<PrinterRemoved> removed;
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
        // It then closes the connection at the job's document without an
        // answer.
        {"printer removed on the server", [&](int) { removed = std::make_unique<PrinterRemoved>("Studio"); }, true},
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
        } else {
            // Nothing of it is left waiting on the server.
            const ipp_jstate_t state = StateOf(id);
            EXPECT_TRUE(state == 0 || state == IPP_JSTATE_CANCELED) << state;
        }
        removed.reset();
    }
}

// The temporary folder, where the pages are written before they go to the
// printer, on a small file system of the test's own that is full: a tmpfs
// mounted for the test (which needs root), TMPDIR pointing at it.
class FullTemporaryFolder
{
public:
    explicit FullTemporaryFolder(const std::string& folder) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") != 0) {
            reason_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        std::ofstream filler(folder_ + "/filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
        const char* former = std::getenv("TMPDIR");
        hadFormer_ = former != nullptr;
        former_ = former ? former : "";
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~FullTemporaryFolder()
    {
        if (!mounted_)
            return;
        if (hadFormer_)
            ::setenv("TMPDIR", former_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
    FullTemporaryFolder(const FullTemporaryFolder&) = delete;
    FullTemporaryFolder& operator=(const FullTemporaryFolder&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
    bool hadFormer_ = false;
    std::string former_;
};

// Pages that cannot be written, at a page's end (pages enough to fill the
// writer's buffer) or only at the document's end (one short page): the user
// is told once, and the job goes from the server.
TEST_F(PrintingTest, PagesThatCannotBeWrittenAreReportedAndTheJobCancelled)
{
    std::string manyPages;
    for (int line = 1; line <= 400; ++line)
        manyPages += "Line " + std::to_string(line) + " of the price list, with some words to fill it\n";
    const std::pair<const char*, std::string> texts[] = {{"many pages", manyPages}, {"one line", "Prices"}};
    TempFolder temp;
    FullTemporaryFolder full(temp / "tmp");
    if (!full.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (" << full.Reason()
                     << "), so no temporary folder can be made full";
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        CPrintInfo job;
        JobContext printing;
        ASSERT_TRUE(StartPrintJob("CUPS", "Studio", studioPort, "Price list", job, printing, false, false));
        const int id = JobOf(printing.m_hDC);
        ASSERT_GT(id, 0);
        PrintText(printing, 120, text);
        const std::size_t shown = ui.Messages().size();
        ui.ExpectMessage("Could not finish print job.");
        EndPrintJob(printing);
        EXPECT_EQ(shown + 1, ui.Messages().size());
        EXPECT_EQ(IPP_JSTATE_CANCELED, StateOf(id));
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
