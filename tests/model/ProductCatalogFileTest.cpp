/*
 * Tests how ProductCatalog reads and writes its CSV file. That file is a versioned settings line,
 * a header, product rows that end at a blank line, and a mount section. Helpers pass bytes through
 * TextModeReadBuf and TextModeWriteBuf, so a test sees exactly what a text-mode file holds on
 * disk. Settings are read by position, and which pairs a file holds depends on its version. The
 * later tests read the version into theFileVersion and the kind field themselves, then call
 * ReadCsv with a CatalogueReadReport. Its incomplete flag tells whether a file that was cut off
 * lost data. Failures while reading a stream must reach the caller rather than look like the end
 * of the file.
 */
#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/TextStream.h"

using namespace catalogue_test;

namespace {

// The fixture adds nothing to CatalogueTest.
class ProductCatalogFileTest : public CatalogueTest
{};

// Reads a file as the program does: in text mode.
bool ReadCatalogueFile(ProductCatalog& catalogue, const std::string& path)
{
    TextInputFile in(path);
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(in.is_open()) << path;
    return ReadCatalogue(catalogue, in);
}

// What the writer produces through a text-mode file.
std::string WriteTextMode(const ProductCatalog& catalogue)
{
    // The stringbuf under the text-mode writer collects the translated bytes. The flush moves
    // buffered output into it before str() is taken.
    std::stringbuf bytes;
    TextModeWriteBuf text(&bytes);
    std::ostream out(&text);
    catalogue.WriteCsv(out);
    out.flush();
    return bytes.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. For example, "a\nb" with "\n"→"\r\n" finds at=1, gives "a\r\nb", and
    // searches on from 3.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Two mount types and two sizes, used as the tail of most built files. A size count of 2 after a
// read shows the reader found its way to the mount section.
const std::string twoSizeMounts = MountSectionText(
    {"None", "Standard"}, {{"7x5", {"0", "0.45"}, {"0", "501"}}, {"10x8", {"0", "0.65"}, {"0", "801"}}});

} // namespace

TEST_F(ProductCatalogFileTest, SampleCatalogueReads)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueFile(catalogue, SampleCataloguePath()));
    // Reading sets the global theFileVersion from the file's first field.
    EXPECT_EQ(theFileVersion, ProgramVersion);
    EXPECT_EQ(catalogue.GetName(), "Marlow Kettering Price List 2026");
    EXPECT_EQ(catalogue.GetProducts().size(), 14u);
    EXPECT_EQ(catalogue.GetMinimumOrder(), Money(500));
    EXPECT_EQ(catalogue.GetOverseasSurcharge(), Money(750));
    EXPECT_EQ(catalogue.GetVatRate(), 20.0);
    for (int id :
         {PostageAndPackingProductId, LateOrderFeeProductId, CombiProductId, ClientProductId, MountedProductId})
        EXPECT_NE(catalogue.FindProduct(id), nullptr) << id;
    EXPECT_EQ(catalogue.GetProductIdByShortName("PxP"), PostageAndPackingProductId);
    EXPECT_EQ(catalogue.GetProductIdByMediumName("Keyring"), 20);
    const MountData& mounts = catalogue.GetMountData();
    EXPECT_EQ(mounts.GetMountTypeCount(), 3u);
    EXPECT_EQ(mounts.GetSizeCount(), 3u);
    EXPECT_EQ(catalogue.GetMountTypeName(StandardMountType), "Standard Mount");
    EXPECT_EQ(catalogue.GetMountPrice(2, 1), Money(130));
    EXPECT_EQ(mounts.GetSizeCode(20, 2), 1202);
}

