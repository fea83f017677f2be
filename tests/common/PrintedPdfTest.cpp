// A job printed on the private print server, read back from its spool
// folder with poppler's tools: the pages, the footers and the face.

#include "common/PrintingFixture.h"
#include "platform/PrintServer.h"
#include "platform/drawing/PrinterSurface.h"
#include "platform/framework/WinApp.h"
#include "platform/headless/HeadlessUi.h"

#include <cups/cups.h>

#include <cstdio>
#include <fstream>
#include <cstring>

namespace {

// What a command writes on its standard output; the test fails when it
// cannot run or fails.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(0, status) << command << ":\n" << out;
    return out;
}

struct Word
{
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// The words of one page, as pdftotext -bbox places them (points from the
// page's top left corner).
std::vector<Word> WordsOfPage(const std::string& pdf, int page, const std::string& folder)
{
    const std::string html = folder + "/words.html";
    Output("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' '" + html +
           "'");
    std::ifstream in(html);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // <word xMin="..." yMin="..." xMax="..." yMax="...">text</word>
    std::vector<Word> words;
    for (std::size_t at = text.find("<word "); at != std::string::npos; at = text.find("<word ", at + 1)) {
        Word w{};
        int textStart = 0;
        if (std::sscanf(text.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n", &w.xMin,
                        &w.yMin, &w.xMax, &w.yMax, &textStart) != 4 ||
            textStart == 0)
            continue;
        const std::size_t begin = at + static_cast<std::size_t>(textStart);
        const std::size_t end = text.find("</word>", begin);
        if (end == std::string::npos)
            break;
        w.text = text.substr(begin, end - begin);
        words.push_back(w);
    }
    return words;
}

// The page size pdfinfo reports, in points.
std::pair<double, double> PageSize(const std::string& info)
{
    const std::size_t at = info.find("Page size:");
    double width = 0, length = 0;
    if (at == std::string::npos || std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &length) != 2)
        return {0, 0};
    return {width, length};
}

class PrintedPdfTest : public PrintServerTest
{
protected:
    ~PrintedPdfTest() override { dc.Detach(); }

    HeadlessUi ui;
    CWinApp app{"PrintTest"};
    CPrintInfo info;
    CDC dc;
};

TEST_F(PrintedPdfTest, AThreePageTextReachesTheQueueAsAPdfWithItsFootersAndFace)
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
        ASSERT_EQ(0, std::system((std::string("command -v ") + tool + " >/dev/null").c_str()))
            << tool << " is missing (poppler-utils; tools/deps.sh installs it)";

    ASSERT_TRUE(
        StartPrintJob("CUPS", "Studio", "ipp://localhost/printers/Studio", "Price list \x80", info, dc, false, false));
    std::string text;
    for (int i = 1; i <= 350; ++i)
        text += "Line " + std::to_string(i) + "\n";
    PrintText(dc, 120, text);
    const HDC handle = EndPrintJob(dc);
    const auto* surface = dynamic_cast<const PrinterSurface*>(handle->surface.get());
    ASSERT_NE(nullptr, surface);
    const int job = surface->JobId();
    ASSERT_GT(job, 0);

    // One job, named after the document.
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Studio", 0, CUPS_WHICHJOBS_ACTIVE);
    int named = 0;
    for (int i = 0; i < n; ++i) {
        if (jobs[i].id != job)
            continue;
        EXPECT_STREQ("Price list \xE2\x82\xAC", jobs[i].title);
        EXPECT_STREQ("application/pdf", jobs[i].format);
        ++named;
    }
    cupsFreeJobs(n, jobs);
    EXPECT_EQ(1, named);

    const std::string pdf = Server().SpooledDocument(job);
    const std::string infoText = Output("pdfinfo '" + pdf + "'");
    EXPECT_NE(std::string::npos, infoText.find("Pages:           3")) << infoText;
    // The printer's A4: 595 x 842 points.
    EXPECT_NEAR(595, PageSize(infoText).first, 0.5) << infoText;
    EXPECT_NEAR(842, PageSize(infoText).second, 0.5) << infoText;

    // "Page 2" centred on the printable width near the foot of page 2.
    const std::vector<Word> words = WordsOfPage(pdf, 2, Server().Folder());
    const Word* page = nullptr;
    const Word* number = nullptr;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text == "Page" && words[i + 1].text == "2") {
            page = &words[i];
            number = &words[i + 1];
        }
    }
    ASSERT_TRUE(page && number) << "no \"Page 2\" on page 2";
    // The printable area starts 12 points in; W = 1910 (0.1 mm), so the
    // centre is 12 pt + (955 + 50) x 0.1 mm = 296.9 pt.
    const double centre = (page->xMin + number->xMax) / 2;
    EXPECT_NEAR(12 + 100.5 / 25.4 * 72, centre, 3.0);
    // At B + h = -2872 (0.1 mm) below the printable top: 12 pt + 814.1 pt.
    EXPECT_NEAR(12 + 287.2 / 25.4 * 72, page->yMin, 4.0);
    EXPECT_LT(page->yMax, 842);
    // Page 2 begins with the line after the first page's last one.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ("Line", words[0].text);

    const std::string fonts = Output("pdffonts '" + pdf + "'");
    EXPECT_NE(std::string::npos, fonts.find("LiberationSans")) << fonts;
}

TEST_F(PrintedPdfTest, ALandscapeJobIsPrintedOnTheTurnedPaper)
{
    ASSERT_TRUE(StartPrintJob("", "", "", "Wide", info, dc, true, true));
    PrintText(dc, 120, "Across the long side");
    const HDC handle = EndPrintJob(dc);
    const int job = dynamic_cast<const PrinterSurface*>(handle->surface.get())->JobId();
    ASSERT_GT(job, 0);
    const std::string infoText = Output("pdfinfo '" + Server().SpooledDocument(job) + "'");
    EXPECT_NEAR(842, PageSize(infoText).first, 0.5) << infoText;
    EXPECT_NEAR(595, PageSize(infoText).second, 0.5) << infoText;
    EXPECT_NE(std::string::npos, infoText.find("Pages:           1")) << infoText;
}

} // namespace
