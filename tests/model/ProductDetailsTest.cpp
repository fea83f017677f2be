/*
 * Checks the product column table and how ProductDetails reads and writes one CSV row per product
 * under each file version. Helpers restate, apart from the table, each column's threshold version,
 * kind and default, and build rows in which every column holds a value no neighbour shares. A test
 * reads such a row with theFileVersion set and compares WrittenColumns, the 54 columns as text
 * indexed from 0, with what each column should hold. Further tests cover a threshold that changes
 * a field's meaning, the end of the rows, malformed numbers, quoting, copying and the record
 * interface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/MountData.h"
#include "model/ProductColumns.h"
#include "model/ProductDetails.h"

using namespace catalogue_test;

namespace {

// The version after which each column is present in a row (0: always),
// written out here apart from the column table so that the table is checked.
double ColumnAbove(unsigned column)
{
    // A column is present only when the file version is strictly greater than its threshold:
    // column 5 is absent at 2.44 and present at 2.4401.
    switch (column) {
    case 4: return 2.45;
    case 5: return 2.44;
    case 8: return 2.44;
    case 24: return 2.0465;
    case 30:
    case 31: return 2.32;
    case 50: return 2.0422;
    case 51: return 2.0464;
    case 52: return 2.0466;
    case 53: return 2.397;
    case 54: return 2.4;
    default: return 0;
    }
}

enum Kind
{
    Text,
    Flag,
    Number,
    Amount,
    Percent
};

// Columns 1 to 5 are text, 10 to 12 amounts in pounds, 50 a percentage, the listed ones whole
// numbers, and every other column a 0/1 flag.
Kind ColumnKindOf(unsigned column)
{
    if (column <= 5)
        return Text;
    if (column >= 10 && column <= 12)
        return Amount;
    if (column == 50)
        return Percent;
    static const std::set<unsigned> numbers = {7, 9, 13, 25, 27, 32, 33, 39, 40, 41, 42, 43, 44, 45, 46, 53, 54};
    return numbers.count(column) ? Number : Flag;
}

// A value for each column of row r that no neighbouring column shares, so a
// field read from the wrong column shows.
std::string ColumnValue(unsigned column, int r)
{
    // Row 1 gives "r1c2" for column 2, "71" for column 7, "10.11" for column 10 (read as 1011
    // pence) and "50.5" for column 50; flags alternate with column and row, so adjacent flags
    // differ and each flag differs between rows 1 and 2.
    switch (ColumnKindOf(column)) {
    case Text: return "r" + std::to_string(r) + "c" + std::to_string(column);
    case Flag: return (column + r) % 2 ? "1" : "0";
    case Number: return std::to_string(column * 10 + r);
    case Amount: return std::to_string(column) + "." + std::to_string(10 + r);
    case Percent: return std::to_string(column) + ".5";
    }
    return "";
}

// Columns 26, 52 and 54 start at 1, text columns start empty, and all others start at 0.
std::string DefaultValue(unsigned column)
{
    switch (column) {
    case 26:
    case 52:
    case 54: return "1"; // MountsPossible, PrintLabelOnScan, NumMultiImages
    default: return ColumnKindOf(column) == Text ? "" : "0";
    }
}

// Row r as a file of that version holds it: only its present columns.
std::string VersionRow(double version, int r)
{
    // No value contains a comma, so counting commas or splitting on ',' recovers the fields.
    std::string row;
    bool first = true;
    for (unsigned column = 1; column <= 54; ++column) {
        // Mirrors the reader's strict comparison: at the threshold version itself the column is
        // still absent.
        if (!(version > ColumnAbove(column)))
            continue;
        if (!first)
            row += ',';
        first = false;
        row += '"' + ColumnValue(column, r) + '"';
    }
    return row;
}

// A file version and the number of fields its rows hold.
struct VersionWidth
{
    double version;
    int width;
};

} // namespace

// Each entry's column number is its position plus one, its threshold (null meaning always present)
// matches ColumnAbove, and 54 distinct fields whose largest is 53 means every field from 0 to 53
// appears.
TEST(ProductColumnsTest, TableCoversEveryColumnAndFieldOnce)
{
    const auto& columns = ProductColumns();
    std::set<unsigned> fields;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].column, i + 1);
        fields.insert(columns[i].field);
        const double above = columns[i].above ? *columns[i].above : 0;
        EXPECT_EQ(above, ColumnAbove(columns[i].column)) << columns[i].name;
    }
    EXPECT_EQ(fields.size(), 54u);
    EXPECT_EQ(*fields.rbegin(), 53u);
    // Column 8 fills field 53, the last, rather than field 7; column 38 is named "S Alone".
    EXPECT_EQ(columns[7].field, 53u);
    EXPECT_STREQ(columns[7].name, "Column8Flag");
    EXPECT_STREQ(columns[37].name, "S Alone");
}

// The header names 49 columns, fewer than the 54 in a full row.
TEST(ProductColumnsTest, HeaderNamesFortyNineColumns)
{
    EXPECT_EQ(ProductHeaderLine(),
              "Long,Medium,Short,Discontinued,ID,Order,Full,Data,Return,Inches,Group,Special,Large,Small,Browse,"
              "Double,Print,PostSep,PostPr,PackFlag,SepPackScan,Mounts,MountsPossible,MntSize,PortCaptions,"
              "LandCaptions,PortCapSep,LandCapSep,Discnt,IncDis,Compos,HotF,S Alone,PrintChannel,"
              "DoublePrintChannel,LCapPrintChannel,PCapPrintChannel,Width,Height,PrintMethod,SpecPrintMethod,"
              "SplitMono,NoristuHF,CanDoMono,PricePercent,needsAddress,PrintLabelOnScan,NonSAProductID,"
              "NumMultiImages");
}

// A fresh product writes each column's default, has record ID 0, no owner and no changed fields.
TEST(ProductDetailsTest, NewProductHasTheDefaults)
{
    ProductDetails product;
    const std::vector<std::string> written = WrittenColumns(product);
    for (unsigned column = 1; column <= 54; ++column)
        EXPECT_EQ(written[column - 1], DefaultValue(column)) << "column " << column;
    EXPECT_EQ(product.GetRecordId(), 0);
    EXPECT_FALSE(product.HasOwner());
    EXPECT_EQ(product.GetChangedMask(), 0u);
}

// Each version's row width, read as two rows back to back: a field taken
// from the wrong column, or a row read one field too long or short, shows in
// the second row.
TEST(ProductDetailsTest, RowOfEachVersionReadsItsOwnColumns)
{
    // Each pair straddles a threshold: at 2.0 eleven columns (4, 5, 8, 24, 30, 31 and 50 to 54)
    // are absent, giving 43, 2.0423 adds column 50 for 44, and from 2.4501 all 54 are present.
    const VersionWidth widths[] = {
        {2.0, 43},    {2.0422, 43}, {2.0423, 44}, {2.0464, 44}, {2.0465, 45}, {2.0466, 46},
        {2.0467, 47}, {2.32, 47},   {2.3201, 49}, {2.397, 49},  {2.3971, 50}, {2.4, 50},
        {2.4001, 51}, {2.44, 51},   {2.4401, 53}, {2.45, 53},   {2.4501, 54}, {2.453, 54},
    };
    for (const VersionWidth& w : widths) {
        SCOPED_TRACE("version " + std::to_string(w.version));
        // ReadCsv lays out the row by theFileVersion, so it must match the version the row was
        // built for.
        theFileVersion = w.version;
        const std::string first = VersionRow(w.version, 1);
        EXPECT_EQ(std::count(first.begin(), first.end(), ',') + 1, w.width);
        // The second row ends in "\r\n", so a CRLF line end is checked as well.
        std::istringstream in(first + "\n" + VersionRow(w.version, 2) + "\r\n");
        for (int r = 1; r <= 2; ++r) {
            ProductDetails product;
            ASSERT_TRUE(product.ReadCsv(in));
            // Reading a row marks no field as changed.
            EXPECT_EQ(product.GetChangedMask(), 0u);
            const std::vector<std::string> written = WrittenColumns(product);
            for (unsigned column = 1; column <= 54; ++column) {
                const std::string expected =
                    w.version > ColumnAbove(column) ? ColumnValue(column, r) : DefaultValue(column);
                EXPECT_EQ(written[column - 1], expected) << "row " << r << " column " << column;
            }
            // The accessors name the right columns.
            EXPECT_EQ(product.GetLongName(), ColumnValue(1, r));
            EXPECT_EQ(product.GetMediumName(), ColumnValue(2, r));
            EXPECT_EQ(product.GetShortName(), ColumnValue(3, r));
            // The ID comes from column 7 as 70 + r, the order from column 9 as 90 + r, and the
            // prices from columns 10 to 12 in pounds, e.g. "10.11" giving Money(1011).
            EXPECT_EQ(product.GetId(), 70u + r);
            EXPECT_EQ(product.GetOrder(), 90u + r);
            EXPECT_EQ(product.GetFullPrice(), Money(1000 + 10 + r));
            EXPECT_EQ(product.GetDataPrice(), Money(1100 + 10 + r));
            EXPECT_EQ(product.GetReturnPrice(), Money(1200 + 10 + r));
            EXPECT_EQ(product.IsDiscontinued(), ColumnValue(6, r) == "1");
            EXPECT_EQ(product.IsGroup(), ColumnValue(14, r) == "1");
            EXPECT_EQ(product.IsSpecial(), ColumnValue(15, r) == "1");
            EXPECT_EQ(product.GetMounts(), 250 + r);
            EXPECT_EQ(product.GetMountsPossible(), ColumnValue(26, r) == "1");
            EXPECT_EQ(product.GetMntSize(), 270u + r);
            // Columns 30 and 31 exist only above 2.32; without them both flags read false.
            const bool has30 = w.version > 2.32;
            EXPECT_EQ(product.GetColumn30Flag(), has30 && ColumnValue(30, r) == "1");
            EXPECT_EQ(product.GetColumn31Flag(), has30 && ColumnValue(31, r) == "1");
            EXPECT_EQ(product.IsDiscounted(), ColumnValue(34, r) == "1");
            EXPECT_EQ(product.IsIncludedInDiscount(), ColumnValue(35, r) == "1");
            EXPECT_EQ(product.IsCompos(), ColumnValue(36, r) == "1");
            EXPECT_EQ(product.IsStandAlone(), ColumnValue(38, r) == "1");
            EXPECT_EQ(product.GetCanDoMono(), ColumnValue(49, r) == "1");
            // Column 50 holds "50.5" in both rows, so the percentage does not depend on r.
            EXPECT_EQ(product.GetPricePercent(), w.version > 2.0422 ? 50.5 : 0.0);
            EXPECT_EQ(product.GetNonSAProductId(), w.version > 2.397 ? 530u + r : 0u);
        }
        // Once both rows are used up, a further read fails.
        ProductDetails end;
        EXPECT_FALSE(end.ReadCsv(in));
    }
}

// Column 24, SepPackScan, exists only above 2.0465; a row without it gets 1 for products 18 and 19
// and 0 for any other, while a row with it keeps its own value whatever the ID.
TEST(ProductDetailsTest, OldRowsTurnSepPackScanOnForProducts18And19Only)
{
    struct Case
    {
        double version;
        unsigned id;
        const char* sepPackScan; // as written back
    } cases[] = {
        {2.0465, 18, "1"}, {2.0465, 19, "1"}, {2.0465, 20, "0"}, {2.0466, 19, "0"}, {2.0466, 20, "1"},
    };
    for (const Case& c : cases) {
        theFileVersion = c.version;
        // Column 24 holds the row's own flag: 0 for product 19, 1 for others.
        const std::string own = c.id == 19 ? "0" : "1";
        // Split fields keep their quotes, so rejoining them with commas rebuilds a valid row.
        std::string row = VersionRow(c.version, 1);
        std::istringstream fields(row);
        std::vector<std::string> values;
        for (std::string v; std::getline(fields, v, ',');)
            values.push_back(v);
        // In both versions columns 4 and 5 are absent, so the fifth field is column 7, the ID.
        values[4] = '"' + std::to_string(c.id) + '"';
        if (c.version > 2.0465)
            values[20] = '"' + own + '"'; // column 24 is the 21st field of a 2.0466 row
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i)
            text += (i ? "," : "") + values[i];
        std::istringstream in(text + "\n");
        ProductDetails product;
        ASSERT_TRUE(product.ReadCsv(in));
        // Index 23 of the written columns is column 24.
        EXPECT_EQ(WrittenColumns(product)[23], c.sepPackScan) << c.version << " ID " << c.id;
    }
}

// A 2.0 row lacks columns 50 to 54, which take their defaults: 1 for PrintLabelOnScan and
// NumMultiImages, 0 for the rest.
TEST(ProductDetailsTest, OldRowGetsTheDefaultsOfLaterColumns)
{
    theFileVersion = 2.0;
    std::istringstream in(VersionRow(2.0, 1) + "\n");
    ProductDetails product;
    ASSERT_TRUE(product.ReadCsv(in));
    const std::vector<std::string> written = WrittenColumns(product);
    EXPECT_EQ(written[49], "0"); // PricePercent
    EXPECT_EQ(written[50], "0"); // needsAddress
    EXPECT_EQ(written[51], "1"); // PrintLabelOnScan
    EXPECT_EQ(written[52], "0"); // NonSAProductID
    EXPECT_EQ(written[53], "1"); // NumMultiImages
}

// A blank line, an empty first field quoted or unquoted, or no text at all each end the rows; a
// blank line does so even with a row after it.
TEST(ProductDetailsTest, EmptyFirstFieldEndsTheRows)
{
    theFileVersion = ProgramVersion;
    for (const char* text : {"\n\"x\",\"y\"\n", "\"\",\"Medium\",\"Short\"\n", ",\"Medium\"\n", ""}) {
        std::istringstream in(text);
        ProductDetails product;
        EXPECT_FALSE(product.ReadCsv(in)) << text;
    }
}

// A stream already in a failed state yields false and leaves the product as it was.
TEST(ProductDetailsTest, NothingIsReadFromAStreamThatIsNotGood)
{
    theFileVersion = ProgramVersion;
    std::istringstream in(ProductRow().Set("Long", "A").Text() + "\n");
    in.setstate(std::ios::failbit);
    ProductDetails product;
    EXPECT_FALSE(product.ReadCsv(in));
    EXPECT_EQ(product.GetLongName(), "");
}

// Amounts in pounds become whole pence, "12.5" as 1250 and "0.1" as 10, an empty amount 0; writing
// gives pounds without trailing zeros.
TEST(ProductDetailsTest, PricesAreReadAsPenceAndWrittenAsPounds)
{
    theFileVersion = ProgramVersion;
    std::istringstream in(
        ProductRow().Set("Long", "A").Set("Full", "12.5").Set("Data", "0.1").Set("Return", "").Text() + "\n");
    ProductDetails product;
    ASSERT_TRUE(product.ReadCsv(in));
    EXPECT_EQ(product.GetFullPrice(), Money(1250));
    EXPECT_EQ(product.GetDataPrice(), Money(10));
    EXPECT_EQ(product.GetReturnPrice(), Money(0));
    std::ostringstream out;
    product.WriteCsv(out);
    // Full, Data and Return are written next to each other in that order.
    EXPECT_NE(out.str().find(",\"12.5\",\"0.1\",\"0\","), std::string::npos) << out.str();
}

// A written row carries no line end of its own, reads back to the same columns, and reading clears
// changed-field flags set beforehand.
TEST(ProductDetailsTest, WrittenRowReadsBackToTheSameProduct)
{
    theFileVersion = ProgramVersion;
    std::istringstream in(VersionRow(ProgramVersion, 3) + "\n");
    ProductDetails original;
    ASSERT_TRUE(original.ReadCsv(in));
    std::ostringstream out;
    original.WriteCsv(out);
    EXPECT_EQ(out.str().find('\n'), std::string::npos);
    std::istringstream again(out.str() + "\n");
    ProductDetails copy;
    copy.SetFieldChanged(3);
    ASSERT_TRUE(copy.ReadCsv(again));
    EXPECT_EQ(WrittenColumns(copy), WrittenColumns(original));
    EXPECT_EQ(copy.GetChangedMask(), 0u);
}

// Quoted text keeps embedded quotes, commas and a line break, and a byte above 127 passes through
// unchanged.
TEST(ProductDetailsTest, TextFieldsKeepQuotesCommasAndLineEnds)
{
    theFileVersion = ProgramVersion;
    const std::string name = "10\" x 8\", mounted\nsecond line";
    std::istringstream in(ProductRow().Set("Long", name).Set("Medium", "\xA3 5 print").Text() + "\n");
    ProductDetails product;
    ASSERT_TRUE(product.ReadCsv(in));
    EXPECT_EQ(product.GetLongName(), name);
    EXPECT_EQ(product.GetMediumName(), "\xA3 5 print");
}

// Each malformed value has its own outcome, noted below; "yes" is not read as a true flag, so
// MountsPossible ends false even though its default is 1.
TEST(ProductDetailsTest, NumberFieldsThatAreNotNumbers)
{
    theFileVersion = ProgramVersion;
    std::istringstream in(ProductRow()
                              .Set("Long", "A")
                              .Set("ID", "abc")
                              .Set("NumMultiImages", "many")
                              .Set("Mounts", "")
                              .Set("Full", "free")
                              .Set("PricePercent", "x")
                              .Set("MountsPossible", "yes")
                              .Text() +
                          "\n");
    ProductDetails product;
    ASSERT_TRUE(product.ReadCsv(in));
    EXPECT_EQ(product.GetId(), 0u);              // keeps its value
    EXPECT_EQ(WrittenColumns(product)[53], "1"); // NumMultiImages keeps its default
    EXPECT_EQ(product.GetMounts(), 0);           // empty reads as 0
    EXPECT_EQ(product.GetFullPrice(), Money(0)); // not an amount: 0 pence
    EXPECT_EQ(product.GetPricePercent(), 0.0);
    EXPECT_FALSE(product.GetMountsPossible());
}

// The last row has no line end yet is still read: its seven fields set the names and ID 42, later
// columns keep their defaults, and the next read fails.
TEST(ProductDetailsTest, RowCutShortByTheEndOfTheFileKeepsWhatWasRead)
{
    theFileVersion = ProgramVersion;
    std::istringstream in("\"Cut\",\"Medium\",\"Short\",\"\",\"\",\"0\",\"42\"");
    ProductDetails product;
    ASSERT_TRUE(product.ReadCsv(in));
    EXPECT_EQ(product.GetLongName(), "Cut");
    EXPECT_EQ(product.GetId(), 42u);
    EXPECT_EQ(product.GetOrder(), 0u);
    ProductDetails next;
    EXPECT_FALSE(next.ReadCsv(in));
}

// IDs 37, 42, 67 and 80 are special products; 38 and 0 are not.
TEST(ProductDetailsTest, SpecialProductIds)
{
    theFileVersion = ProgramVersion;
    for (auto [id, special] :
         std::vector<std::pair<int, bool>>{{37, true}, {42, true}, {67, true}, {80, true}, {38, false}, {0, false}}) {
        std::istringstream in(ProductRow().Set("Long", "A").Set("ID", id).Text() + "\n");
        ProductDetails product;
        ASSERT_TRUE(product.ReadCsv(in));
        EXPECT_EQ(product.IsSpecialProduct(), special) << id;
    }
}

// CopyFrom takes every column but keeps the target's own record ID and changed-field flags;
// copying from itself changes nothing.
TEST(ProductDetailsTest, CopyFromCopiesFieldsButNotTheRecordState)
{
    theFileVersion = ProgramVersion;
    std::istringstream in(VersionRow(ProgramVersion, 1) + "\n");
    ProductDetails source;
    ASSERT_TRUE(source.ReadCsv(in));
    source.SetRecordId(5);
    ProductDetails target;
    target.SetRecordId(9);
    target.SetFieldChanged(2);
    target.CopyFrom(source);
    EXPECT_EQ(WrittenColumns(target), WrittenColumns(source));
    EXPECT_EQ(target.GetRecordId(), 9);
    // Only the flag for field 2, set before the copy, remains.
    EXPECT_EQ(target.GetChangedMask(), 1u << 2);
    target.CopyFrom(target);
    EXPECT_EQ(WrittenColumns(target), WrittenColumns(source));
}

// Describe prints the record ID as an unsigned 32-bit number, so -1 appears as 4294967295;
// SetAllFields sets one bit per field, 54 in all.
TEST(ProductDetailsTest, RecordOperations)
{
    ProductDetails product;
    EXPECT_EQ(product.Describe(), "ProductDetails: 0: ");
    product.SetRecordId(-1);
    EXPECT_EQ(product.Describe(), "ProductDetails: 4294967295: ");
    product.SetAllFields();
    EXPECT_EQ(product.GetChangedMask(), (std::uint64_t{1} << 54) - 1);

    theFileVersion = ProgramVersion;
    std::istringstream in(ProductRow().Set("Long", "A").Set("Medium", "Med").Set("ID", 7).Text() + "\n");
    ASSERT_TRUE(product.ReadCsv(in));
    // With no target the clone is a new ProductDetails, owned by the caller, with record ID 0 and
    // the same columns; a target of another record type gives nullptr.
    std::unique_ptr<DatabaseRecord> clone(product.CloneInto(nullptr));
    auto* copy = dynamic_cast<ProductDetails*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRecordId(), 0);
    EXPECT_EQ(WrittenColumns(*copy), WrittenColumns(product));
    MountSizeData other;
    EXPECT_EQ(product.CloneInto(&other), nullptr);
}