TEST_F(ProductCatalogFileTest, SampleCatalogueWritesBackByteForByte)
{
    const std::string original = ReadFile(SampleCataloguePath());
    // The sample must hold CRLF, so the equality below shows the writer makes CRLF line ends
    // through text mode.
    ASSERT_NE(original.find("\r\n"), std::string::npos);
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueFile(catalogue, SampleCataloguePath()));
    const std::string written = WriteTextMode(catalogue);
    EXPECT_EQ(written, original);

    // A second round trip in memory, with no line-end translation, must also be stable.
    ProductCatalog again;
    ASSERT_TRUE(ReadCatalogueText(again, WriteCatalogueText(catalogue)));
    EXPECT_EQ(WriteCatalogueText(again), WriteCatalogueText(catalogue));
}

TEST_F(ProductCatalogFileTest, CrLfAndLfFilesReadTheSame)
{
    const std::string crlf = ReadFile(SampleCataloguePath());
    // The three reads (LF, CRLF taken raw, CRLF through a text-mode file) must give one catalogue.
    // Written untranslated, it reproduces the LF text.
    const std::string lf = Replace(crlf, "\r\n", "\n");
    ASSERT_NE(lf, crlf);

    ProductCatalog fromLf, fromCrLfBinary, fromCrLfText;
    ASSERT_TRUE(ReadCatalogueText(fromLf, lf));
    ASSERT_TRUE(ReadCatalogueText(fromCrLfBinary, crlf));
    ASSERT_TRUE(ReadCatalogueFile(fromCrLfText, SampleCataloguePath()));
    EXPECT_EQ(WriteCatalogueText(fromCrLfBinary), WriteCatalogueText(fromLf));
    EXPECT_EQ(WriteCatalogueText(fromCrLfText), WriteCatalogueText(fromLf));
    EXPECT_EQ(WriteCatalogueText(fromLf), lf);
}

TEST_F(ProductCatalogFileTest, LineBreakInsideANameReadsTheSameInTextMode)
{
    const std::string lf = CatalogueFileText(
        {ProductRow().Set("Long", "Two\nlines").Set("ID", 1), ProductRow().Set("Long", "Next").Set("ID", 2)},
        twoSizeMounts);
    // The line break inside the name also becomes CRLF, and the text-mode reader turns it back, so
    // the name keeps "\n".
    const std::string crlf = Replace(lf, "\n", "\r\n");
    std::stringbuf bytes(crlf);
    TextModeReadBuf text(&bytes);
    std::istream in(&text);
    ProductCatalog fromCrLf, fromLf;
    ASSERT_TRUE(ReadCatalogue(fromCrLf, in));
    ASSERT_TRUE(ReadCatalogueText(fromLf, lf));
    EXPECT_EQ(fromCrLf.FindProduct(1)->GetLongName(), "Two\nlines");
    EXPECT_EQ(WriteCatalogueText(fromCrLf), WriteCatalogueText(fromLf));
}

