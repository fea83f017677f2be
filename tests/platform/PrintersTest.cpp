// The printers of the private print server, as the printing layer sees them.

#include "platform/PrintServer.h"
#include "platform/system/Printers.h"

#include <fstream>
#include <functional>
#include <memory>

namespace {

using PrintersTest = PrintServerTest;

// Every question about a printer of that name answers that there is none.
void ExpectNoPrinterCalled(const std::string& name)
{
    // Only FindPrinter's message is compared word for word; the capability, settings and save
    // calls only have to fail for the same unknown name.
    PrinterDescription p;
    EXPECT_FALSE(FindPrinter(name, p));
    EXPECT_EQ("There is no printer called " + name + ".", LastPrinterError());
    PrinterCapabilities c;
    EXPECT_FALSE(GetPrinterCapabilities(name, c));
    PrinterSettings s;
    EXPECT_FALSE(GetPrinterSettings(name, s));
    EXPECT_FALSE(SavePrinterSettings(name, s));
}

// The server is set up with exactly two printers, listed as Raw then Studio; Studio is the
// server's default and the only one whose location and make and model are checked.
TEST_F(PrintersTest, ListsBothPrintersWithTheirDescriptions)
{
    const std::vector<PrinterDescription> printers = ListPrinters();
    ASSERT_EQ(2u, printers.size());
    EXPECT_EQ("Raw", printers[0].name);
    EXPECT_EQ("Raw queue", printers[0].info);
    EXPECT_FALSE(printers[0].isDefault);
    EXPECT_EQ("Studio", printers[1].name);
    EXPECT_EQ("Quillmark Studio Printer", printers[1].info);
    EXPECT_EQ("Test bench", printers[1].location);
    EXPECT_EQ("Quillmark Studio Printer", printers[1].makeAndModel);
    EXPECT_TRUE(printers[1].isDefault);
}

TEST_F(PrintersTest, DefaultIsTheServersUntilTheUserChoosesAnother)
{
    EXPECT_EQ("Studio", DefaultPrinterName());
    // std::ofstream creates no folders, so the user's options folder must exist before the options
    // file can be written in it.
    std::filesystem::create_directories(Server().HomeFolder() + "/.cups");
    // A Default line in the user's own options file takes precedence over the server's default, as
    // the next check shows.
    std::ofstream(Server().UserOptionsFile()) << "Default Raw\n";
    EXPECT_EQ("Raw", DefaultPrinterName());
}

TEST_F(PrintersTest, FindsANamedPrinterAndNoUnknownOne)
{
    PrinterDescription p;
    ASSERT_TRUE(FindPrinter("Raw", p));
    EXPECT_EQ("Raw queue", p.info);
    ExpectNoPrinterCalled("Nowhere");
}

TEST_F(PrintersTest, StudioOffersItsPapersCustomSizesAndResolutions)
{
    PrinterCapabilities c;
    ASSERT_TRUE(GetPrinterCapabilities("Studio", c));
    // Only A4 is looked at by name; the a4 flag records that it was among the three, because the
    // loop alone would pass when no paper matched.
    ASSERT_EQ(3u, c.papers.size());
    // The printer describes its sizes in points: 595 x 842 is 209.90 x 297.04 mm.
    bool a4 = false;
    for (const PaperSize& p : c.papers) {
        if (p.name != "iso_a4_210x297mm")
            continue;
        a4 = true;
        // Sizes are in hundredths of a millimetre: 595 / 72 × 25.4 = 209.90 mm is stored as 20990.
        EXPECT_EQ(20990, p.width);
        EXPECT_EQ(29704, p.length);
        EXPECT_EQ(423, p.left);
        EXPECT_EQ(423, p.right);
        EXPECT_EQ(423, p.top);
        EXPECT_EQ(423, p.bottom);
        // The printable width takes both side margins off: 20990 − 423 − 423 = 20144.
        EXPECT_EQ(20990 - 846, p.PrintableWidth());
    }
    EXPECT_TRUE(a4);
    EXPECT_TRUE(c.customPaper);
    // Custom sizes may run from 25.40 mm square up to 297.04 by 420.16 mm, in the same hundredths
    // of a millimetre.
    EXPECT_EQ(2540, c.customMinWidth);
    EXPECT_EQ(2540, c.customMinLength);
    EXPECT_EQ(29704, c.customMaxWidth);
    EXPECT_EQ(42016, c.customMaxLength);
    EXPECT_EQ((std::vector<int>{300, 600, 1200}), c.resolutions);
    // With three resolutions HasQualityChoice is true; for the Raw queue below, which offers none,
    // it is false.
    EXPECT_TRUE(c.HasQualityChoice());
}

TEST_F(PrintersTest, RawQueueOffersNoPaperAndNoQualityChoice)
{
    PrinterCapabilities c;
    ASSERT_TRUE(GetPrinterCapabilities("Raw", c));
    EXPECT_TRUE(c.papers.empty());
    EXPECT_FALSE(c.customPaper);
    EXPECT_FALSE(c.HasQualityChoice());
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Raw", s));
    // A queue with no papers still yields settings, with an empty paper name rather than a
    // failure.
    EXPECT_EQ("", s.paper.name);
    EXPECT_FALSE(s.landscape);
}

TEST_F(PrintersTest, SettingsStartAsThePrintersOwnDefaults)
{
    PrinterSettings s;
    // With nothing saved, the settings are Studio's own defaults: A4, portrait, 600 dpi.
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    EXPECT_EQ("iso_a4_210x297mm", s.paper.name);
    EXPECT_EQ(20990, s.paper.width);
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(600, s.resolution);
}

TEST_F(PrintersTest, SavedSettingsBecomeTheUsersDefaultsInHisOwnOptionsFile)
{
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // FindPaperSize fills the whole PaperSize, sizes and margins, from the paper's name, so
    // callers need not know the numbers.
    ASSERT_TRUE(FindPaperSize("Studio", "iso_a5_148x210mm", s.paper));
    s.landscape = true;
    s.resolution = 1200;
    ASSERT_TRUE(SavePrinterSettings("Studio", s)) << LastPrinterError();
    // The saved choices are checked as option text; orientation-requested 4 is the IPP value for
    // landscape.
    const std::string options = Server().UserOptions();
    EXPECT_NE(std::string::npos, options.find("media=iso_a5_148x210mm")) << options;
    EXPECT_NE(std::string::npos, options.find("orientation-requested=4")) << options;
    EXPECT_NE(std::string::npos, options.find("printer-resolution=1200dpi")) << options;

    PrinterSettings back;
    ASSERT_TRUE(GetPrinterSettings("Studio", back));
    EXPECT_EQ("iso_a5_148x210mm", back.paper.name);
    // The A5 width reads back as 14817, that is 148.17 mm.
    EXPECT_EQ(14817, back.paper.width);
    EXPECT_TRUE(back.landscape);
    EXPECT_EQ(1200, back.resolution);

    // Back to the printer's own values: nothing of ours is stored any more.
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // s is reloaded first, then every changed field is set back to the defaults checked in the
    // test above, so the save matches the printer's own values.
    ASSERT_TRUE(FindPaperSize("Studio", "iso_a4_210x297mm", s.paper));
    s.landscape = false;
    s.resolution = 600;
    ASSERT_TRUE(SavePrinterSettings("Studio", s));
    EXPECT_EQ(std::string::npos, Server().UserOptions().find("Studio media=")) << Server().UserOptions();
    EXPECT_EQ(std::string::npos, Server().UserOptions().find("orientation")) << Server().UserOptions();
}

TEST_F(PrintersTest, CustomPaperKeepsItsSizeAndTakesTheUsualMargins)
{
    PaperSize p;
    // CustomPaperName takes hundredths of a millimetre: 10000 by 15000 gives 100 by 150 mm, hence
    // the name custom_100x150mm_100x150mm.
    ASSERT_TRUE(FindPaperSize("Studio", CustomPaperName(10000, 15000), p));
    EXPECT_EQ("custom_100x150mm_100x150mm", p.name);
    EXPECT_EQ(10000, p.width);
    EXPECT_EQ(15000, p.length);
    // A custom size gets the same 423 margins as Studio's listed papers.
    EXPECT_EQ(423, p.left);
    EXPECT_EQ(423, p.top);
    EXPECT_FALSE(FindPaperSize("Studio", "no-such-paper", p));

    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // A custom size must survive a save and a reload with its width and length intact.
    s.paper = p;
    ASSERT_TRUE(SavePrinterSettings("Studio", s));
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    EXPECT_EQ(10000, s.paper.width);
    EXPECT_EQ(15000, s.paper.length);
}

TEST_F(PrintersTest, AJobIsSpooledWithItsDocumentAndTitle)
{
    const std::string file = Server().Folder() + "/client/job.pdf";
    const std::string content = "%PDF-1.4\n% not much of a document\n%%EOF\n";
    std::ofstream(file, std::ios::binary) << content;
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // The title carries one non-ASCII byte; the job list below must show it as the three-byte
    // UTF-8 sequence.
    const int job = CreatePrintJob("Studio", "Price list \x80", s);
    // Job ids are positive; 0 stands for failure, as the unknown printer at the end shows.
    ASSERT_GT(job, 0) << LastPrinterError();
    ASSERT_TRUE(SendPrintDocument("Studio", job, file, "application/pdf")) << LastPrinterError();

    // The server's spooled copy must match the document byte for byte.
    std::ifstream spooled(Server().SpooledDocument(job), std::ios::binary);
    ASSERT_TRUE(spooled) << Server().SpooledDocument(job);
    EXPECT_EQ(content, std::string(std::istreambuf_iterator<char>(spooled), {}));

    cups_job_t* jobs = nullptr;
    // cupsGetJobs2 allocates the array of jobs and returns its length, which cupsFreeJobs then
    // releases; only active jobs of Studio are asked for.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Studio", 0, CUPS_WHICHJOBS_ACTIVE);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        if (jobs[i].id != job)
            continue;
        found = true;
        EXPECT_STREQ("Price list \xE2\x82\xAC", jobs[i].title); // the euro sign, in UTF-8
        EXPECT_STREQ("application/pdf", jobs[i].format);
        EXPECT_STREQ("tester", jobs[i].user);
    }
    cupsFreeJobs(n, jobs);
    EXPECT_TRUE(found);

