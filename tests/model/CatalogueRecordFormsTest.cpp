/*
 * Tests the two binary forms of the catalogue records against known bytes and round trips: the
 * field-tagged stream, which `Written` produces and `ReadFromStream` reads, and the framework
 * archive used by `Store` and `Load`. They cover `ProductDetails`, `MountSizeData`, `MountData`
 * and `ProductCatalog`, along with their descriptions, clones and traversal. `MakeDistinctProduct`
 * fills a product through its own CSV row, so every field differs from the default.
 * `ProductArchiveAt` cuts a current archive down to what an older version stored. Archive loads
 * depend on the global `theFileVersion`, so each test sets it before loading; the fixture starts
 * every test at `ProgramVersion`.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CatalogueFixture.h"
#include "RecordFormsFixture.h"
#include "common/RecordStream.h"
#include "model/FileVersion.h"
#include "model/MountData.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "model/ProductColumns.h"

using namespace catalogue_test;
using namespace record_test;

namespace {

// A product whose every field holds a value of its own, none the default.
void MakeDistinctProduct(ProductDetails& product, std::uint32_t id = 1006)
{
    // The values are built as CSV text and read through `ReadCsv`, so they take the same path as a
    // catalogue file.
    ProductRow row;
    // Each value is derived from the field number, which lets a golden byte string be traced back
    // to its field. For example, field 0 (Text) gives "T0" and field 8 (Money) gives "8.25", which
    // is 825 pence. A Bool field is on unless its number divides by 3, so field 13 (Special) is
    // on, since 13 % 3 = 1.
    for (const ProductColumn& c : ProductColumns()) {
        const unsigned f = c.field;
        switch (c.Kind()) {
        case ProductColumnKind::Text: row.Set(c.name, "T" + std::to_string(f)); break;
        case ProductColumnKind::Bool: row.Set(c.name, f % 3 != 0 ? 1 : 0); break;
        case ProductColumnKind::Unsigned: row.Set(c.name, 1000 + f); break;
        case ProductColumnKind::Int: row.Set(c.name, -100 - static_cast<int>(f)); break;
        case ProductColumnKind::Money: row.Set(c.name, std::to_string(f) + ".25"); break;
        case ProductColumnKind::Double: row.Set(c.name, std::to_string(f) + ".5"); break;
        }
    }
    // These `Set` calls run after the loop and override its values. The default `id` of 1006
    // equals what the loop gives field 6 (1000 + 6), so a call without an ID changes nothing.
    row.Set("PrintLabelOnScan", 0).Set("ID", id);
    // `ReadCsv` reads the row by the global file version, and `ProductRow` writes current-version
    // rows. The caller's version is saved here and put back after the read.
    const double version = theFileVersion;
    theFileVersion = ProgramVersion;
    std::istringstream in(row.Text() + "\n");
    ASSERT_TRUE(product.ReadCsv(in));
    theFileVersion = version;
}

// Answers the bytes that `Store` writes into a fresh storing archive.
std::vector<std::uint8_t> Stored(const Archivable& record)
{
    CArchive out;
    record.Store(out);
    return out.Bytes();
}

// The fields that archives hold only after a version, written out here
// apart from the product's column table.
const std::map<std::string, double>& LaterProductFields()
{
    // Maps each field name to the version after which archives hold that field. The test is
    // strict: SepPackScan, with its gate at 2.0465, is absent at 2.0465 and present at 2.0466.
    static const std::map<std::string, double> later = {
        {"Column4Text", 2.45},     {"Column5Text", 2.44},    {"SepPackScan", 2.0465},  {"Column30Flag", 2.32},
        {"Column31Flag", 2.32},    {"PricePercent", 2.0422}, {"needsAddress", 2.0464}, {"PrintLabelOnScan", 2.0466},
        {"NonSAProductID", 2.397}, {"NumMultiImages", 2.4},  {"Column8Flag", 2.44},
    };
    return later;
}

// A column missing from the map is held at every version.
bool PresentAt(const ProductColumn& c, double v)
{
    const auto it = LaterProductFields().find(c.name);
    return it == LaterProductFields().end() || v > it->second;
}

// The product's archive as a program of version v stored it: no record ID
// up to 2.2, and only the fields of that version.
std::vector<std::uint8_t> ProductArchiveAt(const ProductDetails& product, double v)
{
    // Starts from the full current-version archive and copies out only the pieces an archive of
    // version `v` held.
    CArchive full;
    product.Store(full);
    const auto& bytes = full.Bytes();
    CArchive out;
    // The first 4 bytes are the record ID, which only archives above 2.2 carry.
    if (v > 2.2)
        out.Write(bytes.data(), 4);
    std::size_t at = 4;
    // The archive holds fields in field-number order rather than column order, so columns are
    // indexed by field before the walk. Each field from 0 to 53 is expected to have a column.
    std::vector<const ProductColumn*> byField(54);
    for (const ProductColumn& c : ProductColumns())
        byField[c.field] = &c;
    for (const ProductColumn* c : byField) {
        // Special (field 13) has no bytes in the archive, so it is skipped without moving `at`.
        if (c->field == 13)
            continue; // Special
        // Payload sizes: a Text field is a 1-byte length plus its bytes (for example 3 bytes for
        // "T0"), a Bool is 1 byte, a Double is 8 bytes and every other kind is 4 bytes.
        std::size_t size = 4;
        if (c->Kind() == ProductColumnKind::Text)
            size = 1 + bytes[at];
        if (c->Kind() == ProductColumnKind::Bool)
            size = 1;
        if (c->Kind() == ProductColumnKind::Double)
            size = 8;
        // `at` moves past every field, so a field the version lacks is dropped while the following
        // fields stay aligned.
        if (PresentAt(*c, v))
            out.Write(bytes.data() + at, size);
        at += size;
    }
    // The walk must use up the full archive exactly; otherwise a size rule above is wrong.
    EXPECT_EQ(at, bytes.size());
    return out.Bytes();
}

// The catalogue record tests run on a reset global catalogue at the
// program's own version.
class CatalogueRecordForms : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // Record loads read `theFileVersion`, so the tests start from the program's own version.
        theFileVersion = ProgramVersion;
    }
};

} // namespace

// ---- ProductDetails ----

TEST_F(CatalogueRecordForms, ProductDescription)
{
    ProductDetails p;
    EXPECT_EQ(p.Describe(), "ProductDetails: 0: ");
    // The record ID is shown unsigned, so -1 appears as 4294967295.
    p.SetRecordId(-1);
    EXPECT_EQ(p.Describe(), "ProductDetails: 4294967295: ");
}

TEST_F(CatalogueRecordForms, ProductChangedFieldsGolden)
{
    // With both arguments true, `Written` writes only the changed fields and then the end marker,
    // field number 54.
    ProductDetails p;
    MakeDistinctProduct(p);
    p.SetFieldChanged(0);
    p.SetFieldChanged(8);
    // Field 0, the Long name; field 8, the Full price in pence; the marker.
    EXPECT_EQ(Written(p, true, true), Le16(0) + Le32(2) + "T0" + Le16(8) + Le32(825) + Le16(54));
    // Writing the changed fields clears their bits.
    EXPECT_EQ(p.GetChangedMask(), 0u);
}

TEST_F(CatalogueRecordForms, ProductWritesEveryFieldOnceMarked)
{
    ProductDetails p;
    MakeDistinctProduct(p);
    // Bit 60 lies above the 54 fields. `SetAllFields` sets only the field bits, and writing clears
    // only those, so bit 60 survives both steps.
    p.SetFieldChanged(60);
    p.SetAllFields();
    const std::string all = Written(p, true, true);
    EXPECT_EQ(p.GetChangedMask(), 1ull << 60); // bits above the fields stay
    EXPECT_EQ(Written(p, true, true), Le16(54));
    // Without the first flag every field is written, and without the second flag the 2-byte marker
    // is left off.
    EXPECT_EQ(Written(p, false, false), all.substr(0, all.size() - 2));

    // Field numbers in order, each payload of its type's size.
    std::size_t at = 0;
    // Each entry is a 2-byte field number followed by its payload. A Text payload is a 4-byte
    // length plus the text, so field 0 ("T0") takes 2 + 4 + 2 = 8 bytes.
    for (unsigned field = 0; field < 54; ++field) {
        ASSERT_EQ(all.substr(at, 2), Le16(static_cast<int>(field)));
        at += 2;
        const ProductColumn* column = nullptr;
        for (const ProductColumn& c : ProductColumns())
            if (c.field == field)
                column = &c;
        switch (column->Kind()) {
        case ProductColumnKind::Text: at += 4 + ("T" + std::to_string(field)).size(); break;
        case ProductColumnKind::Bool: at += 1; break;
        case ProductColumnKind::Double: at += 8; break;
        default: at += 4; break;
        }
    }
    EXPECT_EQ(all.substr(at), Le16(54));
}

TEST_F(CatalogueRecordForms, ProductStreamRoundTrip)
{
    ProductDetails source;
    MakeDistinctProduct(source);
    // The leading 2 is the command byte that these tests put in front of every field-update form.
    const std::string bytes = Bytes({2}) + Written(source, false, true);

    ProductDetails copy;
    // Bit 3 is cleared because field 3 is read. Bit 58 belongs to no field and stays.
    copy.SetFieldChanged(3);
    copy.SetFieldChanged(58);
    std::istringstream in(bytes);
    copy.ReadFromStream(in);
    EXPECT_EQ(WrittenColumns(copy), WrittenColumns(source));
    EXPECT_EQ(copy.IsSpecial(), source.IsSpecial());
    // Per field: the bits of the fields read are cleared, the others stay.
    EXPECT_EQ(copy.GetChangedMask(), 1ull << 58);
    // The stream form holds no record ID, so the copy keeps 0.
    EXPECT_EQ(copy.GetRecordId(), 0);
}

TEST_F(CatalogueRecordForms, ProductFieldUpdates)
{
    ProductDetails p;
    // A single update of field 6, the ID, to 123, followed by the marker. All other columns keep
    // their defaults.
    std::istringstream in(Bytes({2}) + Le16(6) + Le32(123) + Le16(54));
    p.ReadFromStream(in);
    EXPECT_EQ(p.GetId(), 123u);
    ProductDetails defaults;
    std::vector<std::string> expected = WrittenColumns(defaults);
    expected[6] = "123";
    EXPECT_EQ(WrittenColumns(p), expected);

    // The marker alone changes nothing.
    ProductDetails untouched;
    // Reading stops at the marker, so the field-0 update that follows it is never applied.
    std::istringstream marker(Bytes({2}) + Le16(54) + Le16(0) + Le32(1) + "x");
    untouched.ReadFromStream(marker);
    EXPECT_EQ(WrittenColumns(untouched), WrittenColumns(defaults));
}

TEST_F(CatalogueRecordForms, ProductFaultyStreams)
{
    ProductDetails p;
    p.SetRecordId(5);
    MakeDistinctProduct(p);
    // An empty stream is refused. The message ends with the record's description, which here
    // includes the field-1 text "T1".
    EXPECT_EQ(ReadError(p, ""), "Attempt to read from faulty stream: ProductDetails: 5: T1");
    // A stream written without the marker reads to its end quietly.
    ProductDetails source;
    MakeDistinctProduct(source, 77);
    // With no marker, the end of the data ends the read, and `ReadError` reports "(no error)".
    const std::string bytes = Bytes({2}) + Written(source, false, false);
    ProductDetails copy;
    EXPECT_EQ(ReadError(copy, bytes), "(no error)");
    EXPECT_EQ(WrittenColumns(copy), WrittenColumns(source));
    // Cut anywhere: never more than the quiet end, and the fields before the
    // cut are kept.
    for (std::size_t n = 1; n < bytes.size(); ++n) {
        // Every cut of the data also ends quietly.
        ProductDetails cut;
        EXPECT_EQ(ReadError(cut, bytes.substr(0, n)), "(no error)") << n;
    }
    ProductDetails cutInId;
    // The long name "a" is read in full, but the ID stops after 2 of its 4 bytes. The name is kept
    // and the ID stays 0.
    std::istringstream in(Bytes({2}) + Le16(0) + Le32(1) + "a" + Le16(6) + Le32(9).substr(0, 2));
    cutInId.ReadFromStream(in);
    EXPECT_EQ(cutInId.GetLongName(), "a");
    EXPECT_EQ(cutInId.GetId(), 0u);
}

TEST_F(CatalogueRecordForms, ProductArchiveRoundTripLeavesSpecialOut)
{
    ProductDetails source;
    MakeDistinctProduct(source);
    source.SetRecordId(31);
    // Special is on because field 13 is on in `MakeDistinctProduct`.
    ASSERT_TRUE(source.IsSpecial());
    const auto bytes = Stored(source);

    ProductDetails copy;
    // `Load` clears this bit along with the rest of the mask.
    copy.SetFieldChanged(2);
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    EXPECT_TRUE(in.IsBufferEmpty());
    EXPECT_EQ(copy.GetRecordId(), 31);
    EXPECT_FALSE(copy.IsSpecial());
    auto expected = WrittenColumns(source);
    // Special, which the archive lacks, comes back at its default.
    expected[14] = "0"; // Special, column 15
    EXPECT_EQ(WrittenColumns(copy), expected);
    EXPECT_EQ(copy.GetChangedMask(), 0u);

    // Record ID, five texts of 2 or 3 bytes with their prefixes, 2 doubles...:
    // the start of the form, byte for byte.
    const std::vector<std::uint8_t> start{31,   0,    0,   0, 2,   'T', '0', 2,   'T', '1',
                                          2,    'T',  '2', 2, 'T', '3', 2,   'T', '4', 1 /* Discontinued */,
                                          0xEE, 0x03, 0,   0 /* ID 1006 */};
    // The archive starts with the record ID 31 as 4 little-endian bytes. ID 1006 is 0x03EE, stored
    // as EE 03 00 00.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + start.size()), start);

    // Every cut of the product's archive is handed to a fresh product's `Load`.
    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& a) {
        ProductDetails p;
        p.Load(a);
    });
}