namespace {

// A settings pair of the first line: its key, the version after which files
// hold it (0: always), the value written and what it reads as.
struct SettingCase
{
    // The key written before the value. Its spelling does not matter to the reader, as
    // KeysAreNotCompared shows.
    const char* key;
    // Files hold this pair only when their version is strictly greater than this number.
    double above;
    const char* value;
    double expected; // pence for amounts
};

// The order matches the vector returned by Settings(), so index i of each refers to the same
// setting.
const SettingCase settingCases[] = {
    {"discount", 0, "7.5", 7.5},
    {"disc red", 0, "0.75", 0.75},
    {"max disc prods", 0, "9", 9},
    {"custom reorder", 0, "0.11", 11},
    {"catalog reorder", 2.0463, "0.33", 33},
    {"min order", 0, "5.01", 501},
    {"retouch charge", 0, "31", 3100},
    {"non crp surcharge", 0, "3.5", 3.5},
    {"non standalone surcharge", 2.054, "1.02", 102},
    {"hardback charge", 2.351, "0.21", 21},
    {"VAT rate", 2.354, "17.5", 17.5},
    {"overseas surchare", 2.391, "7.77", 777},
};

std::vector<double> Settings(const ProductCatalog& c)
{
    // Money settings are turned into pence, so "0.11" compares as 11 and "31" as 3100.
    return {c.GetDiscount(),
            c.GetDiscountReduction(),
            static_cast<double>(c.GetMaxDiscountProducts()),
            static_cast<double>(c.GetCustomReorderCharge().GetPence()),
            static_cast<double>(c.GetCatalogReorderCharge().GetPence()),
            static_cast<double>(c.GetMinimumOrder().GetPence()),
            static_cast<double>(c.GetRetouchCharge().GetPence()),
            c.GetNonCrpSurcharge(),
            static_cast<double>(c.GetNonStandaloneSurcharge().GetPence()),
            static_cast<double>(c.GetHardbackCharge().GetPence()),
            c.GetVatRate(),
            static_cast<double>(c.GetOverseasSurcharge().GetPence())};
}

// A settings line of a version: the pairs that version holds.
std::string SettingsLine(const std::string& version, double v, const std::string& name = "Lab")
{
    // Quotes in the name are doubled as CSV needs: Lab "North", Ltd becomes "Lab ""North"", Ltd".
    // The line ends with an empty field.
    std::string line = "\"" + version + "\",\"ProductCatalog\",\"" + Replace(name, "\"", "\"\"") + "\"";
    for (const SettingCase& s : settingCases)
        if (v > s.above)
            line += std::string(",\"") + s.key + "\",\"" + s.value + "\"";
    return line + ",\"\"\n";
}

const std::string headerLine = ProductHeaderLine() + "\n";

std::string Product54Row()
{
    return ProductRow().Set("Long", "Row").Set("ID", 1).Text() + "\n";
}

} // namespace

TEST_F(ProductCatalogFileTest, SettingsOfEachVersionAreReadByPosition)
{
    // A fresh catalogue's values, expected for every setting a version lacks.
    const std::vector<double> defaults = Settings(ProductCatalog());
    for (const char* version :
         {"2.0463", "2.0464", "2.054", "2.0541", "2.351", "2.3511", "2.354", "2.3541", "2.391", "2.3911", "2.453"}) {
        const double v = std::stod(version);
        ProductCatalog catalogue;
        ASSERT_TRUE(ReadCatalogueText(catalogue, SettingsLine(version, v) + headerLine + "\n" + twoSizeMounts));
        EXPECT_EQ(catalogue.GetName(), "Lab");
        const std::vector<double> read = Settings(catalogue);
        for (std::size_t i = 0; i < read.size(); ++i) {
            const SettingCase& s = settingCases[i];
            EXPECT_EQ(read[i], v > s.above ? s.expected : defaults[i]) << version << " " << s.key;
        }
        // Two sizes show that the rows after a settings line of any length were found in the right
        // place.
        EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u) << version;
    }
}

TEST_F(ProductCatalogFileTest, KeysAreNotCompared)
{
    std::string text = SettingsLine("2.453", 2.453);
    // A misspelt key and an empty key still deliver their values, because the reader goes by
    // position.
    text = Replace(Replace(text, "\"discount\"", "\"dicsount\""), "\"VAT rate\"", "\"\"");
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, text + headerLine + "\n" + twoSizeMounts));
    EXPECT_EQ(catalogue.GetDiscount(), 7.5);
    EXPECT_EQ(catalogue.GetVatRate(), 17.5);
}

TEST_F(ProductCatalogFileTest, SettingValuesThatAreNotNumbers)
{
    std::string text = SettingsLine("2.453", 2.453);
    text = Replace(text, "\"7.5\"", "\"lots\"");  // discount: keeps its value
    text = Replace(text, "\"9\"", "\"\"");        // max disc prods: empty reads as 0
    text = Replace(text, "\"0.11\"", "\"free\""); // custom reorder: 0 pence
    text = Replace(text, "\"31\"", "\"(31)\"");   // retouch charge: negative
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, text + headerLine + "\n" + twoSizeMounts));
    // A non-numeric discount leaves the fresh catalogue's 6.7. "(31)" reads as a negative amount,
    // -3100 pence.
    EXPECT_EQ(catalogue.GetDiscount(), 6.7);
    EXPECT_EQ(catalogue.GetMaxDiscountProducts(), 0u);
    EXPECT_EQ(catalogue.GetCustomReorderCharge(), Money(0));
    EXPECT_EQ(catalogue.GetRetouchCharge(), Money(-3100));
}