    // An unknown printer yields job 0 and leaves a reason in LastPrinterError.
    EXPECT_EQ(0, CreatePrintJob("Nowhere", "x", s));
    EXPECT_FALSE(LastPrinterError().empty());
}

// A job whose printer went while its document was being made: the server
// closes the connection at the document without an answer. The document is
// not taken, and the reason is told.
TEST_F(PrintersTest, ADocumentTheServerDoesNotAnswerForIsNotTaken)
{
    const std::string file = Server().Folder() + "/client/job.pdf";
    std::ofstream(file, std::ios::binary) << "%PDF-1.4\n% not much of a document\n%%EOF\n";
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    const int job = CreatePrintJob("Studio", "Price list", s);
    ASSERT_GT(job, 0) << LastPrinterError();
    const PrinterRemoved removed("Studio");
    // The connection is closed rather than left hanging, so PrintServerDidNotAnswer stays false;
    // the hung-server test below expects it true.
    EXPECT_FALSE(SendPrintDocument("Studio", job, file, "application/pdf"));
    EXPECT_EQ("The print server closed the connection without an answer.", LastPrinterError());
    EXPECT_FALSE(PrintServerDidNotAnswer());
}

// A machine without the printing system's library answers as one without
// printers, although a server with two is running; with the library back,
// both are there again.
TEST_F(PrintersTest, WithoutThePrintingSystemsLibraryThereAreNoPrinters)
{
    const std::string file = Server().Folder() + "/client/job.pdf";
    std::ofstream(file, std::ios::binary) << "%PDF-1.4\n%%EOF\n";
    // Every job is counted, finished ones included, so one created and completed while the library
    // was missing would still raise the count.
    auto jobCount = [] {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Studio", 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, jobs);
        return n;
    };
    const int jobsBefore = jobCount();
    // The printing system is loaded from the named library instead of the usual one; each call
    // below must then behave as on a machine without printers.
    UsePrintingSystemLibrary("libquillmark-no-printing-system.so.2");

    EXPECT_TRUE(ListPrinters().empty());
    EXPECT_FALSE(LastPrinterError().empty());
    EXPECT_EQ("", DefaultPrinterName());
    ExpectNoPrinterCalled("Studio");
    PrinterSettings s;
    PaperSize paper;
    EXPECT_FALSE(FindPaperSize("Studio", CustomPaperName(10000, 15000), paper));
    EXPECT_FALSE(FindPaperSize("Studio", "iso_a4_210x297mm", paper));
    EXPECT_EQ(0, CreatePrintJob("Studio", "x", s));
    EXPECT_FALSE(LastPrinterError().empty());
    // Job 1 is an arbitrary id: with the library missing nothing may be sent for it or cancelled.
    EXPECT_FALSE(SendPrintDocument("Studio", 1, file, "application/pdf"));
    EXPECT_FALSE(CancelPrintJob("Studio", 1));

    // An empty name returns to the usual library, after which both printers and the server's
    // default come back.
    UsePrintingSystemLibrary("");
    EXPECT_EQ(2u, ListPrinters().size());
    EXPECT_EQ("Studio", DefaultPrinterName());
    EXPECT_EQ("custom_100x150mm_100x150mm", CustomPaperName(10000, 15000));
    // Nothing reached the server while the library was missing.
    EXPECT_EQ(jobsBefore, jobCount());
}

