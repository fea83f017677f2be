// Wrapped text on a recording printer: a small page of 60 x 40 mm printable
// (W = 500, B = -400 in 0.1 mm), in Arial at 12 points.

#include "common/PrintingFixture.h"

#include <string>
#include <vector>

namespace {

constexpr int pointSize = 120;

class PrintTextTest : public ::testing::Test
{
protected:
    PrintTextTest() : printer(60, 40)
    {
        const TEXTMETRIC tm = printer.Metrics(pointSize);
        h = tm.tmHeight;
        perLine = W / tm.tmAveCharWidth - 4;
    }

    // Lines of a page as (y, text).
    std::vector<std::pair<int, std::string>> Lines(const RecordedPage& page)
    {
        std::vector<std::pair<int, std::string>> out;
        for (const TextRequest& t : page.texts)
            out.emplace_back(t.logical.y, t.text);
        return out;
    }
    // The body lines of a page: everything but a footer.
    std::vector<std::string> Body(const RecordedPage& page)
    {
        std::vector<std::string> out;
        for (const TextRequest& t : page.texts)
            if (t.logical.y != B + h)
                out.push_back(t.text);
        return out;
    }

    static constexpr int W = 500;
    static constexpr int B = -400;
    RecordingPrinter printer;
    int h = 0;
    int perLine = 0;
};

TEST_F(PrintTextTest, ThePageAndTheFontAreThoseOfTheRule)
{
    EXPECT_EQ(60, printer.dc.GetDeviceCaps(HORZSIZE));
    EXPECT_EQ(40, printer.dc.GetDeviceCaps(VERTSIZE));
    // 12 points made without a device: 120 x 96 / 720 = 16 units of 0.1 mm
    // for the character height, whatever the printer's resolution.
    const TEXTMETRIC tm = printer.Metrics(pointSize);
    EXPECT_EQ(18, tm.tmHeight);
    EXPECT_EQ(7, tm.tmAveCharWidth);
    EXPECT_EQ(67, perLine);
}

TEST_F(PrintTextTest, AnEmptyTextStartsNoPage)
{
    PrintText(printer.dc, pointSize, "");
    EXPECT_TRUE(printer.Surface().Operations().empty());
}

TEST_F(PrintTextTest, AShortTextIsOneLineAtTheTopLeftWithoutPageNumber)
{
    PrintText(printer.dc, pointSize, "Prices from 1 May");
    const std::vector<RecordedPage> pages = printer.Pages();
    ASSERT_EQ(1u, pages.size());
    EXPECT_FALSE(pages[0].ended); // left open for what comes next
    ASSERT_EQ(1u, pages[0].texts.size());
    EXPECT_EQ("Prices from 1 May", pages[0].texts[0].text);
    EXPECT_EQ(50, pages[0].texts[0].logical.x);
    EXPECT_EQ(0, pages[0].texts[0].logical.y);
    EXPECT_EQ(MM_LOMETRIC, printer.dc.GetMapMode());
}

TEST_F(PrintTextTest, LongLinesAreCutAfterTheirLastBlankThatFitsOrAtTheLineLength)
{
    const std::string a(static_cast<std::size_t>(perLine), 'a');
    const std::string shortA(static_cast<std::size_t>(perLine - 1), 'a');
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {a, {a}},                                 // exactly a line
        {a + "bbbbb", {a, "bbbbb"}},              // no blank: cut at the length
        {shortA + " bbb", {shortA + " ", "bbb"}}, // the blank at the last place that fits
        {a + " bbb", {a, " bbb"}},                // the blank just beyond: cut at the length
        {"aa bb " + a, {"aa bb ", a}},            // the last blank that fits
        {a + a + "c", {a, a, "c"}},               // over several lines
        {"one  " + shortA, {"one  ", shortA}},    // two blanks stay with the first part
        {"x\r\ny", {"x\r", "y"}},                 // carriage returns are text
    };
    for (const Case& c : cases) {
        printer.Surface().Clear();
        PrintText(printer.dc, pointSize, c.text);
        const std::vector<RecordedPage> pages = printer.Pages();
        ASSERT_EQ(1u, pages.size()) << c.text;
        EXPECT_EQ(c.lines, TextsOf(pages[0])) << c.text;
        for (std::size_t i = 0; i < pages[0].texts.size(); ++i) {
            EXPECT_EQ(50, pages[0].texts[i].logical.x);
            EXPECT_EQ(-static_cast<int>(i) * h, pages[0].texts[i].logical.y) << c.text;
        }
    }
}

TEST_F(PrintTextTest, LineFeedsEndLinesAndRunsOfThemPrintBlankLines)
{
    // A blank line draws nothing but takes its place: the texts that follow
    // stand lower. Each case: the texts drawn with their line numbers.
    struct Case
    {
        std::string text;
        std::vector<std::pair<int, std::string>> lines;
    };
    const std::vector<Case> cases = {
        {"a\nb", {{0, "a"}, {1, "b"}}},
        {"a\n", {{0, "a"}}}, // a final line feed adds no blank line
        {"a\n\nb", {{0, "a"}, {2, "b"}}},
        {"a\n\n\n\nb", {{0, "a"}, {4, "b"}}},
        {"\na", {{1, "a"}}},
        {"\n\n\n", {}},
    };
    for (const Case& c : cases) {
        printer.Surface().Clear();
        PrintText(printer.dc, pointSize, c.text);
        const std::vector<RecordedPage> pages = printer.Pages();
        ASSERT_EQ(1u, pages.size()) << ::testing::PrintToString(c.text);
        std::vector<std::pair<int, std::string>> expected;
        for (const auto& line : c.lines)
            expected.emplace_back(-line.first * h, line.second);
        EXPECT_EQ(expected, Lines(pages[0])) << ::testing::PrintToString(c.text);
    }
}