TEST_F(ProductCatalogFileTest, OldCatalogueReadsItsNarrowRows)
{
    // A version 2.0 file: fewer settings, 43 fields a row.
    auto row = [](int id, const char* name, const char* full) {
        // Nine fields (names, "0", id, order id*10, full price, "1", "1"), then fields 10 to 43 as
        // "0", giving 43 in all.
        std::string text = "\"" + std::string(name) + "\",\"" + name + " M\",\"" + name + " S\",\"0\",\"" +
                           std::to_string(id) + "\",\"" + std::to_string(id * 10) + "\",\"" + full + "\",\"1\",\"1\"";
        for (int i = 10; i <= 43; ++i)
            text += ",\"0\"";
        return text + "\n";
    };
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, SettingsLine("2", 2.0) + headerLine + row(5, "Five", "1.5") +
                                               row(6, "Six", "2.25") + "\n" + twoSizeMounts));
    ASSERT_EQ(catalogue.GetProducts().size(), 2u);
    EXPECT_EQ(catalogue.FindProduct(6)->GetFullPrice(), Money(225));
    // The order comes from the field written as id*10: 6 gives 60.
    EXPECT_EQ(catalogue.FindProduct(6)->GetOrder(), 60u);
    EXPECT_EQ(catalogue.FindProduct(6)->GetShortName(), "Six S");
    // Version 2 is not above 2.354, so the VAT rate keeps its default of 20.
    EXPECT_EQ(catalogue.GetVatRate(), 20.0);
    EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
}

TEST_F(ProductCatalogFileTest, RepeatedIdKeepsTheFirstProductAndReadsOn)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText({ProductRow().Set("Long", "First").Set("ID", 4),
                                                              ProductRow().Set("Long", "Second").Set("ID", 4),
                                                              ProductRow().Set("Long", "Third").Set("ID", 5)},
                                                             twoSizeMounts)));
    // The second row with id 4 is dropped, and the row after it is still read.
    ASSERT_EQ(catalogue.GetProducts().size(), 2u);
    EXPECT_EQ(catalogue.FindProduct(4)->GetLongName(), "First");
    EXPECT_EQ(catalogue.FindProduct(5)->GetLongName(), "Third");
    EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
}

TEST_F(ProductCatalogFileTest, EmptyLongNameEndsTheProductRows)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText({ProductRow().Set("Long", "First").Set("ID", 1),
                                                              ProductRow().Set("Long", "").Set("ID", 2),
                                                              ProductRow().Set("Long", "Third").Set("ID", 3)},
                                                             twoSizeMounts)));
    // Rows after an empty long name are not products, yet the mount section is still found, with 2
    // sizes.
    EXPECT_EQ(catalogue.GetProducts().size(), 1u);
    EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
}

TEST_F(ProductCatalogFileTest, MissingBlankLineBeforeTheMountSection)
{
    std::string text = CatalogueFileText({ProductRow().Set("Long", "First").Set("ID", 1)}, twoSizeMounts);
    text = Replace(text, "\n\nMount Type", "\nMount Type");
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, text));
    EXPECT_EQ(catalogue.FindProduct(1)->GetLongName(), "First");
    // The "Mount Type" line is read as a product row, so the table is short.
    EXPECT_LT(catalogue.GetMountData().GetSizeCount(), 2u);
}

TEST_F(ProductCatalogFileTest, MntSizeBeyondTheMountTableHasNoPrice)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(
        catalogue, CatalogueFileText({ProductRow().Set("Long", "Big").Set("ID", 1).Set("MntSize", 9)}, twoSizeMounts)));
    const auto product = catalogue.FindProduct(1);
    ASSERT_NE(product, nullptr);
    // MntSize 9 lies past the two sizes: the price is 0 and the size code is -1.
    EXPECT_EQ(catalogue.GetMountPrice(1, static_cast<std::int32_t>(product->GetMntSize())), Money(0));
    EXPECT_EQ(catalogue.GetMountData().GetSizeCode(1, product->GetMntSize()), -1);
}