TEST_F(CatalogueRecordForms, ProductArchiveOfEachVersionHoldsItsOwnFields)
{
    ProductDetails source;
    MakeDistinctProduct(source);
    source.SetRecordId(9);
    const ProductDetails defaults;
    const auto sourceColumns = WrittenColumns(source);
    const auto defaultColumns = WrittenColumns(defaults);

    // The versions come in pairs on either side of each gate in `LaterProductFields`, plus 2.2 and
    // 2.21 around the record-ID gate.
    for (double v : {2.0,  2.0422, 2.0423, 2.0464, 2.0465, 2.0466, 2.0467, 2.2,  2.21,  2.32,
                     2.33, 2.397,  2.398,  2.4,    2.41,   2.44,   2.441,  2.45, 2.451, 2.453}) {
        theFileVersion = v;
        ProductDetails loaded;
        CArchive in(CArchive::load, ProductArchiveAt(source, v));
        loaded.Load(in);
        EXPECT_TRUE(in.IsBufferEmpty()) << v;
        // The record ID is loaded only above 2.2; at 2.2 and below it stays 0.
        EXPECT_EQ(loaded.GetRecordId(), v > 2.2 ? 9 : 0) << v;
        const auto columns = WrittenColumns(loaded);
        for (const ProductColumn& c : ProductColumns()) {
            // A field the version held must come back with the source value. A field it lacked,
            // and always Special, must come back at the default.
            const std::string& expected =
                c.field != 13 && PresentAt(c, v) ? sourceColumns[c.column - 1] : defaultColumns[c.column - 1];
            EXPECT_EQ(columns[c.column - 1], expected) << c.name << " at " << v;
        }
    }
}