TEST_F(PrintTextTest, BlankLinesCountTowardsThePageEnd)
{
    // 20 line feeds: twenty blank lines fill the first page.
    PrintText(printer.dc, pointSize, std::string(20, '\n') + "after");
    const std::vector<RecordedPage> pages = printer.Pages();
    ASSERT_EQ(2u, pages.size());
    EXPECT_EQ((std::vector<std::string>{"after"}), Body(pages[1]));
    EXPECT_EQ(-h, pages[1].texts[0].logical.y);
}

// Lines "1", "2", ... separated by line feeds.
std::string NumberedLines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + (i < count ? "\n" : "");
    return text;
}

TEST_F(PrintTextTest, PagesEndWhenTheNextLineAndTheFooterWouldNotFit)
{
    // A new page comes once y - h < B + 2h after a line. The first page's
    // lines stand at 0, -h, ...; every later page's start at -h.
    int firstPage = 0;
    for (int y = 0;; y -= h) {
        ++firstPage;
        if (y - h - h < B + 2 * h)
            break;
    }
    int laterPage = 0;
    for (int y = -h;; y -= h) {
        ++laterPage;
        if (y - h - h < B + 2 * h)
            break;
    }
    ASSERT_EQ(20, firstPage);
    ASSERT_EQ(19, laterPage);

    struct Case
    {
        int lines;
        std::size_t pages;
    };
    const Case cases[] = {{1, 1},
                          {firstPage - 1, 1},
                          {firstPage, 2},
                          {firstPage + 1, 2},
                          {firstPage + laterPage - 1, 2},
                          {firstPage + laterPage + 1, 3}};
    for (const Case& c : cases) {
        printer.Surface().Clear();
        PrintText(printer.dc, pointSize, NumberedLines(c.lines));
        const std::vector<RecordedPage> pages = printer.Pages();
        ASSERT_EQ(c.pages, pages.size()) << c.lines << " lines";
        int printed = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(p + 1 < pages.size(), pages[p].ended);
            const std::vector<std::string> body = Body(pages[p]);
            const int first = p == 0 ? 0 : -h;
            for (std::size_t i = 0; i < body.size(); ++i) {
                EXPECT_EQ(std::to_string(printed + 1), body[i]);
                EXPECT_EQ(first - static_cast<int>(i) * h, pages[p].texts[i].logical.y);
                ++printed;
            }
        }
        EXPECT_EQ(c.lines, printed);
        // Footers only when there is more than one page.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::size_t footers = pages[p].texts.size() - Body(pages[p]).size();
            EXPECT_EQ(pages.size() > 1 ? 1u : 0u, footers) << c.lines << " lines, page " << p + 1;
        }
    }
}

TEST_F(PrintTextTest, ThreePagesCarryTheirNumbersCentredAtTheirFoot)
{
    PrintText(printer.dc, pointSize, NumberedLines(45));
    const std::vector<RecordedPage> pages = printer.Pages();
    ASSERT_EQ(3u, pages.size());
    for (int p = 0; p < 3; ++p) {
        const std::string footer = "Page " + std::to_string(p + 1);
        const TextRequest& last = pages[static_cast<std::size_t>(p)].texts.back();
        EXPECT_EQ(footer, last.text);
        EXPECT_EQ(W / 2 - printer.TextWidth(pointSize, footer) / 2 + 50, last.logical.x);
        EXPECT_EQ(B + h, last.logical.y);
    }
    EXPECT_TRUE(pages[0].ended);
    EXPECT_TRUE(pages[1].ended);
    EXPECT_FALSE(pages[2].ended);
}

TEST_F(PrintTextTest, AWrappedLineGoesOnAcrossAPageEnd)
{
    // 19 short lines, then one that wraps into three.
    const std::string a(static_cast<std::size_t>(perLine), 'a');
    PrintText(printer.dc, pointSize, NumberedLines(19) + "\n" + a + a + "b");
    const std::vector<RecordedPage> pages = printer.Pages();
    ASSERT_EQ(2u, pages.size());
    EXPECT_EQ(a, Body(pages[0]).back());
    EXPECT_EQ((std::vector<std::string>{a, "b"}), Body(pages[1]));
    EXPECT_EQ(-h, pages[1].texts[0].logical.y);
}

TEST_F(PrintTextTest, AFontTooLargeForThePageStillPrintsEveryCharacter)
{
    // 500 pt on 60 mm: fewer than 5 average characters fit, so each line
    // takes one character rather than none.
    PrintText(printer.dc, 5000, "abc");
    std::string printed;
    for (const RecordedPage& page : printer.Pages())
        for (const TextRequest& t : page.texts)
            if (t.text.rfind("Page ", 0) != 0)
                printed += t.text;
    EXPECT_EQ("abc", printed);
}

} // namespace