TEST_F(ProductCatalogFileTest, FilesThatBreakOffKeepWhatWasRead)
{
    const std::string full = CatalogueFileText(
        {ProductRow().Set("Long", "First").Set("ID", 1), ProductRow().Set("Long", "Second \"quoted\"").Set("ID", 2)},
        twoSizeMounts);
    // Every prefix of the file reads to an end, keeping what it holds.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        ProductCatalog catalogue;
        // The result is not checked. Only the counts are, so each prefix must read to an end
        // without making more than the file holds.
        ReadCatalogueText(catalogue, full.substr(0, length));
        EXPECT_LE(catalogue.GetProducts().size(), 2u);
        EXPECT_LE(catalogue.GetMountData().GetSizeCount(), 2u);
        if (length == full.size()) {
            EXPECT_EQ(catalogue.GetProducts().size(), 2u);
            EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
        }
    }
}

TEST_F(ProductCatalogFileTest, AStrayFieldAfterTheLastRowIsNoProduct)
{
    // The catalogue read in text mode as start-up reads it, its products
    // without a mount section.
    const std::string full = CatalogueFileText(
        {ProductRow().Set("Long", "First").Set("ID", 1), ProductRow().Set("Long", "Second").Set("ID", 2)}, "");
    // The whole text ends with a blank line. `rows` drops it, and `lastRow` also drops the last
    // row's own line end, so each ending below follows "Second" directly.
    const std::string rows = full.substr(0, full.size() - 1); // without the blank line
    const std::string lastRow = rows.substr(0, rows.size() - 1);
    const std::string endings[] = {
        "\r", "\r\n", "\n\r", "\r\n\r", ",\"x\"\r", ",\"x\"\r\n", "\r\"x\"\r", "\r\n\"x\"\r\n", "\r\n\"x\",\"y\",\r"};
    for (const std::string& ending : endings) {
        SCOPED_TRACE(::testing::PrintToString(ending));
        std::stringbuf raw(lastRow + ending);
        TextModeReadBuf text(&raw);
        std::istream in(&text);
        ProductCatalog catalogue;
        ASSERT_TRUE(ReadCatalogue(catalogue, in));
        EXPECT_EQ(catalogue.GetProducts().size(), 2u);
        // A stray field or line end after the last row must not become a product with id 0, nor
        // change "Second".
        EXPECT_EQ(catalogue.FindProduct(0), nullptr);
        ASSERT_NE(catalogue.FindProduct(2), nullptr);
        EXPECT_EQ(catalogue.FindProduct(2)->GetLongName(), "Second");
    }
    // A row cut after its ID is still read.
    std::istringstream cut(rows + "\"Third\",\"\",\"\",\"\",\"\",\"0\",\"3\"");
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogue(catalogue, cut));
    ASSERT_NE(catalogue.FindProduct(3), nullptr);
    EXPECT_EQ(catalogue.FindProduct(3)->GetLongName(), "Third");
}

TEST_F(ProductCatalogFileTest, EmptyInput)
{
    ProductCatalog catalogue;
    std::istringstream empty("");
    // An empty stream that has not yet hit its end reads as true with the defaults. A stream
    // already at its end reads as false.
    EXPECT_TRUE(catalogue.ReadCsv(empty));
    EXPECT_TRUE(catalogue.GetProducts().empty());
    EXPECT_EQ(catalogue.GetMountData().GetMountTypeCount(), 0u);
    EXPECT_EQ(catalogue.GetDiscount(), 6.7);

    std::istringstream ended("");
    ended.setstate(std::ios::eofbit);
    EXPECT_FALSE(catalogue.ReadCsv(ended));
}

