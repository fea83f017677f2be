// CSV tables on a recording printer: 200 x 100 mm printable (W = 1900,
// B = -1000 in 0.1 mm), Arial at 12 points, rows of tmHeight x 1.1.

#include "common/PrintingFixture.h"
#include "common/SystemErrorMessages.h"
#include "platform/TempFolder.h"
#include "platform/headless/HeadlessUi.h"
#include "platform/system/LastError.h"

#include <cerrno>
#include <fstream>

namespace {

// Tenths of a point, matching the header's 12 points; the same value goes to the metrics and to
// PrintCsvTable, so h below is the row height the table itself uses.
constexpr int pointSize = 120;

// Each test prints through PrintCsvTable onto a recording printer, then reads back the texts that
// reached its pages.
class PrintCsvTableTest : public ::testing::Test
{
protected:
    // The row height is truncated, not rounded: a tmHeight of 18 gives 19.8 and so 19, which the
    // first test pins.
    PrintCsvTableTest() : printer(200, 100) { h = static_cast<int>(printer.Metrics(pointSize).tmHeight * 1.1); }

    std::string File(const std::string& content)
    {
        // Every call writes the same file name, so each Print replaces the previous table.
        const std::string path = folder / "table.csv";
        // Binary mode keeps "\r\n" and bare "\n" exactly as given, and the temporary stream is
        // closed at the end of this statement, so the content is flushed before PrintCsvTable
        // opens the file.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The column count comes from widths; alignments and clips are read per column, so they need
    // at least as many entries.
    bool Print(const std::string& content, std::vector<double> widths, std::vector<int> alignments,
               std::vector<BYTE> clips)
    {
        return PrintCsvTable(printer.dc, pointSize, CString(File(content)), static_cast<unsigned>(widths.size()),
                             widths.data(), alignments.data(), clips.data());
    }
    // The one page's texts.
    std::vector<TextRequest> Texts()
    {
        const std::vector<RecordedPage> pages = printer.Pages();
        // Every table in these tests fits on one page; the empty result on no page keeps callers
        // from indexing into nothing.
        EXPECT_EQ(1u, pages.size());
        return pages.empty() ? std::vector<TextRequest>() : pages[0].texts;
    }
    const TextRequest* Find(const std::vector<TextRequest>& texts, const std::string& text)
    {
        for (const TextRequest& t : texts)
            if (t.text == text)
                return &t;
        // Records the failure but returns null, so callers still ASSERT before dereferencing; the
        // pointer is valid only while the texts vector lives.
        ADD_FAILURE() << "\"" << text << "\" was not printed";
        return nullptr;
    }
    int Width(const std::string& text) { return printer.TextWidth(pointSize, text); }

    // Right edge and bottom of the printable area in 0.1 mm; y grows upwards, so rows go to
    // negative values.
    static constexpr int W = 1900;
    static constexpr int B = -1000;
    TempFolder folder;
    RecordingPrinter printer;
    int h = 0;
};

TEST_F(PrintCsvTableTest, ColumnsStartAtTheirSharesAndTheLastEndsAtThePrintableEdge)
{
    // All the edge numbers below assume this row height and the printable width.
    ASSERT_EQ(19, h);
    struct Case
    {
        std::vector<double> widths;
        std::vector<int> edges; // every edge but the last, which is W + 49
    };
    // avail = W - 10 x columns = 1870; each share truncated.
    const Case cases[] = {
        {{20, 30, 10}, {50, 434, 1005}},       // 60 percent: the last column is wide
        {{33.3, 33.3, 33.4}, {50, 682, 1314}}, // 622.71 becomes 622
        {{100}, {50}},
    };
    // Each edge is the previous edge plus its share plus 10: 50 + 374 + 10 = 434, then 434 + 561 +
    // 10 = 1005, where 374 and 561 are 20 and 30 percent of 1870.
    for (const Case& c : cases) {
        // Without clearing, Texts would see the previous case's page as well.
        printer.Surface().Clear();
        std::string record;
        std::vector<int> alignments;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            record += (i ? "," : "") + std::string(1, static_cast<char>('a' + i));
            alignments.push_back(0);
        }
        // The last column right aligned: it ends 1 mm before W + 49.
        alignments.back() = 2;
        // The field beyond the columns goes on in the next row, so the first row's cells keep
        // their places.
        ASSERT_TRUE(Print(record + ",extra\r\n", c.widths, alignments, std::vector<BYTE>(c.widths.size(), 0)));
        const std::vector<TextRequest> texts = Texts();
        for (std::size_t i = 0; i + 1 < c.widths.size(); ++i) {
            const TextRequest* t = Find(texts, std::string(1, static_cast<char>('a' + i)));
            ASSERT_NE(nullptr, t);
            EXPECT_EQ(c.edges[i], t->logical.x);
            EXPECT_EQ(0, t->logical.y);
        }
        const std::string last(1, static_cast<char>('a' + c.widths.size() - 1));
        const TextRequest* t = Find(texts, last);
        ASSERT_NE(nullptr, t);
        // Right alignment ends the text 10 before the column's end, so the last edge shows only
        // through the last cell's width.
        EXPECT_EQ(W + 49 - Width(last) - 10, t->logical.x);
    }
}

TEST_F(PrintCsvTableTest, UnclippedCellsAreAlignedLeftCentredOrRightAndCodeThreePrintsNothing)
{
    ASSERT_TRUE(Print("Left,Centre,Right,Hidden\r\n", {25, 25, 25, 25}, {0, 1, 2, 3}, {0, 0, 0, 0}));
    // avail = 1860, a share of 465: edges 50, 525, 1000, 1475, 1949.
    const std::vector<TextRequest> texts = Texts();
    // Code 3 draws nothing, so the fourth cell leaves no text request at all.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(50, Find(texts, "Left")->logical.x);
    // The centre lies between the column start 525 and its end less the 10 gap, 990; both halvings
    // truncate.
    EXPECT_EQ((1000 + 525 - 10) / 2 - Width("Centre") / 2, Find(texts, "Centre")->logical.x);
    EXPECT_EQ(1475 - Width("Right") - 10, Find(texts, "Right")->logical.x);
    for (const TextRequest& t : texts) {
        EXPECT_FALSE(t.clipped);
        EXPECT_EQ(0, t.logical.y);
    }
}

TEST_F(PrintCsvTableTest, ClippedCellsStayInTheirColumnLevelWithTheirRow)
{
    const std::string longText(200, 'W');
    // Two hundred W's are far wider than a 465 share, so the second cell must be cut at its
    // column.
    ASSERT_TRUE(Print("plain," + longText + ",r,c\r\nsecond,x,y,z\r\n", {25, 25, 25, 25}, {0, 0, 2, 1}, {0, 1, 1, 1}));
    const std::vector<TextRequest> texts = Texts();
    const TextRequest* plain = Find(texts, "plain");
    const TextRequest* clipped = Find(texts, longText);
    ASSERT_TRUE(plain && clipped);
    EXPECT_TRUE(clipped->clipped);
    EXPECT_EQ(525, clipped->clipLogical.left);
    EXPECT_EQ(1000 - 10, clipped->clipLogical.right);
    EXPECT_EQ(0, clipped->clipLogical.top);
    // The clip rectangle spans exactly one row, from the row's top down to -h.
    EXPECT_EQ(-h, clipped->clipLogical.bottom);
    // Level with the unclipped cell of its row, on the device too.
    EXPECT_EQ(plain->device.y, clipped->device.y);
    EXPECT_EQ(plain->baseline, clipped->baseline);
    EXPECT_EQ(clipped->clipDevice.left, clipped->device.x);

    // Right and centred within the clip rectangle.
    const TextRequest* right = Find(texts, "r");
    ASSERT_NE(nullptr, right);
    EXPECT_EQ(right->clipDevice.right, right->device.x + right->width);
    const TextRequest* centred = Find(texts, "c");
    ASSERT_NE(nullptr, centred);
    // The same integer halving as the test uses, so odd leftovers round the same way.
    EXPECT_EQ(centred->clipDevice.left + (centred->clipDevice.right - centred->clipDevice.left - centred->width) / 2,
              centred->device.x);

    // The second row, one row lower.
    const TextRequest* second = Find(texts, "second");
    const TextRequest* x = Find(texts, "x");
    ASSERT_TRUE(second && x);
    EXPECT_EQ(-h, second->logical.y);
    // The second row's clip rectangle moves down with the row.
    EXPECT_EQ(-h, x->clipLogical.top);
    EXPECT_EQ(second->device.y, x->device.y);
}

TEST_F(PrintCsvTableTest, AClippedCellOfAnotherCodeKeepsTheFormatOfTheClippedCellBefore)
{
    // Code 3 in a clipped column takes the format of the clipped cell before it; the middle column
    // is right aligned.
    ASSERT_TRUE(Print("first,r,other\r\n", {30, 30, 30}, {3, 2, 3}, {1, 1, 1}));
    const std::vector<TextRequest> texts = Texts();
    const TextRequest* first = Find(texts, "first"); // none before it: left
    const TextRequest* other = Find(texts, "other"); // after a right aligned one: right
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first->clipDevice.left, first->device.x);
    EXPECT_EQ(other->clipDevice.right, other->device.x + other->width);
}