TEST_F(CatalogueRecordForms, ProductArchiveBeforeSepPackScanTurnsItOnFor18And19)
{
    // IDs 17 and 20 bracket the two IDs that get the special treatment.
    for (std::uint32_t id : {17u, 18u, 19u, 20u}) {
        ProductDetails source;
        MakeDistinctProduct(source, id);
        source.SetFieldChanged(0);
        // 2.0465 is the last version without SepPackScan, and 2.0466 is the first with it.
        for (double v : {2.0465, 2.0466}) {
            theFileVersion = v;
            ProductDetails loaded;
            CArchive in(CArchive::load, ProductArchiveAt(source, v));
            loaded.Load(in);
            EXPECT_TRUE(in.IsBufferEmpty());
            // MakeDistinctProduct sets SepPackScan (column 24) on: archives
            // that hold it give it back; older ones turn it on for 18 and 19.
            const bool expected = v > 2.0465 || id == 18 || id == 19;
            // Column 24 is at index 23.
            EXPECT_EQ(WrittenColumns(loaded)[23], expected ? "1" : "0") << id << " at " << v;
        }
    }
}

TEST_F(CatalogueRecordForms, ProductArchiveOfTheWrongDirection)
{
    ProductDetails p;
    // Storing into a loading archive and loading from a storing archive must both throw.
    CArchive loading(CArchive::load, {});
    CArchive storing;
    EXPECT_THROW(p.Store(loading), CArchiveException);
    EXPECT_THROW(p.Load(storing), CArchiveException);
}