TEST_F(ProductCatalogFileTest, FileEndingInsideAQuotedField)
{
    std::string text = CatalogueFileText({ProductRow().Set("Long", "First").Set("ID", 1)}, "");
    // A quoted field that never closes after the rows: the one product is kept, and there are no
    // mount sizes.
    text += "\"Unclosed,\"\"name";
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, text));
    EXPECT_EQ(catalogue.GetProducts().size(), 1u);
    EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 0u);
}

TEST_F(ProductCatalogFileTest, VeryLongLines)
{
    // A long name reads whole; a settings line whose rest is longer than the
    // skip leaves the header to be read as a row, and still reads to an end.
    const std::string longName(200000, 'n');
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue,
                                  CatalogueFileText({ProductRow().Set("Long", longName).Set("ID", 1)}, twoSizeMounts)));
    EXPECT_EQ(catalogue.FindProduct(1)->GetLongName(), longName);

    std::string text = SettingsLine("2.453", 2.453);
    // The 3000-character field is inserted before the settings line's final "\n".
    text.insert(text.size() - 1, ",\"" + std::string(3000, 'x') + "\"");
    ProductCatalog skewed;
    ASSERT_TRUE(ReadCatalogueText(skewed, text + headerLine + Product54Row() + "\n" + twoSizeMounts));
    // The name, read before the long field, is kept even though the rows that follow are skewed.
    EXPECT_EQ(skewed.GetName(), "Lab");
}

TEST_F(ProductCatalogFileTest, ReadingReplacesTheProducts)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(
        ReadCatalogueText(catalogue, CatalogueFileText({ProductRow().Set("Long", "Old").Set("ID", 1)}, twoSizeMounts)));
    // The second read replaces the products rather than merging them, and leaves nothing marked as
    // changed.
    ASSERT_TRUE(
        ReadCatalogueText(catalogue, CatalogueFileText({ProductRow().Set("Long", "New").Set("ID", 2)}, twoSizeMounts)));
    EXPECT_EQ(catalogue.FindProduct(1), nullptr);
    EXPECT_EQ(catalogue.FindProduct(2)->GetLongName(), "New");
    EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
    EXPECT_EQ(catalogue.GetChangedMask(), 0u);
}

TEST_F(ProductCatalogFileTest, WrittenFileReadsBackToTheSameCatalogue)
{
    // A name with quotes and a comma tests escaping on the way out.
    std::string text = SettingsLine("2.453", 2.453, "Lab \"North\", Ltd");
    text += headerLine;
    text += ProductRow().Set("Long", "A").Set("ID", 3).Set("Full", "12.34").Set("PricePercent", "12.5").Text() + "\n";
    text += ProductRow().Set("Long", "B").Set("ID", 1).Set("Column4Text", "x,y").Set("Column8Flag", 1).Text() + "\n";
    text += "\n" + twoSizeMounts;
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, text));
    const std::string written = WriteCatalogueText(catalogue);
    // rfind from position 0 is a starts-with test on the written settings line.
    EXPECT_EQ(written.rfind("\"2.453\",\"ProductCatalog\",\"Lab \"\"North\"\", Ltd\",\"discount\",\"7.5\",", 0), 0u)
        << written;
    ProductCatalog again;
    ASSERT_TRUE(ReadCatalogueText(again, written));
    EXPECT_EQ(WriteCatalogueText(again), written);
    EXPECT_EQ(again.GetName(), "Lab \"North\", Ltd");
    EXPECT_EQ(Settings(again), Settings(catalogue));
}