TEST_F(PrintCsvTableTest, RecordsLongerThanTheColumnsGoOnInTheNextRowAndShorterOnesLeaveCellsEmpty)
{
    // Two columns: "c" overflows into a new row, "d" leaves the second cell of its row empty, and
    // "e,f" fill the next row.
    ASSERT_TRUE(Print("a,b,c\r\nd\r\ne,f\r\n", {50, 50}, {0, 0}, {0, 0}));
    std::vector<std::tuple<std::string, int, int>> printed;
    for (const TextRequest& t : Texts())
        printed.emplace_back(t.text, t.logical.x, t.logical.y);
    // avail = 1880, a share of 940: the second column starts at 1000.
    const std::vector<std::tuple<std::string, int, int>> expected = {
        {"a", 50, 0}, {"b", 1000, 0}, {"c", 50, -h}, {"d", 50, -2 * h}, {"e", 50, -3 * h}, {"f", 1000, -3 * h}};
    EXPECT_EQ(expected, printed);
}

TEST_F(PrintCsvTableTest, FieldsAreReadInTheCsvDialect)
{
    // A quoted comma stays in the field, doubled quotes become one, a bare "\n" ends a record, and
    // leading blanks are dropped.
    ASSERT_TRUE(Print("\"a, b\",\"say \"\"hi\"\"\"\n  padded,\"A & B\"\r\n", {50, 50}, {0, 0}, {0, 1}));
    const std::vector<TextRequest> texts = Texts();
    ASSERT_EQ(4u, texts.size());
    EXPECT_EQ("a, b", texts[0].text);
    EXPECT_EQ("say \"hi\"", texts[1].text);
    EXPECT_EQ("padded", texts[2].text);
    EXPECT_EQ("A & B", texts[3].text); // an ampersand is printed, not taken as a mnemonic
}

