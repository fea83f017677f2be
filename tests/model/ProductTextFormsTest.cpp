// A product's five texts through every form that holds them: the stream
// form, the archive, the catalogue row and copies. The written bytes are
// fixed by golden checksums (of bytes that the product wrote when each text
// was a string of its own), so any change in what is written shows.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "RecordFormsFixture.h"
#include "model/FileVersion.h"
#include "model/ProductDetails.h"

using namespace record_test;

namespace {

using Texts = std::array<std::string, 5>;

std::string Repeat(std::size_t n, const std::string& pattern)
{
    std::string text;
    while (text.size() < n)
        text += pattern;
    text.resize(n);
    return text;
}

struct TextCase
{
    const char* what;
    Texts texts;
    // FNV-1a of the stream form (every field, end marker), of the archive
    // and of the catalogue row.
    std::uint64_t stream;
    std::uint64_t archive;
    std::uint64_t row;
};

const std::vector<TextCase>& Cases()
{
    using namespace std::string_literals;
    static const std::vector<TextCase> cases = {
        {"all empty", {"", "", "", "", ""}, 0x97f1da98cb55c095ull, 0x45dff2cd9d9802b3ull, 0xf98ca23d3a5f4664ull},
        {"names only, the medium one empty",
         {"4x3 inch Print, style 1234", "", "P1234", "", ""},
         0x32de6e4643fe9749ull,
         0xd5a8ceb58ab05669ull,
         0x46b6c6f2a8b4ada1ull},
        {"every text, a zero byte and 8-bit bytes",
         {"a", "b\0c"s, "\xB8\xA3\xE9 \"q\"", "col4", "col5, text"},
         0x4cc45995f71fef17ull,
         0xab86937cf3bf8d08ull,
         0xf9cdac0bd6beb65full},
        {"lengths about the one-byte limit",
         {Repeat(255, "Long "), Repeat(256, "Medium "), "", "", "x"},
         0x6cd696690d4eba3dull,
         0x750c44c934ef7111ull,
         0xa4d175486de06621ull},
        {"only the last",
         {"", "", "", "", "only the last"},
         0xf38cca8019bb61e3ull,
         0xc8074085708612fdull,
         0x00aef9f8781d80bbull},
        {"a text past the archive's 16-bit lengths",
         {Repeat(70000, "0123456789abcdef"), "", "S", "", ""},
         0x35f126f77a5968d1ull,
         0xef620649ae1797c2ull,
         0x070dfffa5715cb39ull},
    };
    return cases;
}

std::uint64_t Fnv(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t value)
{
    std::ostringstream out;
    out << "0x" << std::hex << std::setw(16) << std::setfill('0') << value << "ull";
    return out.str();
}

// A stream update that sets the five texts and nothing else.
std::string TextUpdate(const Texts& texts)
{
    std::string bytes(1, '\x02');
    for (int field = 0; field < 5; ++field)
        bytes += Le16(field) + Le32(static_cast<std::int64_t>(texts[field].size())) + texts[field];
    return bytes + Le16(54);
}

Texts TextsOf(const ProductDetails& product)
{
    std::ostringstream out;
    product.WriteCsv(out);
    std::istringstream in(out.str());
    Texts texts;
    for (std::string& text : texts)
        ReadCsvField(in, text);
    return texts;
}

void SetTexts(ProductDetails& product, const Texts& texts)
{
    std::istringstream in(TextUpdate(texts));
    product.ReadFromStream(in);
}

std::string StreamForm(ProductDetails& product)
{
    product.SetAllFields();
    return Written(product, true, true);
}

std::string ArchiveForm(const ProductDetails& product)
{
    CArchive out;
    product.Store(out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

std::string Row(const ProductDetails& product)
{
    std::ostringstream out;
    product.WriteCsv(out);
    return out.str();
}

// The archive keeps a text up to its first zero byte.
std::string UpToZero(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

class ProductTextForms : public catalogue_test::CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        theFileVersion = ProgramVersion;
    }
};

} // namespace

TEST_F(ProductTextForms, WrittenBytesAreTheGoldenOnes)
{
    for (const TextCase& c : Cases()) {
        ProductDetails product;
        product.SetRecordId(77);
        SetTexts(product, c.texts);
        EXPECT_EQ(std::string(product.GetLongName()), c.texts[0]) << c.what;
        EXPECT_EQ(std::string(product.GetMediumName()), c.texts[1]) << c.what;
        EXPECT_EQ(std::string(product.GetShortName()), c.texts[2]) << c.what;
        EXPECT_EQ(TextsOf(product), c.texts) << c.what;
        const std::string stream = StreamForm(product);
        const std::string archive = ArchiveForm(product);
        const std::string row = Row(product);
        EXPECT_EQ(Hex(Fnv(stream)), Hex(c.stream)) << c.what << ": stream form";
        EXPECT_EQ(Hex(Fnv(archive)), Hex(c.archive)) << c.what << ": archive";
        EXPECT_EQ(Hex(Fnv(row)), Hex(c.row)) << c.what << ": catalogue row";
    }
}

// Each form read back into a product that holds other texts of other
// lengths gives the texts (the archive up to a zero byte) and writes the
// same bytes again.
TEST_F(ProductTextForms, EachFormReadsBackOverOtherTexts)
{
    const Texts other = {"Other long name of some length", "Other medium", "", "c4", Repeat(300, "z")};
    for (const TextCase& c : Cases()) {
        ProductDetails source;
        source.SetRecordId(77);
        SetTexts(source, c.texts);
        const std::string stream = StreamForm(source);
        const std::string archive = ArchiveForm(source);
        const std::string row = Row(source);

        ProductDetails fromStream;
        SetTexts(fromStream, other);
        // The reader takes a command byte before the fields.
        std::istringstream streamIn("\x02" + stream);
        fromStream.ReadFromStream(streamIn);
        EXPECT_EQ(TextsOf(fromStream), c.texts) << c.what;
        EXPECT_EQ(StreamForm(fromStream), stream) << c.what;

        ProductDetails fromArchive;
        SetTexts(fromArchive, other);
        CArchive archiveIn(CArchive::load, std::vector<std::uint8_t>(archive.begin(), archive.end()));
        fromArchive.Load(archiveIn);
        Texts cut = c.texts;
        for (std::string& text : cut)
            text = UpToZero(text);
        EXPECT_EQ(TextsOf(fromArchive), cut) << c.what;
        if (cut == c.texts) {
            EXPECT_EQ(ArchiveForm(fromArchive), archive) << c.what;
        }

        // A row needs a long name to be a product at all.
        if (c.texts[0].empty())
            continue;
        ProductDetails fromRow;
        SetTexts(fromRow, other);
        std::istringstream rowIn(row + "\n");
        ASSERT_TRUE(fromRow.ReadCsv(rowIn)) << c.what;
        EXPECT_EQ(TextsOf(fromRow), c.texts) << c.what;
        EXPECT_EQ(Row(fromRow), row) << c.what;
    }
}

TEST_F(ProductTextForms, CopiesTakeEveryTextWhateverTheTargetHeld)
{
    const Texts other = {"Other long name of some length", "", "Other short", Repeat(400, "y"), ""};
    for (const TextCase& c : Cases()) {
        ProductDetails source;
        SetTexts(source, c.texts);
        for (const Texts& before : {Texts{}, other, c.texts}) {
            ProductDetails target;
            SetTexts(target, before);
            target.SetRecordId(5);
            target.CopyFrom(source);
            EXPECT_EQ(TextsOf(target), c.texts) << c.what;
            EXPECT_EQ(Row(target), Row(source)) << c.what;
            EXPECT_EQ(target.GetRecordId(), 5);
            // The source is left as it was.
            EXPECT_EQ(TextsOf(source), c.texts) << c.what;
        }
        DatabaseRecord* clone = source.CloneInto(nullptr);
        EXPECT_EQ(TextsOf(*static_cast<ProductDetails*>(clone)), c.texts) << c.what;
        delete clone;

        source.CopyFrom(source);
        EXPECT_EQ(TextsOf(source), c.texts) << c.what;
    }
}

// A row that is no product (its long name empty, or cut before its ID)
// still leaves in the product the texts it read, and a text column that a
// row of an older version does not hold keeps the text it had.
TEST_F(ProductTextForms, RowsKeepWhatTheyReadAndWhatTheyDoNotHold)
{
    const Texts other = {"Old long", "Old medium", "Old short", "Old four", "Old five"};
    {
        ProductDetails product;
        SetTexts(product, other);
        std::istringstream in("\"\",\"New medium\"\n");
        EXPECT_FALSE(product.ReadCsv(in));
        EXPECT_EQ(TextsOf(product), (Texts{"", "Old medium", "Old short", "Old four", "Old five"}));
    }
    {
        ProductDetails product;
        SetTexts(product, other);
        std::istringstream in("\"New long\",\"New medium\",\"\",\"New four\"");
        EXPECT_FALSE(product.ReadCsv(in));
        // Column 5 meets the end of the data: read as an empty field.
        EXPECT_EQ(TextsOf(product), (Texts{"New long", "New medium", "", "New four", ""}));
    }
    {
        theFileVersion = 2.44; // no columns 4, 5 and 8
        ProductDetails product;
        SetTexts(product, other);
        std::string row = "\"L\",\"\",\"\"";
        for (int column = 4; column <= 51; ++column)
            row += ",\"0\"";
        std::istringstream in(row + "\n");
        ASSERT_TRUE(product.ReadCsv(in));
        EXPECT_EQ(TextsOf(product), (Texts{"L", "", "", "Old four", "Old five"}));
    }
}

// A stream text with a negative length is an error, and the text is left
// empty as the reader found it; the texts before it stay as read.
TEST_F(ProductTextForms, AFaultyStreamLengthLeavesTheTextEmpty)
{
    ProductDetails product;
    SetTexts(product, {"Old long", "Old medium", "Old short", "", ""});
    std::istringstream in("\x02" + Le16(0) + Le32(3) + "New" + Le16(1) + Le32(-1) + "rest");
    EXPECT_THROW(product.ReadFromStream(in), DatabaseRecord::DispatchReadError);
    EXPECT_EQ(TextsOf(product), (Texts{"New", "", "Old short", "", ""}));
}