// A catalogue of an old version, read and written again: the settings and
// columns it lacks come out at their defaults (SepPackScan on for products 18
// and 19), every column present, in the current version.
TEST_F(ProductCatalogFileTest, OldCatalogueIsWrittenInTheCurrentForm)
{
    // QM_TEST_DATA is the test data directory, given at build time.
    const std::string data = std::string(QM_TEST_DATA) + "/model/data/";
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueFile(catalogue, data + "Catalogue-2.0463.csv"));
    EXPECT_EQ(theFileVersion, 2.0463);
    EXPECT_EQ(catalogue.GetProducts().size(), 5u);
    EXPECT_EQ(catalogue.GetCatalogReorderCharge(), Money(32));
    EXPECT_EQ(catalogue.GetRetouchCharge(), Money(2500));
    EXPECT_EQ(catalogue.FindProduct(40)->GetPricePercent(), 25.0);
    const std::string written = WriteTextMode(catalogue);
    // The expected file holds the current form that the writer must produce.
    EXPECT_EQ(written, ReadFile(data + "Catalogue-2.0463-written.csv"));
}

namespace {

// The file cut where a text first appears, shift characters on, read as
// start-up reads it.
struct CutPoint
{
    // The label for SCOPED_TRACE.
    const char* name;
    // The text whose first place in the file marks the cut.
    std::string at;
    std::size_t shift;
    // What report.incomplete must be after the read.
    bool endedEarly;
    // The number of products expected after the read.
    std::size_t products;
    std::size_t mountTypes;
};

} // namespace

// A file that ends before its mount sizes, or inside one, is read as far as
// it goes and said to be incomplete; a whole file is not.
TEST_F(ProductCatalogFileTest, AFileThatEndsBeforeItsMountSectionEndedEarly)
{
    const std::string full = CatalogueFileText(
        {ProductRow().Set("Long", "First").Set("ID", 1), ProductRow().Set("Long", "Second").Set("ID", 2)},
        twoSizeMounts);
    // The first two fields, as the caller reads them.
    const auto readHead = [](std::istream& in) {
        std::string kind;
        ReadCsvDouble(in, theFileVersion);
        ReadCsvField(in, kind);
    };
    // For example, cutting 40 characters into "First" still gives one product, while the mount
    // types stay at 0 until the line after the descriptions is reached.
    const CutPoint cuts[] = {
        {"inside the settings line", "\"disc red\"", 0, true, 0, 0},
        {"after the settings line", "Long,Medium", 0, true, 0, 0},
        {"inside the header line", "Discontinued", 0, true, 0, 0},
        {"before the first row", "\"First\"", 0, true, 0, 0},
        {"inside the first row", "\"First\"", 40, true, 1, 0},
        {"inside the second row", "\"Second\"", 40, true, 2, 0},
        {"before the empty row", "\n\nMount Type", 1, true, 2, 0},
        {"after the empty row", "Mount Type", 0, true, 2, 0},
        {"inside the mount section's first line", "Mount Type,ID", 13, true, 2, 0},
        {"before the mount descriptions", "Mount Description", 0, true, 2, 0},
        {"after the mount descriptions", "\"7x5\"", 0, true, 2, 2},
        {"inside the last mount size", "\"801\"", 0, true, 2, 2},
    };
    for (const CutPoint& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const std::size_t at = full.find(cut.at);
        ASSERT_NE(at, std::string::npos);
        std::istringstream in(full.substr(0, at + cut.shift));
        readHead(in);
        ProductCatalog catalogue;
        CatalogueReadReport report;
        // The flag is preset to the opposite of the expected value, so the check proves that
        // ReadCsv sets it either way.
        report.incomplete = !cut.endedEarly;
        EXPECT_TRUE(catalogue.ReadCsv(in, report));
        EXPECT_EQ(report.incomplete, cut.endedEarly);
        EXPECT_EQ(catalogue.GetProducts().size(), cut.products);
        EXPECT_EQ(catalogue.GetMountData().GetMountTypeCount(), cut.mountTypes);
    }
    // The whole file; without its last line end it might have been cut
    // after a whole mount size, with the sizes that followed.
    for (const std::string& text : {full, full.substr(0, full.size() - 1)}) {
        std::istringstream in(text);
        readHead(in);
        ProductCatalog catalogue;
        CatalogueReadReport report;
        // The same opposite preset, for the whole file and for the file without its last line end.
        report.incomplete = text.size() == full.size();
        EXPECT_TRUE(catalogue.ReadCsv(in, report));
        EXPECT_EQ(report.incomplete, text.size() != full.size());
        EXPECT_EQ(catalogue.GetMountData().GetSizeCount(), 2u);
    }
    // A file that holds its first two fields alone ends before the rest.
    std::istringstream head("\"2.453\",\"ProductCatalog\"");
    readHead(head);
    ProductCatalog catalogue;
    CatalogueReadReport report;
    // With nothing after the first two fields, ReadCsv returns false and reports the file as
    // incomplete.
    EXPECT_FALSE(catalogue.ReadCsv(head, report));
    EXPECT_TRUE(report.incomplete);
}

