// The catalogue as the field readers read it from the stream's buffer,
// against the same read with the buffer shown one character at a time (no
// get area, every character through the buffer's own calls): the same
// catalogue (name, settings, products, mount table) and the same stream
// state after, on catalogues with quoted line ends, rows too short or too
// long, bad numbers and early ends, and with fields cut by the ends of the
// buffer's blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "model/ProductDetails.h"
#include "platform/system/TextStream.h"

namespace {

using namespace catalogue_test;

// What a read leaves: the catalogue as written back, its product count,
// and the stream's state.
struct ReadResult
{
    std::string written;
    std::size_t products = 0;
    std::size_t mountSizes = 0;
    std::ios::iostate state = std::ios::goodbit;
    bool answer = false;
};

// Piecewise: as written, from a buffer that shows its bytes a few at a time,
// so that the reader takes them in several pieces.
enum class LineEnds
{
    AsWritten,
    TextMode,
    Piecewise
};

class PiecewiseBuf : public std::streambuf
{
public:
    PiecewiseBuf(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (shown_ >= text_.size())
            return traits_type::eof();
        char* const from = &text_[shown_];
        shown_ = std::min(text_.size(), shown_ + piece_);
        setg(from, from, &text_[0] + shown_);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    const std::size_t piece_;
    std::size_t shown_ = 0;
};

// Shows another buffer's characters one at a time: it keeps no get area, so
// every character goes through underflow and uflow.
class OneAtATimeBuf : public std::streambuf
{
public:
    explicit OneAtATimeBuf(std::streambuf& inner) : inner_(inner) {}

protected:
    int_type underflow() override { return inner_.sgetc(); }
    int_type uflow() override { return inner_.sbumpc(); }

private:
    std::streambuf& inner_;
};

// Reads text as start-up does. Sequential: one character at a time.
ReadResult Read(const std::string& text, LineEnds lineEnds, bool sequential)
{
    std::stringbuf bytes(text);
    TextModeReadBuf textMode(&bytes);
    PiecewiseBuf pieces(text, std::max<std::size_t>(text.size() / 5, 1));
    std::streambuf* const buffer = lineEnds == LineEnds::TextMode    ? static_cast<std::streambuf*>(&textMode)
                                   : lineEnds == LineEnds::Piecewise ? static_cast<std::streambuf*>(&pieces)
                                                                     : &bytes;
    OneAtATimeBuf oneAtATime(*buffer);
    std::istream in(sequential ? &oneAtATime : buffer);
    ProductCatalog catalogue;
    ReadResult result;
    result.answer = ReadCatalogue(catalogue, in);
    result.state = in.rdstate();
    result.written = WriteCatalogueText(catalogue);
    result.products = catalogue.GetProducts().size();
    result.mountSizes = catalogue.GetMountData().GetSizeCount();
    return result;
}

void ExpectSameRead(const std::string& text, LineEnds lineEnds, const std::string& what)
{
    const ReadResult expected = Read(text, lineEnds, true);
    const ReadResult got = Read(text, lineEnds, false);
    SCOPED_TRACE(what);
    EXPECT_EQ(expected.answer, got.answer);
    EXPECT_EQ(expected.products, got.products);
    EXPECT_EQ(expected.mountSizes, got.mountSizes);
    EXPECT_EQ(expected.state, got.state);
    ASSERT_EQ(expected.written, got.written);
}

std::string MountSection()
{
    return MountSectionText({"No Mount", "Standard", "Gold"}, {{"Small", {"0", "0.45", "0.95"}, {"0", "101", "102"}},
                                                               {"Large", {"0", "0.55", "1.25"}, {"0", "201", "202"}}});
}

ProductRow NumberedRow(int i)
{
    ProductRow row;
    row.Set("Long", "Product " + std::to_string(i) + " long name")
        .Set("Medium", "Medium " + std::to_string(i))
        .Set("Short", "P" + std::to_string(i))
        .Set("ID", i)
        .Set("Full", std::to_string(i % 9) + ".25")
        .Set("Width", i * 3);
    return row;
}

std::string Catalogue(int products)
{
    std::vector<ProductRow> rows;
    for (int i = 1; i <= products; ++i)
        rows.push_back(NumberedRow(i));
    return CatalogueFileText(rows, MountSection());
}

// Where the product rows begin in a catalogue text: after its second line.
std::size_t RowsStart(const std::string& text)
{
    return text.find('\n', text.find('\n') + 1) + 1;
}

// The start of the n-th product row of a catalogue whose rows are one line each.
std::size_t RowStart(const std::string& text, int n)
{
    std::size_t at = RowsStart(text);
    for (int i = 0; i < n; ++i)
        at = text.find('\n', at) + 1;
    return at;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

struct Case
{
    const char* what;
    std::string text;
};

std::vector<Case> Cases()
{
    const std::string plain = Catalogue(40);
    std::vector<Case> cases;
    cases.push_back({"plain rows", plain});
    {
        // Quoted line ends in the long names of several rows, one in each of
        // a run of rows.
        std::string text = plain;
        for (int n : {30, 12, 11, 10, 3, 0}) {
            const std::size_t at = RowStart(text, n) + 5;
            text.insert(at, n % 2 ? "\n" : "\n\n\"\"x\n");
        }
        cases.push_back({"quoted line ends", text});
    }
    {
        // A line end quoted in the last column, so the row ends on the
        // line after.
        std::string text = plain;
        const std::size_t end = text.find('\n', RowStart(text, 20));
        text.insert(end - 1, "\nmore\n");
        cases.push_back({"quoted line end in the last column", text});
    }
    {
        // A row that lacks its last two fields: the next row's first fields
        // end it, and the rows stay shifted until the catalogue's end.
        std::string text = plain;
        const std::size_t start = RowStart(text, 15);
        const std::size_t end = text.find('\n', start);
        const std::size_t cut = text.rfind(',', text.rfind(',', end - 1) - 1);
        text.erase(cut, end - cut);
        cases.push_back({"short row", text});
    }
    {
        // A row with two fields too many, and a short row after to put the
        // rows back in step.
        std::string text = plain;
        const std::size_t end = text.find('\n', RowStart(text, 8));
        text.insert(end, ",\"x\",\"y\"");
        const std::size_t end2 = text.find('\n', RowStart(text, 9));
        const std::size_t cut = text.rfind(',', text.rfind(',', end2 - 1) - 1);
        text.erase(cut, end2 - cut);
        cases.push_back({"long row then short row", text});
    }
    {
        std::vector<ProductRow> rows;
        for (int i = 1; i <= 40; ++i)
            rows.push_back(NumberedRow(i).Set("ID", i % 7 == 0 ? 3 : i).Set("Long", "Row " + std::to_string(i)));
        cases.push_back({"repeated IDs", CatalogueFileText(rows, MountSection())});
    }
    {
        std::vector<ProductRow> rows;
        for (int i = 1; i <= 40; ++i)
            rows.push_back(NumberedRow(i));
        rows[17].Set("Width", "wide").Set("ID", "x12");
        rows[18].Set("Full", "1e999");
        cases.push_back({"numbers that fail", CatalogueFileText(rows, MountSection())});
    }
    {
        std::vector<ProductRow> rows;
        for (int i = 1; i <= 40; ++i)
            rows.push_back(NumberedRow(i));
        rows[25].Set("Long", "");
        cases.push_back({"empty long name", CatalogueFileText(rows, MountSection())});
    }
    {
        std::string text = plain;
        const std::size_t mounts = text.find("Mount Type");
        text.erase(mounts - 1, 1);
        cases.push_back({"no empty line before the mounts", text});
    }
    {
        std::string text = plain.substr(0, plain.find("Mount Type") - 2);
        cases.push_back({"no final line end, no mounts", text});
    }
    for (int n : {0, 1, 20, 39}) {
        const std::size_t start = RowStart(plain, n);
        for (std::size_t into : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
            cases.push_back({"ends inside a row", plain.substr(0, start + into)});
        }
        cases.push_back({"ends before a row's line end", plain.substr(0, plain.find('\n', start))});
    }
    {
        std::string text = plain;
        text.insert(RowStart(text, 14) + 10, " \t\"\"quoted \"\" \xC2\xB8 text\"\"");
        text.insert(RowStart(text, 22), "  ");
        cases.push_back({"blanks, doubled quotes, cedillas", text});
    }
    {
        // An unquoted row with a lone CR inside a field, which ends the
        // field's record there.
        std::string text = plain;
        std::string row = text.substr(RowStart(text, 5), RowStart(text, 6) - RowStart(text, 5));
        std::string unquoted;
        for (char c : row)
            if (c != '"')
                unquoted += c;
        unquoted.insert(3, "\r");
        text.replace(RowStart(text, 5), row.size(), unquoted);
        cases.push_back({"unquoted row with a lone CR", text});
    }
    {
        std::string text = plain;
        text.replace(0, text.find(','), "\"2.3\"");
        cases.push_back({"an older version with fewer columns", text});
    }
    return cases;
}

TEST(CatalogueRowsRead, SameCatalogueAsTheRowByRowRead)
{
    for (const Case& c : Cases())
        ExpectSameRead(c.text, LineEnds::AsWritten, c.what);
}

// The input shown a piece at a time: fields cut by the ends of its pieces.
TEST(CatalogueRowsRead, SameCatalogueWhenTheInputIsLargerThanItSeemed)
{
    for (const Case& c : Cases())
        ExpectSameRead(c.text, LineEnds::Piecewise, std::string(c.what) + ", shown piecewise");
    ExpectSameRead(Catalogue(400), LineEnds::Piecewise, "400 rows shown piecewise");
}

TEST(CatalogueRowsRead, SameCatalogueThroughTheTextModeLayer)
{
    for (const Case& c : Cases()) {
        ExpectSameRead(WithCrLf(c.text), LineEnds::TextMode, std::string(c.what) + ", CR LF");
        // The data ends at a Ctrl-Z, in a row and between rows.
        const std::string crlf = WithCrLf(c.text);
        for (std::size_t at : {crlf.size() / 3, crlf.size() / 2 + 1})
            ExpectSameRead(crlf.substr(0, at) + "\x1A" + crlf.substr(at), LineEnds::TextMode,
                           std::string(c.what) + ", Ctrl-Z");
    }
}

// Rows built from random pieces: quoted line ends, short and long rows,
// repeated IDs, bad numbers, lone CRs and early ends, anywhere.
TEST(CatalogueRowsRead, SameCatalogueOnRandomCatalogues)
{
    std::mt19937 random(18);
    for (int round = 0; round < 60; ++round) {
        std::vector<ProductRow> rows;
        const int count = 5 + static_cast<int>(random() % 60);
        for (int i = 1; i <= count; ++i) {
            ProductRow row = NumberedRow(i);
            switch (random() % 12) {
            case 0: row.Set("Long", "two\nlines"); break;
            case 1: row.Set("Medium", "ends\r\nhere\n"); break;
            case 2: row.Set("ID", static_cast<long long>(random() % 10)); break;
            case 3: row.Set("Order", "no number"); break;
            case 4: row.Set("Short", "\"quoted\", and a comma"); break;
            default: break;
            }
            rows.push_back(row);
        }
        std::string text = CatalogueFileText(rows, MountSection());
        // Now and then fields taken out or put in, and a cut end.
        for (int edit = static_cast<int>(random() % 4); edit > 0; --edit) {
            const std::size_t at = RowsStart(text) + random() % (text.size() - RowsStart(text));
            const std::size_t comma = text.find(',', at);
            if (comma == std::string::npos)
                continue;
            if (random() % 2)
                text.insert(comma, ",\"extra\"");
            else
                text.erase(comma, text.find(',', comma + 1) - comma);
        }
        if (random() % 3 == 0)
            text.resize(RowsStart(text) + random() % (text.size() - RowsStart(text)));
        const std::string what = "random catalogue " + std::to_string(round);
        if (round % 2)
            ExpectSameRead(WithCrLf(text), LineEnds::TextMode, what + ", CR LF");
        else
            ExpectSameRead(text, LineEnds::AsWritten, what);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