TEST_F(PrintCsvTableTest, LongTablesTakePagesWithTheirNumbers)
{
    // A new page once y - h < B + 2h: 50 rows on the first page, 49 on each later one.
    std::string content;
    for (int i = 1; i <= 60; ++i)
        content += std::to_string(i) + "\r\n";
    ASSERT_TRUE(Print(content, {100}, {0}, {0}));
    const std::vector<RecordedPage> pages = printer.Pages();
    ASSERT_EQ(2u, pages.size());
    // Fifty rows plus the page number.
    ASSERT_EQ(51u, pages[0].texts.size());
    EXPECT_EQ("50", pages[0].texts[49].text);
    EXPECT_EQ(-49 * h, pages[0].texts[49].logical.y);
    EXPECT_EQ("Page 1", pages[0].texts[50].text);
    // The page number is centred on the printable width, shifted by the 50 left offset, one row
    // above the bottom.
    EXPECT_EQ(W / 2 - Width("Page 1") / 2 + 50, pages[0].texts[50].logical.x);
    EXPECT_EQ(B + h, pages[0].texts[50].logical.y);
    EXPECT_EQ("51", pages[1].texts[0].text);
    EXPECT_EQ(-h, pages[1].texts[0].logical.y);
    EXPECT_EQ("Page 2", pages[1].texts.back().text);
    EXPECT_TRUE(pages[0].ended);
    // The last page is left open, as in PrintText.
    EXPECT_FALSE(pages[1].ended);
}

TEST_F(PrintCsvTableTest, AShortTableHasNoPageNumberAndAnEmptyFileStillStartsItsPage)
{
    ASSERT_TRUE(Print("only\r\n", {100}, {0}, {0}));
    EXPECT_EQ(1u, Texts().size());
    printer.Surface().Clear();
    // An empty file yields no text, but Texts still expects the one page to have been started.
    ASSERT_TRUE(Print("", {100}, {0}, {0}));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PrintCsvTableTest, TheLastLineIsPrintedWholeWithOrWithoutItsLineEnd)
{
    // Without a final line end, with or without a closing quote, the last field is printed whole.
    for (const char* content : {"a,b\r\nc,d\r\n", "a,b\r\nc,d", "a,b\r\nc,\"d\""}) {
        printer.Surface().Clear();
        ASSERT_TRUE(Print(content, {50, 50}, {0, 0}, {0, 1}));
        std::vector<std::string> printed;
        for (const TextRequest& t : Texts())
            printed.push_back(t.text);
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), printed) << content;
    }
}

TEST_F(PrintCsvTableTest, NoColumnsPrintNothingAndTheTableEnds)
{
    // Without a column no field is read, so the rows must not go on forever.
    ASSERT_TRUE(Print("a,b\r\nc\r\n", {}, {}, {}));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PrintCsvTableTest, AMissingFileSaysWhyAndStartsNoPage)
{
    HeadlessUi ui;
    const std::string path = folder / "missing.csv";
    // The expected reason is built from the same error text the code reads, so the message stays
    // correct on any system language.
    SetLastError(ENOENT);
    std::string reason;
    GetLastErrorText(reason);
    // The message is expected before the call, which shows it.
    ui.ExpectMessage("Failed to open " + path + "\n" + reason);
    const double widths[] = {100};
    const int alignments[] = {0};
    const BYTE clips[] = {0};
    EXPECT_FALSE(PrintCsvTable(printer.dc, pointSize, CString(path), 1, widths, alignments, clips));
    // Not even a page start is recorded when the file cannot be opened.
    EXPECT_TRUE(printer.Surface().Operations().empty());
}

} // namespace