// The sample catalogue cut after each of its bytes: every cut that reads as
// less than the whole file is said to be incomplete, but for cuts right
// after a whole mount size line, which read as a whole table of fewer sizes.
TEST_F(ProductCatalogFileTest, EveryCutThatLosesDataIsIncomplete)
{
    const std::string sample = file_test::ReadFile(SampleCataloguePath());
    const auto read = [](const std::string& text, CatalogueReadReport& report) {
        std::istringstream in(text);
        std::string kind;
        ReadCsvDouble(in, theFileVersion);
        ReadCsvField(in, kind);
        ProductCatalog catalogue;
        catalogue.ReadCsv(in, report);
        return WriteCatalogueText(catalogue);
    };
    CatalogueReadReport report;
    const std::string whole = read(sample, report);
    ASSERT_FALSE(report.incomplete);
    int told = 0;
    // Where the mount sizes start. A cut after a line end beyond this point may read as a whole,
    // smaller table, so it is not counted.
    const std::size_t sizes = sample.find("\"7x5\",\"0\"");
    for (std::size_t cut = 0; cut < sample.size(); ++cut) {
        // A cut whose catalogue writes out the same as the whole file lost nothing.
        if (read(sample.substr(0, cut), report) == whole)
            continue;
        if (cut > sizes && (sample[cut - 1] == '\n' || sample[cut - 1] == '\r'))
            continue;
        ASSERT_TRUE(report.incomplete) << "cut after " << cut << " bytes";
        ++told;
    }
    // More than 4500 cuts must have been checked, so the skips cannot hide most of the file.
    EXPECT_GT(told, 4500);
}

namespace {

// A buffer that holds bytes and, where they end, runs out of memory.
class OutOfMemoryBuf : public std::streambuf
{
public:
    explicit OutOfMemoryBuf(std::string bytes) : bytes_(std::move(bytes))
    {
        // The whole string is the get area. When it has been read, underflow throws bad_alloc
        // where a plain buffer would report the end.
        setg(&bytes_[0], &bytes_[0], &bytes_[0] + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::bad_alloc(); }

private:
    std::string bytes_;
};

} // namespace

// Memory that runs out while a field is read, in any part of the file,
// reaches the caller: it is never taken for the end of the file.
TEST_F(ProductCatalogFileTest, MemoryRunningOutIsNoEndOfTheFile)
{
    const std::string full = CatalogueFileText(
        {ProductRow().Set("Long", "First").Set("ID", 1), ProductRow().Set("Long", "Second").Set("ID", 2)},
        twoSizeMounts);
    // Each cut falls 3 characters into a field: in the settings, the product rows, the mount types
    // or the mount sizes.
    for (const std::string at : {"\"discount\"", "\"Second\"", "\"Standard\"", "\"801\""}) {
        SCOPED_TRACE(at);
        OutOfMemoryBuf buffer(full.substr(0, full.find(at) + 3));
        std::istream in(&buffer);
        // The cut lies past the version field, so that read must succeed before ReadCsv meets the
        // failure.
        ASSERT_TRUE(ReadCsvDouble(in, theFileVersion).good());
        std::string kind;
        ReadCsvField(in, kind);
        ProductCatalog catalogue;
        CatalogueReadReport report;
        EXPECT_THROW(catalogue.ReadCsv(in, report), std::bad_alloc);
    }
}