// A print server that takes the connection and never answers: every call
// gives up, says so, and changes nothing.
class HungServerPrintersTest : public PrintServerTest, public ::testing::WithParamInterface<HungServerKind>
{};

// Every call in the table meets the hung server and must fail with the same error, leaving the
// user's options file as it was.
TEST_P(HungServerPrintersTest, EveryCallGivesUpAndSaysTheServerDoesNotAnswer)
{
    // A job made while the server answered, whose document is then too
    // large for the system to take in without the server reading it.
    PrinterSettings s;
    ASSERT_TRUE(GetPrinterSettings("Studio", s));
    // Landscape differs from Studio's default, so a SavePrinterSettings that got through would
    // write the options file and the final comparison would catch it.
    s.landscape = true;
    const int job = CreatePrintJob("Studio", "Large", s);
    ASSERT_GT(job, 0) << LastPrinterError();
    const std::string file = Server().Folder() + "/client/large.pdf";
    {
        std::ofstream out(file, std::ios::binary);
        // One block of 1 << 20 bytes written sixteen times makes a 16 MiB document.
        const std::string block(1 << 20, '%');
        for (int i = 0; i < 16; ++i)
            out << block;
    }
    // The options text is taken before the server hangs, to compare with at the end.
    const std::string options = Server().UserOptions();

    // The hung server lasts as long as this pointer, that is until the end of the test.
    const std::unique_ptr<HungPrintServer> hung = MakeHungPrintServer(GetParam());
    struct Call
    {
        const char* name;
        std::function<bool()> fails;
    };
    PrinterDescription p;
    PrinterSettings settings;
    // Each entry returns true when its call failed, so one loop checks all seven the same way.
    const Call calls[] = {
        {"ListPrinters", [] { return ListPrinters().empty(); }},
        {"FindPrinter", [&] { return !FindPrinter("Studio", p); }},
        {"GetPrinterSettings", [&] { return !GetPrinterSettings("Studio", settings); }},
        {"SavePrinterSettings", [&] { return !SavePrinterSettings("Studio", s); }},
        {"CreatePrintJob", [&] { return CreatePrintJob("Studio", "Another", s) == 0; }},
        {"SendPrintDocument", [&] { return !SendPrintDocument("Studio", job, file, "application/pdf"); }},
        {"CancelPrintJob", [&] { return !CancelPrintJob("Studio", job); }},
    };
    for (const Call& call : calls) {
        // SCOPED_TRACE puts the call's name into any failure reported inside this pass.
        SCOPED_TRACE(call.name);
        hung->AskAgain();
        EXPECT_TRUE(call.fails());
        EXPECT_TRUE(PrintServerDidNotAnswer());
        EXPECT_EQ("The print server does not answer.", LastPrinterError());
    }
    // The user's defaults were not written without the server's answer.
    EXPECT_EQ(options, Server().UserOptions());
}