TEST_F(CatalogueRecordForms, ProductClone)
{
    ProductDetails source;
    MakeDistinctProduct(source);
    source.SetRecordId(4);
    // A clone into nullptr makes a new product with the same columns, but its record ID is 0
    // rather than 4.
    std::unique_ptr<DatabaseRecord> copy(source.CloneInto(nullptr));
    auto* product = dynamic_cast<ProductDetails*>(copy.get());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->GetRecordId(), 0);
    EXPECT_EQ(WrittenColumns(*product), WrittenColumns(source));
    PackDetails pack;
    // Cloning into a record of a different class gives nullptr.
    EXPECT_EQ(source.CloneInto(&pack), nullptr);
}

// ---- MountSizeData and MountData ----

namespace {

// Each cell is a pair of price in pence and code. The price is written in pounds, so 30 becomes
// 0.3 and reads back as 30 pence.
void FillSize(MountSizeData& size, const std::string& name, std::vector<std::pair<int, int>> cells)
{
    std::ostringstream row;
    // Read through the table's own row form: name, index, prices, codes.
    WriteCsvField(row, name, false);
    // The row index field, always "0" here.
    row << ",\"0\"";
    for (const auto& cell : cells)
        WriteCsvDouble(row, cell.first / 100.0, true);
    row << ',';
    for (const auto& cell : cells)
        WriteCsvInt(row, cell.second, true);
    row << "\n";
    std::istringstream in(row.str());
    // `ReadCsv` is given the number of cells that the row carries.
    EXPECT_TRUE(size.ReadCsv(in, static_cast<std::uint32_t>(cells.size())));
}

void ExpectSameSize(const MountSizeData& a, const MountSizeData& b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    ASSERT_EQ(a.GetPriceCount(), b.GetPriceCount());
    // The loop compares indexes 0 through the count, so one entry past the count is checked too.
    for (std::uint32_t i = 0; i < a.GetPriceCount() + 1; ++i) {
        EXPECT_EQ(a.GetPrice(i), b.GetPrice(i)) << i;
        EXPECT_EQ(a.GetCode(i), b.GetCode(i)) << i;
    }
}

void FillTable(MountData& table)
{
    // The prices "0.3" and "1.25" are in file form, meaning pounds.
    std::istringstream in(MountSectionText(
        {"No Mount", "Standard"}, {{"Small", {"0", "0.3"}, {"0", "-7"}}, {"Large", {"0", "1.25"}, {"4", "8"}}}));
    EXPECT_TRUE(table.ReadCsv(in));
    EXPECT_EQ(table.GetSizeCount(), 2u);
}

} // namespace

TEST_F(CatalogueRecordForms, MountSizeGoldenStreamAndRoundTrip)
{
    MountSizeData size;
    // In the golden form that follows, field 0 is the name, field 1 is the price count then each
    // price as 4-byte pence (30, -5), and field 2 is the code count then each code (7, -1). The
    // marker is 3.
    FillSize(size, "A4", {{30, 7}, {-5, -1}});
    EXPECT_EQ(size.Describe(), "MountSizeData: 0: A4");
    const std::string bytes = Written(size, false, true);
    EXPECT_EQ(bytes, Le16(0) + Le32(2) + "A4" + Le16(1) + Le32(2) + Le32(30) + Le32(-5) + Le16(2) + Le32(2) + Le32(7) +
                         Le32(-1) + Le16(3));

    MountSizeData copy;
    // Bit 9 and all the field bits are set. A size's read clears the whole mask, whereas a product
    // clears only the bits of the fields it read.
    copy.SetAllFields();
    copy.SetFieldChanged(9);
    std::istringstream in(Bytes({2}) + bytes);
    copy.ReadFromStream(in);
    ExpectSameSize(copy, size);
    EXPECT_EQ(copy.GetChangedMask(), 0u); // the whole mask

    // Prices cut before the last element: the Money text.
    MountSizeData cut;
    // The count says 3 prices but only one follows, so the error comes from the Money read.
    EXPECT_EQ(ReadError(cut, Bytes({2}) + Le16(1) + Le32(3) + Le32(30)),
              "Attempt to read Money from faulty stream: MountSizeData: 0: ");
    // A price count beyond the data allocates nothing ahead of it.
    MountSizeData huge;
    // A count of 0x7FFFFFFF with a single code behind it fails as a read error rather than
    // reserving room for the whole count.
    EXPECT_EQ(ReadError(huge, Bytes({2}) + Le16(2) + Le32(0x7FFFFFFF) + Le32(1)),
              "Attempt to read from faulty stream: MountSizeData: 0: ");
}

TEST_F(CatalogueRecordForms, MountSizeArchive)
{
    MountSizeData size;
    FillSize(size, "10x8", {{0, 0}, {125, 3}});
    size.SetRecordId(6);
    const auto bytes = Stored(size);
    // ID, prices, name, codes.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{6,   0,   0,   0,   2, 0, 0, 0, 0, 0, 0, 0, 125, 0, 0, 0, 4,
                                                '1', '0', 'x', '8', 2, 0, 0, 0, 0, 0, 0, 0, 3,   0, 0, 0}));
    MountSizeData copy;
    copy.SetFieldChanged(1);
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    ExpectSameSize(copy, size);
    EXPECT_EQ(copy.GetRecordId(), 6);
    EXPECT_EQ(copy.GetChangedMask(), 0u);

    // At 2.2 and below there is no record ID, so the same archive without its first 4 bytes must
    // load to the same size.
    theFileVersion = 2.2;
    MountSizeData old;
    CArchive withoutId(CArchive::load, std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()));
    old.Load(withoutId);
    ExpectSameSize(old, size);
    EXPECT_EQ(old.GetRecordId(), 0);

    // The version is put back so that the cut archives below carry their record ID.
    theFileVersion = ProgramVersion;
    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& a) {
        MountSizeData s;
        s.Load(a);
    });
}

TEST_F(CatalogueRecordForms, MountTableStreamCommands)
{
    MountData table;
    EXPECT_EQ(table.Describe(), "MountData: 0");
    MountSizeData size;
    FillSize(size, "Small", {{30, 1}});
    const std::string sizeForm = Bytes({2}) + Written(size, false, true);
    // Add a size, a child of another kind, then the table's own field.
    std::istringstream add(Bytes({0, 20}) + Le32(44) + sizeForm);
    table.ReadFromStream(add);
    ASSERT_EQ(table.GetSizeCount(), 1u);
    ExpectSameSize(table.GetSize(0), size);
    EXPECT_EQ(table.GetSize(0).GetRecordId(), 0);

    // Class 21 is not a table's child, so nothing is added. The read stops after the 6 bytes of
    // command, class and ID, and leaves the size form unread.
    std::istringstream other(Bytes({0, 21}) + Le32(44) + sizeForm);
    table.ReadFromStream(other);
    EXPECT_EQ(table.GetSizeCount(), 1u);
    EXPECT_EQ(other.tellg(), 6);

    MountData source;
    FillTable(source);
    // Bit 0 is cleared because field 0 is read. Field 5 is not in the data, so bit 5 stays.
    table.SetFieldChanged(0);
    table.SetFieldChanged(5);
    std::istringstream fields(Bytes({2}) + Written(source, false, true));
    table.ReadFromStream(fields);
    EXPECT_EQ(table.GetDescriptions(), source.GetDescriptions());
    EXPECT_EQ(table.GetChangedMask(), 1u << 5); // per field

    // The record ID of the add command was not kept: removing by it finds
    // nothing.
    std::istringstream remove(Bytes({1, 20}) + Le32(44));
    table.ReadFromStream(remove);
    EXPECT_EQ(table.GetSizeCount(), 1u);

    // A table's command byte is not skipped over when it is white space.
    std::istringstream spaced(Bytes({' ', 2}) + Le16(1));
    table.ReadFromStream(spaced);
    EXPECT_EQ(table.GetDescriptions(), source.GetDescriptions());
    EXPECT_EQ(spaced.tellg(), 1);

    // Descriptions cut before the last: the string text.
    EXPECT_EQ(ReadError(table, Bytes({2}) + Le16(0) + Le32(3) + Le32(1) + "a"),
              "Attempt to read string from faulty stream: MountData: 0");
    std::istringstream failed;
    // A stream with eofbit set before the read is refused with a throw.
    failed.setstate(std::ios::eofbit);
    EXPECT_THROW(table.ReadFromStream(failed), DatabaseRecord::DispatchReadError);
}

TEST_F(CatalogueRecordForms, MountTableArchiveAndTraversal)
{
    MountData table;
    FillTable(table);
    table.SetRecordId(3);
    const auto bytes = Stored(table);
    MountData copy;
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    EXPECT_TRUE(in.IsBufferEmpty());
    EXPECT_EQ(copy.GetRecordId(), 3);
    EXPECT_EQ(copy.GetDescriptions(), table.GetDescriptions());
    ASSERT_EQ(copy.GetSizeCount(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i)
        ExpectSameSize(copy.GetSize(i), table.GetSize(i));
    std::ostringstream a, b;
    table.WriteCsv(a);
    copy.WriteCsv(b);
    EXPECT_EQ(a.str(), b.str());

    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& ar) {
        MountData t;
        t.Load(ar);
    });
    // A size count of 4,294,967,295 with one size's bytes.
    std::vector<std::uint8_t> huge{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    huge.insert(huge.end(), bytes.begin() + 8, bytes.end());
    MountData t;
    CArchive hugeIn(CArchive::load, huge);
    EXPECT_THROW(t.Load(hugeIn), CArchiveException);

    struct Counter : DatabaseRecord::TraverseAction
    {
        bool Visit(DatabaseRecord*) override { return ++visits, true; }
        int visits = 0;
    } counter;
    // `Traverse` returns false even though `Visit` answers true. Only one visit happens, even
    // though the table holds two sizes.
    EXPECT_FALSE(table.Traverse(counter));
    EXPECT_EQ(counter.visits, 1);
}

// ---- ProductCatalog ----

TEST_F(CatalogueRecordForms, CatalogueDescriptionAndChangedFields)
{
    ProductCatalog catalogue;
    ASSERT_TRUE(ReadCatalogueText(catalogue, ReadFile(SampleCataloguePath())));
    catalogue.SetRecordId(7);
    EXPECT_EQ(catalogue.Describe(), "ProductCatalog: 7: " + catalogue.GetName());

    catalogue.SetAllFields();
    const std::string all = Written(catalogue, true, true);
    // The first write cleared the mask, so writing changed fields again without the marker yields
    // nothing.
    EXPECT_EQ(Written(catalogue, true, false), "");
    EXPECT_EQ(catalogue.GetChangedMask(), 0u);
    // Name, two doubles, the count, four amounts, a double, two amounts, a
    // double, an amount; the marker.
    const std::size_t nameSize = 4 + catalogue.GetName().size();
    // The catalogue has 13 fields, 0 to 12, each with a 2-byte tag, and the marker is 13. Apart
    // from the name, the fixed part comes to 92 bytes.
    EXPECT_EQ(all.size(), 2 + nameSize + 12 * 2 + 8 + 8 + 4 + 4 * 4 + 8 + 2 * 4 + 8 + 4 + 2);
    EXPECT_EQ(all.substr(all.size() - 2), Le16(13));
}