// The test runs once for each kind of hung server, with names given by HungServerName.
INSTANTIATE_TEST_SUITE_P(Servers, HungServerPrintersTest,
                         ::testing::Values(HungServerKind::Stopped, HungServerKind::Silent), HungServerName);

} // namespace

namespace {

// The printing system out of reach: nothing to list, nothing hangs.
TEST(NoPrintServerTest, WithoutAServerThereAreNoPrintersAndNoDefault)
{
    const char* former = std::getenv("CUPS_SERVER");
    // The value is copied because the pointer from getenv may no longer hold after the setenv
    // below.
    const std::string saved = former ? former : "";
    ::setenv("CUPS_SERVER", "/nonexistent/quillmark/cups.sock", 1);
    // cupsSetServer(nullptr) makes the CUPS library fall back to its default server, which it
    // takes from CUPS_SERVER, so the setting above takes effect.
    cupsSetServer(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Only non-fatal EXPECT checks are used, so the environment is restored at the end even when
    // one fails.
    EXPECT_TRUE(ListPrinters().empty());
    EXPECT_EQ("", DefaultPrinterName());
    PrinterDescription p;
    EXPECT_FALSE(FindPrinter("Studio", p));
    PrinterSettings s;
    EXPECT_EQ(0, CreatePrintJob("Studio", "x", s));
    EXPECT_FALSE(LastPrinterError().empty());
    // Ten seconds bounds the whole sequence, so an unreachable server must make each call give up
    // rather than wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    if (former)
        ::setenv("CUPS_SERVER", saved.c_str(), 1);
    else
        ::unsetenv("CUPS_SERVER");
    // The CUPS library is reset again so later tests use the restored server setting.
    cupsSetServer(nullptr);
}

} // namespace