TEST_F(CatalogueRecordForms, CatalogueStreamGoldenAndRoundTrip)
{
    ProductCatalog defaults;
    defaults.SetFieldChanged(3);
    defaults.SetFieldChanged(7);
    defaults.SetFieldChanged(11);
    std::string vat(8, '\0');
    const double twenty = 20.0;
    std::memcpy(vat.data(), &twenty, 8);
    // Field 3 defaults to 8, field 7 to 3000 and field 11 to the VAT rate 20.0, which is compared
    // as the double's 8 bytes in memory.
    EXPECT_EQ(Written(defaults, true, true), Le16(3) + Le32(8) + Le16(7) + Le32(3000) + Le16(11) + vat + Le16(13));

    ProductCatalog source;
    ASSERT_TRUE(ReadCatalogueText(source, ReadFile(SampleCataloguePath())));
    ProductCatalog copy;
    // After the read, bit 2 is cleared and bit 20, which belongs to no field, stays.
    copy.SetFieldChanged(2);
    copy.SetFieldChanged(20);
    std::istringstream in(Bytes({2}) + Written(source, false, true));
    copy.ReadFromStream(in);
    EXPECT_EQ(copy.GetName(), source.GetName());
    EXPECT_EQ(copy.GetDiscount(), source.GetDiscount());
    EXPECT_EQ(copy.GetMaxDiscountProducts(), source.GetMaxDiscountProducts());
    EXPECT_EQ(copy.GetCatalogReorderCharge(), source.GetCatalogReorderCharge());
    EXPECT_EQ(copy.GetVatRate(), source.GetVatRate());
    EXPECT_EQ(copy.GetOverseasSurcharge(), source.GetOverseasSurcharge());
    EXPECT_EQ(copy.GetChangedMask(), 1u << 20);

    // Field updates that end at 13 leave the later bytes unread.
    ProductCatalog partial;
    partial.SetFieldChanged(1);
    partial.SetFieldChanged(2);
    // The read stops at marker 13 after 1 + 2 + 4 + 2 = 9 bytes. The mask stays 6 (bits 1 and 2)
    // because neither field 1 nor field 2 was read.
    std::istringstream some(Bytes({2}) + Le16(12) + Le32(250) + Le16(13) + Le16(0));
    partial.ReadFromStream(some);
    EXPECT_EQ(partial.GetOverseasSurcharge(), Money(250));
    EXPECT_EQ(partial.GetChangedMask(), 6u);
    EXPECT_EQ(some.tellg(), 9);
}

TEST_F(CatalogueRecordForms, CatalogueStreamChildren)
{
    ProductCatalog catalogue;
    ProductDetails product;
    MakeDistinctProduct(product, 55);
    const std::string productForm = Bytes({2}) + Written(product, false, true);
    // The catalogue's command byte is found after white space.
    std::istringstream add(Bytes({' ', '\n', 0, 21}) + Le32(8) + productForm);
    catalogue.ReadFromStream(add);
    ASSERT_EQ(catalogue.GetProducts().size(), 1u);
    EXPECT_EQ(WrittenColumns(*catalogue.FindProduct(55)), WrittenColumns(product));

    // A repeated ID keeps the first.
    ProductDetails second;
    MakeDistinctProduct(second, 55);
    // The second product also has ID 55, with long name "Z". It is not taken, so the first
    // product's "T0" remains.
    std::istringstream again(Bytes({0, 21}) + Le32(9) + Bytes({2}) + Le16(0) + Le32(1) + "Z" + Le16(6) + Le32(55) +
                             Le16(54));
    catalogue.ReadFromStream(again);
    EXPECT_EQ(catalogue.FindProduct(55)->GetLongName(), "T0");

    // The mount table.
    MountData source;
    FillTable(source);
    // Class 19 is the catalogue's mount table. Its form replaces the table's descriptions.
    std::istringstream mounts(Bytes({0, 19}) + Le32(2) + Bytes({2}) + Written(source, false, true));
    catalogue.ReadFromStream(mounts);
    EXPECT_EQ(catalogue.GetMountData().GetDescriptions(), source.GetDescriptions());

    // Remove by record ID: the first product, in ID order, that bears it.
    catalogue.FindProduct(55)->SetRecordId(12);
    std::istringstream wrongKind(Bytes({1, 20}) + Le32(12));
    catalogue.ReadFromStream(wrongKind);
    EXPECT_EQ(catalogue.GetProducts().size(), 1u);
    std::istringstream remove(Bytes({1, 21}) + Le32(12));
    catalogue.ReadFromStream(remove);
    EXPECT_TRUE(catalogue.GetProducts().empty());

    // Data that ends before the command, the class type or the record ID
    // ends the reading quietly; so does white space alone.
    for (const std::string& data : {std::string(), Bytes({2}), Bytes({0, 21}), Bytes({1}), std::string("  ")})
        EXPECT_EQ(ReadError(catalogue, data), "(no error)");
    // A stream already faulty is refused, and a child's list cut short raises
    // the child's text.
    std::istringstream failed;
    // A stream that already has failbit set is refused before any read.
    failed.setstate(std::ios::failbit);
    try {
        catalogue.ReadFromStream(failed);
        ADD_FAILURE() << "no exception";
    } catch (const DatabaseRecord::DispatchReadError& e) {
        EXPECT_STREQ(e.what(), "Attempt to read from faulty stream: ProductCatalog: 0: ");
    }
    // The child mount table's failure is reported with the table's own description, not the
    // catalogue's.
    EXPECT_EQ(ReadError(catalogue, Bytes({0, 19}) + Le32(2) + Bytes({2}) + Le16(0) + Le32(3) + Le32(0)),
              "Attempt to read string from faulty stream: MountData: 0");
}

TEST_F(CatalogueRecordForms, CatalogueArchiveRoundTrip)
{
    ProductCatalog source;
    ASSERT_TRUE(ReadCatalogueText(source, ReadFile(SampleCataloguePath())));
    source.SetRecordId(70);
    theFileVersion = ProgramVersion;
    const auto bytes = Stored(source);
    ProductCatalog copy;
    // `Load` clears every changed bit.
    copy.SetAllFields();
    CArchive in(CArchive::load, bytes);
    copy.Load(in);
    EXPECT_TRUE(in.IsBufferEmpty());
    EXPECT_EQ(copy.GetRecordId(), 70);
    EXPECT_EQ(copy.GetChangedMask(), 0u);
    // Every product but its Special flag, which the archive does not hold.
    ASSERT_EQ(copy.GetProducts().size(), source.GetProducts().size());
    bool anySpecial = false;
    for (const auto& [id, product] : source.GetProducts()) {
        auto expected = WrittenColumns(*product);
        anySpecial = anySpecial || expected[14] == "1";
        expected[14] = "0";
        ASSERT_NE(copy.FindProduct(id), nullptr);
        EXPECT_EQ(WrittenColumns(*copy.FindProduct(id)), expected) << id;
    }
    // The sample catalogue holds at least one Special product, so dropping the flag is actually
    // tested.
    EXPECT_TRUE(anySpecial);
    // The settings line and the mount section.
    const std::string a = WriteCatalogueText(source), b = WriteCatalogueText(copy);
    // Compares the settings line and everything from the empty line before "Mount" onward. The
    // product lines are checked above, apart from Special.
    EXPECT_EQ(b.substr(0, b.find('\n')), a.substr(0, a.find('\n')));
    EXPECT_EQ(b.substr(b.find("\n\nMount")), a.substr(a.find("\n\nMount")));

    // Stored again, the same bytes.
    EXPECT_EQ(Stored(copy), bytes);
}

TEST_F(CatalogueRecordForms, CatalogueArchiveEndsEarly)
{
    ProductCatalog source;
    ProductRow row;
    row.Set("Long", "Print").Set("ID", 3);
    // A minimal catalogue: one product with ID 3, and a mount table with one description and one
    // size.
    ASSERT_TRUE(ReadCatalogueText(source, CatalogueFileText({row}, MountSectionText({"A"}, {{"S", {"1"}, {"2"}}}))));
    const auto bytes = Stored(source);
    ExpectEveryPrefixEndsEarly(bytes, [](CArchive& a) {
        ProductCatalog c;
        c.Load(a);
    });
    // A product count of 4,294,967,295 in front of one product.
    auto huge = bytes;
    // Bytes 4 to 7, which follow the record ID, hold the product count.
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;
    ProductCatalog c;
    CArchive in(CArchive::load, huge);
    EXPECT_THROW(c.Load(in), CArchiveException);
}

TEST_F(CatalogueRecordForms, CatalogueArchiveVersionGates)
{
    struct Case
    {
        double version;
        bool catalogReorder, nonCrp, nonStandalone, hardback, vat, overseas;
    };
    // Each setting appears only above its gate. The pairs show where each gate falls: catalogue
    // reorder between 2.0463 and 2.0464, non-CRP between 2.0297 and 2.0298, non-standalone between
    // 2.054 and 2.2, hardback between 2.351 and 2.354, VAT between 2.354 and 2.391, and overseas
    // between 2.391 and 2.392.
    const Case cases[] = {
        {2.453, true, true, true, true, true, true},       {2.392, true, true, true, true, true, true},
        {2.391, true, true, true, true, true, false},      {2.354, true, true, true, true, false, false},
        {2.351, true, true, true, false, false, false},    {2.21, true, true, true, false, false, false},
        {2.2, true, true, true, false, false, false},      {2.054, true, true, false, false, false, false},
        {2.0464, true, true, false, false, false, false},  {2.0463, false, true, false, false, false, false},
        {2.0298, false, true, false, false, false, false}, {2.0297, false, false, false, false, false, false},
    };
    const ProductCatalog d;
    for (const Case& c : cases) {
        // An archive of that version, written out here: no products, an
        // empty mount table, the name and the settings it holds.
        CArchive out;
        // Record IDs exist only above 2.2: 5 for the catalogue and 6 for its mount table.
        const bool ids = c.version > 2.2;
        if (ids)
            out << std::int32_t{5};
        out << std::uint32_t{0};
        if (ids)
            out << std::int32_t{6};
        // The empty mount table's two zero counts, then the name "N".
        out << std::uint32_t{0} << std::uint32_t{0} << std::string("N");
        out << 1.25 << 2.5 << std::uint32_t{3} << std::int32_t{4};
        if (c.catalogReorder)
            out << std::int32_t{5};
        out << std::int32_t{6} << std::int32_t{7};
        if (c.nonCrp)
            out << 8.5;
        if (c.nonStandalone)
            out << std::int32_t{9};
        if (c.hardback)
            out << std::int32_t{10};
        if (c.vat)
            out << 11.5;
        if (c.overseas)
            out << std::int32_t{12};

        theFileVersion = c.version;
        ProductCatalog loaded;
        CArchive in(CArchive::load, out.Bytes());
        loaded.Load(in);
        EXPECT_TRUE(in.IsBufferEmpty()) << c.version;
        EXPECT_EQ(loaded.GetRecordId(), ids ? 5 : 0);
        EXPECT_EQ(loaded.GetMountData().GetRecordId(), ids ? 6 : 0);
        EXPECT_EQ(loaded.GetName(), "N");
        EXPECT_EQ(loaded.GetDiscount(), 1.25);
        EXPECT_EQ(loaded.GetDiscountReduction(), 2.5);
        EXPECT_EQ(loaded.GetMaxDiscountProducts(), 3u);
        EXPECT_EQ(loaded.GetCustomReorderCharge(), Money(4));
        // A setting the archive lacks keeps the default of a new catalogue.
        EXPECT_EQ(loaded.GetCatalogReorderCharge(), c.catalogReorder ? Money(5) : d.GetCatalogReorderCharge());
        EXPECT_EQ(loaded.GetMinimumOrder(), Money(6));
        EXPECT_EQ(loaded.GetRetouchCharge(), Money(7));
        EXPECT_EQ(loaded.GetNonCrpSurcharge(), c.nonCrp ? 8.5 : d.GetNonCrpSurcharge());
        EXPECT_EQ(loaded.GetNonStandaloneSurcharge(), c.nonStandalone ? Money(9) : d.GetNonStandaloneSurcharge());
        EXPECT_EQ(loaded.GetHardbackCharge(), c.hardback ? Money(10) : d.GetHardbackCharge());
        EXPECT_EQ(loaded.GetVatRate(), c.vat ? 11.5 : d.GetVatRate());
        EXPECT_EQ(loaded.GetOverseasSurcharge(), c.overseas ? Money(12) : d.GetOverseasSurcharge());
    }
}

TEST_F(CatalogueRecordForms, CatalogueArchiveBelow2039TakesZeroPricedProductsFromTheGlobalCatalogue)
{
    ProductRow a, b, zero, kept, discontinued, absent;
    a.Set("Long", "Global A").Set("ID", 3).Set("Full", "1.5");
    b.Set("Long", "Global B").Set("ID", 49).Set("Full", "2");
    // The global catalogue gets product 3 at 1.50 and product 49 at 2.00.
    ASSERT_TRUE(ReadCatalogueText(theProductCatalog, CatalogueFileText({a, b}, "")));

    zero.Set("Long", "Zero").Set("ID", 3);
    kept.Set("Long", "Kept").Set("ID", 49);
    discontinued.Set("Long", "Gone").Set("ID", 5).Set("Discontinued", 1);
    absent.Set("Long", "Absent").Set("ID", 6);
    ProductCatalog source;
    ASSERT_TRUE(ReadCatalogueText(source, CatalogueFileText({zero, kept, discontinued, absent}, "")));
    const std::size_t globalSize = theProductCatalog.GetProducts().size();

    // Only 2.0389 falls below 2.039.
    for (double v : {2.0463, 2.039, 2.0389}) {
        // The archive as these versions stored it: no record IDs, no later
        // fields or settings.
        CArchive out;
        // At these versions the archive holds no record IDs, and its settings end with the non-CRP
        // double 3.0, with no catalogue reorder charge.
        out << static_cast<std::uint32_t>(source.GetProducts().size());
        for (const auto& entry : source.GetProducts()) {
            const auto form = ProductArchiveAt(*entry.second, v);
            out.Write(form.data(), form.size());
        }
        out << std::uint32_t{0} << std::uint32_t{0} << std::string();
        out << 6.7 << 0.5 << std::uint32_t{8} << std::int32_t{10} << std::int32_t{0} << std::int32_t{3000} << 3.0;

        theFileVersion = v;
        ProductCatalog loaded;
        CArchive in(CArchive::load, out.Bytes());
        loaded.Load(in);
        EXPECT_TRUE(in.IsBufferEmpty()) << v;
        // Below 2.039, product 3 is taken from the global catalogue and gets its name and its 150
        // pence. Products 49 and 5 keep their own data at every version.
        const bool fixed = v < 2.039;
        EXPECT_EQ(loaded.FindProduct(3)->GetLongName(), fixed ? "Global A" : "Zero") << v;
        EXPECT_EQ(loaded.FindProduct(3)->GetFullPrice(), Money(fixed ? 150 : 0)) << v;
        EXPECT_EQ(loaded.FindProduct(49)->GetLongName(), "Kept");
        EXPECT_EQ(loaded.FindProduct(5)->GetLongName(), "Gone");
        // A zero-priced product the global catalogue lacks stays as it is,
        // and the look-up adds nothing to the global catalogue.
        EXPECT_EQ(loaded.FindProduct(6)->GetLongName(), "Absent");
        // The global catalogue still has exactly as many products as before.
        EXPECT_EQ(theProductCatalog.GetProducts().size(), globalSize);
    }
}

TEST_F(CatalogueRecordForms, CatalogueTraversalVisitsTheFirstProductOnly)
{
    ProductCatalog catalogue;
    ProductRow a, b;
    a.Set("Long", "A").Set("ID", 4);
    b.Set("Long", "B").Set("ID", 2);
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText({a, b}, "")));
    catalogue.SetRecordId(40);

    struct Recorder : DatabaseRecord::TraverseAction
    {
        bool Visit(DatabaseRecord* r) override
        {
            seen.push_back(r->Describe() + " under " + std::to_string(parentId) + " as " + std::to_string(classType));
            return answer;
        }
        bool answer = true;
        std::vector<std::string> seen;
    } action;
    // The catalogue's visit reports these values, and they must be the same after `Traverse`
    // returns.
    action.parentId = 5;
    action.classType = 9;
    // A product keeps the base's traversal, which visits nothing.
    EXPECT_FALSE(catalogue.Traverse(action));
    // There is one visit, for the catalogue itself, and none for its two products.
    EXPECT_EQ(action.seen, std::vector<std::string>{"ProductCatalog: 40:  under 5 as 9"});
    EXPECT_EQ(action.parentId, 5);
    EXPECT_EQ(action.classType, 9);

    // When the visit answers false, `Traverse` still returns false and leaves `parentId` and
    // `classType` unchanged.
    action.answer = false;
    action.seen.clear();
    EXPECT_FALSE(catalogue.Traverse(action));
    EXPECT_EQ(action.parentId, 5);
    EXPECT_EQ(action.classType, 9);

    MountData table;
    // Cloning into a record of a different class gives nullptr.
    EXPECT_EQ(catalogue.CloneInto(&table), nullptr);
}
