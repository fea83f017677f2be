#include "model/PackTemplateFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iomanip>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "PackFixture.h"
#include "common/CsvField.h"

using namespace pack_test;

namespace {

const char* const PartHeader =
    "Pack Template,MountType,ServiceType,Description,Short Description,Price,NoPrintForm,NoPrintWeb,NoPandP,"
    "AddOn,NoQtyDiscount,ImageMixin,Type,Qty,M,MT,Type1,Qty1,M1,MT1,Type2,Qty2,M2,MT2,Type3,Qty3,M3,MT3,Type4,"
    "Qty4,M4,MT4,Type5,Qty5,M5,MT5,Type6,Qty6,M6,MT6,Type7,Qty7,M7,MT7,Type8,Qty8,M8,MT8,Type9,Qty9,M9,MT9";

// One row of a pack-template file: every field quoted, without its line end.
std::string Row(const std::vector<std::string>& fields)
{
    std::ostringstream out;
    for (size_t i = 0; i < fields.size(); ++i)
        WriteCsvField(out, fields[i], i != 0);
    return out.str();
}

// A file of rows in its on-disk form (CR LF line ends).
std::string File(const std::vector<std::string>& rows, const std::string& header = PartHeader)
{
    std::string text = header + "\r\n";
    for (const std::string& row : rows)
        text += row + "\r\n";
    return text;
}

std::vector<std::string> Slots(const std::vector<std::vector<std::string>>& used, size_t slots, size_t fieldsPerSlot)
{
    std::vector<std::string> fields;
    for (size_t i = 0; i < slots; ++i)
        for (size_t f = 0; f < fieldsPerSlot; ++f)
            fields.push_back(i < used.size() ? used[i][f] : "");
    return fields;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A row of the current version: mount type 2, service type 1, flags given as
// six digits, up to ten slots of {name, quantity, mono, mount}.
std::string CurrentRow(const std::string& description, const std::string& price = "1.5",
                       const std::string& flags = "000000",
                       const std::vector<std::vector<std::string>>& slots = {{"A", "1", "0", "1"}},
                       const std::string& mountType = "2")
{
    std::vector<std::string> fields{"2.453", mountType, "1", description, "Short", price};
    for (char flag : flags)
        fields.push_back(std::string(1, flag));
    return Row(Concat(fields, Slots(slots, 10, 4)));
}

// The fields of every line of a text (CR LF read as one line end).
std::vector<std::vector<std::string>> Records(const std::string& bytes)
{
    std::stringbuf raw(bytes);
    TextModeReadBuf text(&raw);
    std::istream in(&text);
    std::vector<std::vector<std::string>> records(1);
    while (true) {
        std::string field;
        bool end = false;
        ReadCsvField(in, field, end);
        if (in.fail())
            break;
        records.back().push_back(field);
        if (end)
            records.emplace_back();
    }
    if (records.back().empty())
        records.pop_back();
    return records;
}

class PackTemplateFile : public PackTest
{
protected:
    void Read(const std::string& bytes) { ReadSetBytes(set, bytes); }
    PackTemplateRead ReadResult(const std::string& bytes) { return ReadSetText(set, bytes); }

    const PackDetails& Pack(uint32_t index) const
    {
        static const PackDetails none;
        std::shared_ptr<PackDetails> pack = set.GetPack(index);
        EXPECT_TRUE(pack) << "no pack " << index;
        return pack ? *pack : none;
    }

    // The lines of a pack as {product, quantity, mono, mount}.
    std::vector<std::vector<int64_t>> Lines(uint32_t index) const
    {
        std::vector<std::vector<int64_t>> lines;
        for (const PackItem& line : Pack(index).GetItems())
            lines.push_back({line.productId, line.quantity, line.mono, line.mount});
        return lines;
    }

    std::vector<bool> Flags(uint32_t index) const
    {
        const PackDetails& pack = Pack(index);
        return {pack.GetNoPrintForm(), pack.GetNoPrintWeb(),    pack.GetNoPandP(),
                pack.GetAddOn(),       pack.GetNoQtyDiscount(), pack.GetImageMixin()};
    }

    // Checks that a current row read after an older one came out aligned.
    void ExpectCurrentRow(uint32_t index, const std::string& description) const
    {
        EXPECT_EQ(Pack(index).GetDescription(), description);
        EXPECT_EQ(Pack(index).GetShortDescription(), "Short");
        EXPECT_EQ(Pack(index).GetPrice(), Money(150));
        EXPECT_EQ(Lines(index), (std::vector<std::vector<int64_t>>{{PrintA, 1, 0, 1}}));
    }

    PacksCollection set;
};

// ---------------------------------------------------------------- writing

TEST_F(PackTemplateFile, HeaderNamesTheFiftyTwoColumns)
{
    EXPECT_EQ(PackTemplateHeader(), PartHeader);
    ASSERT_EQ(Records(PackTemplateHeader() + "\n").size(), 1u);
    EXPECT_EQ(Records(PackTemplateHeader() + "\n")[0].size(), 52u);
    EXPECT_STREQ(PackTemplateFirstField, "Pack Template");
}

TEST_F(PackTemplateFile, EmptySetWritesTheHeaderOnly)
{
    EXPECT_EQ(WriteSetBytes(set), file_test::ReadFile(DataPath("PackTemplateEmpty.csv")));
}

PacksCollection ThreePacks()
{
    PacksCollection set;
    set.SetMountType(2);
    set.SetServiceType(1);

    auto family = MakePack("Family \"Classic\"", {Line(PrintA, 2, true), Line(PrintB, 1, false, true)}, 1250);
    family->SetShortDescription("Fam");
    family->SetNoPrintForm(true);
    family->SetAddOn(true);
    set.AddPack(family);

    // The unknown product's slot is written as unused.
    set.AddPack(MakePack("Keyrings", {Line(Keyring, 3), Line(UnknownProductId, 2, true), Line(Combi, 0, true)}));

    auto big = MakePack("Big", {}, 1234567);
    big->SetShortDescription("Big one");
    for (uint32_t i = 1; i <= 11; ++i)
        big->AddItem(Line(PrintA, i, true));
    big->SetNoPrintForm(true);
    big->SetNoPrintWeb(true);
    big->SetNoPandP(true);
    big->SetAddOn(true);
    big->SetNoQtyDiscount(true);
    big->SetImageMixin(true);
    set.AddPack(big);
    return set;
}

TEST_F(PackTemplateFile, WritesTheGoldenBytes)
{
    const PacksCollection three = ThreePacks();
    const std::string bytes = WriteSetBytes(three);
    EXPECT_EQ(bytes, file_test::ReadFile(DataPath("PackTemplateThreePacks.csv")));

    const auto records = Records(bytes);
    ASSERT_EQ(records.size(), 4u);
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 52u);
    // Writing changes nothing in the set.
    EXPECT_EQ(three.GetPack(2)->GetItems().size(), 11u);
    EXPECT_EQ(three.GetPack(1)->GetItems().size(), 3u);
}

TEST_F(PackTemplateFile, ThroughTextModeFilesOnDisk)
{
    char pattern[] = "/tmp/qm_packtemplate_XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string path = pattern;
    {
        TextOutputFile out(path);
        ASSERT_TRUE(out.is_open());
        ThreePacks().WriteCsv(out);
        out.close();
        EXPECT_FALSE(out.fail());
    }
    EXPECT_EQ(file_test::ReadFile(path), file_test::ReadFile(DataPath("PackTemplateThreePacks.csv")));
    {
        TextInputFile in(path);
        ASSERT_TRUE(in.is_open());
        std::string first;
        ReadCsvField(in, first);
        EXPECT_EQ(first, PackTemplateFirstField);
        set.ReadCsv(in);
    }
    std::remove(path.c_str());
    EXPECT_EQ(set.GetPackCount(), 3u);
    EXPECT_EQ(Pack(2).GetItems().size(), 10u);
}

TEST_F(PackTemplateFile, WritesTheDefaultNotationWhateverTheStream)
{
    const PacksCollection three = ThreePacks();
    std::stringbuf raw;
    TextModeWriteBuf text(&raw);
    std::ostream out(&text);
    out << std::fixed << std::setprecision(2) << std::showpoint;
    three.WriteCsv(out);
    out.flush();
    EXPECT_EQ(raw.str(), file_test::ReadFile(DataPath("PackTemplateThreePacks.csv")));
    EXPECT_EQ(out.precision(), 2);
    EXPECT_TRUE(out.flags() & std::ios_base::fixed);
}

TEST_F(PackTemplateFile, PricesKeepEveryPenny)
{
    const struct
    {
        int32_t pence;
        const char* written;
    } cases[] = {
        {1250, "12.5"},
        {0, "0"},
        {5, "0.05"},
        {100, "1"},
        {1999, "19.99"},
        {999999, "9999.99"},
        {1000000, "10000"},
        {1234567, "12345.67"},
        {1000001, "10000.01"},
        {9999999, "99999.99"},
        {2147483647, "21474836.47"},
        {-150, "-1.5"},
        {-2147483647 - 1, "-21474836.48"},
    };
    for (const auto& c : cases) {
        PacksCollection one;
        one.AddPack(MakePack("P", {}, c.pence));
        const auto records = Records(WriteSetBytes(one));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[1][5], c.written) << c.pence;

        PacksCollection back;
        ReadSetBytes(back, WriteSetBytes(one));
        EXPECT_EQ(back.GetPack(0)->GetPrice(), Money(c.pence)) << c.written;
    }
}

// ---------------------------------------------------------------- reading

TEST_F(PackTemplateFile, ReadsItsOwnOutputBack)
{
    Read(file_test::ReadFile(DataPath("PackTemplateThreePacks.csv")));
    EXPECT_EQ(theFileVersion, ProgramVersion);
    EXPECT_EQ(set.GetMountType(), 2);
    EXPECT_EQ(set.GetServiceType(), 1);
    EXPECT_EQ(set.GetChangedMask(), 0u);
    ASSERT_EQ(set.GetPackCount(), 3u);

    EXPECT_EQ(Pack(0).GetDescription(), "Family \"Classic\"");
    EXPECT_EQ(Pack(0).GetShortDescription(), "Fam");
    EXPECT_EQ(Pack(0).GetPrice(), Money(1250));
    EXPECT_EQ(Flags(0), (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(Lines(0), (std::vector<std::vector<int64_t>>{{PrintA, 2, 0, 1}, {PrintB, 1, 1, 0}}));
    EXPECT_EQ(Pack(0).GetChangedMask(), 0u);

    // The unknown product's line is gone; the rest keep their order.
    EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{Keyring, 3, 0, 0}, {Combi, 0, 0, 1}}));
    EXPECT_EQ(Pack(1).GetPrice(), Money(0));

    EXPECT_EQ(Pack(2).GetPrice(), Money(1234567));
    EXPECT_EQ(Flags(2), std::vector<bool>(6, true));
    ASSERT_EQ(Pack(2).GetItems().size(), 10u);
    EXPECT_EQ(Pack(2).GetItems().back().quantity, 10u);
}

TEST_F(PackTemplateFile, LineEndsOfEitherKindReadTheSame)
{
    std::string bytes = file_test::ReadFile(DataPath("PackTemplateThreePacks.csv"));
    std::string lf;
    for (char c : bytes)
        if (c != '\r')
            lf += c;
    PacksCollection fromLf;
    ReadSetBytes(fromLf, lf);
    Read(bytes);
    ASSERT_EQ(fromLf.GetPackCount(), 3u);
    EXPECT_EQ(WriteSetBytes(fromLf), WriteSetBytes(set));
}

TEST_F(PackTemplateFile, DescriptionsAreReadAsTheyStand)
{
    Read(File({Row(Concat({"2.453", "1", "2", "  Two  blanks ", " x  ", "1"}, Slots({}, 16, 1)))}));
    // six flags and ten slots: 6 + 40 = 46 empty fields after the price
    ASSERT_EQ(set.GetPackCount(), 1u);
    EXPECT_EQ(Pack(0).GetDescription(), "  Two  blanks ");
    EXPECT_EQ(Pack(0).GetShortDescription(), " x  ");
}

TEST_F(PackTemplateFile, VersionTwoPointZero)
{
    // Below every gate but the mono flag: no mount or service type, no flags,
    // eight slots of three fields, mount flags from the products, "EImage"
    // renamed, and the no-mount rule for a short description holding nomount.
    const std::vector<std::vector<std::string>> slots{{"A", "2", "1"}, {"B", "1", "0"}, {"EImage", "1", "0"}};
    const std::string old = Row(Concat({"2.0", "Old", "Plain", "5"}, Slots(slots, 8, 3)));
    const std::string noMount = Row(Concat({"2.0", "Old", "With NoMOUNT", "5"}, Slots(slots, 8, 3)));
    set.SetMountType(7);
    set.SetServiceType(0);
    Read(File({old, noMount}));
    ASSERT_EQ(set.GetPackCount(), 2u);
    EXPECT_EQ(set.GetMountType(), 1);
    EXPECT_EQ(set.GetServiceType(), 2);
    EXPECT_EQ(theFileVersion, 2.0);
    EXPECT_EQ(Pack(0).GetPrice(), Money(500));
    EXPECT_EQ(Flags(0), std::vector<bool>(6, false));
    EXPECT_EQ(Lines(0), (std::vector<std::vector<int64_t>>{{PrintA, 2, 1, 1}, {PrintB, 1, 0, 0}, {EImage, 1, 0, 0}}));
    EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{PrintA, 2, 1, 0}, {PrintB, 1, 0, 0}, {EImage, 1, 0, 0}}));

    // A current row after it is read in step.
    Read(File({old, CurrentRow("Now")}));
    ASSERT_EQ(set.GetPackCount(), 2u);
    ExpectCurrentRow(1, "Now");
    EXPECT_EQ(set.GetMountType(), 2);
    EXPECT_EQ(set.GetServiceType(), 1);
}

TEST_F(PackTemplateFile, VersionGatesAtTheirBounds)
{
    // {version, row fields after the version, expected mount type, service
    // type, flags, lines}: each row is followed by a current row that must
    // read in step.
    const struct
    {
        const char* version;
        std::vector<std::string> fields;
        int32_t mountType;
        int32_t serviceType;
        std::vector<bool> flags;
        std::vector<std::vector<int64_t>> lines;
    } cases[] = {
        // 1.0: no mono flag, mount from the product.
        {"1.0",
         Concat({"D", "S", "1"}, Slots({{"A", "2"}, {"EImage", "1"}}, 8, 2)),
         1,
         2,
         std::vector<bool>(6, false),
         {{PrintA, 2, 0, 1}, {EImage, 1, 0, 0}}},
        // 1.845: a dropped flag after each mono flag.
        {"1.845",
         Concat({"D", "S", "1"}, Slots({{"A", "2", "1", "1"}, {"B", "1", "0", "1"}}, 8, 4)),
         1,
         2,
         std::vector<bool>(6, false),
         {{PrintA, 2, 1, 1}, {PrintB, 1, 0, 0}}},
        // 2.029: mount type and mount flags not yet there; the no-mount rule.
        {"2.029",
         Concat({"D", "nomount", "1"}, Slots({{"A", "2", "0"}}, 8, 3)),
         1,
         2,
         std::vector<bool>(6, false),
         {{PrintA, 2, 0, 0}}},
        // 2.0291: mount type and mount flags read; no service type yet; no rule.
        {"2.0291",
         Concat({"3", "D", "nomount", "1"}, Slots({{"A", "2", "0", "1"}, {"B", "1", "0", "1"}}, 8, 4)),
         3,
         2,
         std::vector<bool>(6, false),
         {{PrintA, 2, 0, 1}, {PrintB, 1, 0, 1}}},
        // 2.035: NoPrintForm read, NoPrintWeb copied from it.
        {"2.035",
         Concat({"3", "0", "D", "S", "1", "1"}, Slots({{"A", "2", "0", "1"}}, 8, 4)),
         3,
         0,
         {true, true, false, false, false, false},
         {{PrintA, 2, 0, 1}}},
        // 2.044: "EImage" still renamed; NoPrintWeb read.
        {"2.044",
         Concat({"3", "0", "D", "S", "1", "1", "0"}, Slots({{"EImage", "2", "0", "0"}}, 8, 4)),
         3,
         0,
         {true, false, false, false, false, false},
         {{EImage, 2, 0, 0}}},
        // 2.052: NoPandP, still eight slots, no AddOn.
        {"2.052",
         Concat({"3", "0", "D", "S", "1", "0", "1", "1"}, Slots({{"A", "2", "0", "1"}}, 8, 4)),
         3,
         0,
         {false, true, true, false, false, false},
         {{PrintA, 2, 0, 1}}},
        // 2.0522: ten slots; "EImage" is a name the catalogue lacks.
        {"2.0522",
         Concat({"3", "0", "D", "S", "1", "0", "1", "1"},
                Slots({{"A", "2", "0", "1"}, {"EImage", "1", "0", "0"}}, 10, 4)),
         3,
         0,
         {false, true, true, false, false, false},
         {{PrintA, 2, 0, 1}, {UnknownProductId, 1, 0, 0}}},
        // 2.0542: AddOn but not yet NoQtyDiscount.
        {"2.0542",
         Concat({"3", "0", "D", "S", "1", "1", "1", "1", "1"}, Slots({}, 10, 4)),
         3,
         0,
         {true, true, true, true, false, false},
         {}},
        // 2.411: NoQtyDiscount but not yet ImageMixin.
        {"2.411",
         Concat({"3", "0", "D", "S", "1", "1", "1", "1", "1", "1"}, Slots({}, 10, 4)),
         3,
         0,
         {true, true, true, true, true, false},
         {}},
        // 2.452: one dropped field after the service type.
        {"2.452",
         Concat({"3", "0", "99", "D", "S", "1", "0", "0", "0", "0", "0", "1"}, Slots({{"A", "2", "1", "1"}}, 10, 4)),
         3,
         0,
         {false, false, false, false, false, true},
         {{PrintA, 2, 1, 1}}},
        // 2.453: this program's own rows.
        {"2.453",
         Concat({"3", "0", "D", "S", "1", "0", "0", "0", "0", "0", "1"}, Slots({{"A", "2", "1", "1"}}, 10, 4)),
         3,
         0,
         {false, false, false, false, false, true},
         {{PrintA, 2, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<std::string> fields{c.version};
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        // Read the old row alone, then followed by a current row.
        Read(File({Row(fields)}));
        ASSERT_EQ(set.GetPackCount(), 1u);
        EXPECT_EQ(set.GetMountType(), c.mountType);
        EXPECT_EQ(set.GetServiceType(), c.serviceType);
        EXPECT_EQ(Pack(0).GetDescription(), "D");
        EXPECT_EQ(Pack(0).GetPrice(), Money(100));
        EXPECT_EQ(Flags(0), c.flags);
        EXPECT_EQ(Lines(0), c.lines);

        Read(File({Row(fields), CurrentRow("Next")}));
        ASSERT_EQ(set.GetPackCount(), 2u);
        ExpectCurrentRow(1, "Next");
    }
}

TEST_F(PackTemplateFile, EndMarkers)
{
    for (const char* marker : {"{EndPacks}", "{EndReorderPacks}"}) {
        Read(File({CurrentRow("First"), marker, CurrentRow("Second")}));
        ASSERT_EQ(set.GetPackCount(), 1u) << marker;
        EXPECT_EQ(Pack(0).GetDescription(), "First");
    }
    // Markers are case-sensitive whole fields; anything else alone on its
    // line is a row that holds nothing after its version field: no pack.
    for (const char* other : {"{endpacks}", "{EndPacks} "}) {
        Read(File({CurrentRow("First"), other, CurrentRow("Second")}));
        ASSERT_EQ(set.GetPackCount(), 2u) << other;
        EXPECT_EQ(Pack(1).GetDescription(), "Second");
    }
    // With a row after it, it is a version field that is no number.
    std::string row = CurrentRow("Second");
    row.replace(0, 7, "\"{endpacks}\"");
    EXPECT_EQ(ReadResult(File({CurrentRow("First"), row})).outcome, PackTemplateRead::Outcome::Refused);
}

TEST_F(PackTemplateFile, FortyRowsGiveThirtyThreePacks)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back(
            CurrentRow("Pack " + std::to_string(i), "1.5", "000000", {{"A", "1", "0", "1"}}, i == 40 ? "3" : "2"));
    Read(File(rows));
    ASSERT_EQ(set.GetPackCount(), 33u);
    EXPECT_EQ(ReadResult(File(rows)).packsInFile, 40u);
    EXPECT_EQ(Pack(0).GetDescription(), "Pack 1");
    EXPECT_EQ(Pack(32).GetDescription(), "Pack 33");
    // The rows after the 33rd are read all the same.
    EXPECT_EQ(set.GetMountType(), 3);
}

TEST_F(PackTemplateFile, HeaderOnlyKeepsTheSetTypes)
{
    set.AddPack(MakePack("Old", {}));
    set.SetMountType(5);
    set.SetServiceType(0);
    Read(File({}));
    EXPECT_EQ(set.GetPackCount(), 0u);
    EXPECT_EQ(set.GetMountType(), 5);
    EXPECT_EQ(set.GetServiceType(), 0);
}

TEST_F(PackTemplateFile, BlankLinesAtTheEndAreNoPack)
{
    // The last row of mount type 4 and service type 0, then line ends of
    // every kind: the file holds two packs and the types of its last row.
    const std::string rows =
        File({CurrentRow("First"), CurrentRow("Last", "2", "000000", {{"B", "2", "0", "0"}}, "4")});
    const std::string lastRow = rows.substr(0, rows.size() - 2);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"no blank line", rows},
        {"a blank line", rows + "\r\n"},
        {"blank lines", rows + "\r\n\r\n\n"},
        {"a line of blanks", rows + " \t \r\n"},
        {"a lone CR", rows + "\r"},
        {"a blank line, then a lone CR", rows + "\r\n\r"},
        {"the last row ended by a lone CR", lastRow + "\r"},
        {"the last row ended by CR CR", lastRow + "\r\r"},
        {"the last row ended by LF", lastRow + "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        // Service type 0 in the last row.
        bytes.replace(bytes.rfind("\"2.453\",\"4\",\"1\""), 15, "\"2.453\",\"4\",\"0\"");
        Read(bytes);
        ASSERT_EQ(set.GetPackCount(), 2u);
        ExpectCurrentRow(0, "First");
        EXPECT_EQ(Pack(1).GetDescription(), "Last");
        EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{PrintB, 2, 0, 0}}));
        EXPECT_EQ(set.GetMountType(), 4);
        EXPECT_EQ(set.GetServiceType(), 0);
        EXPECT_EQ(theFileVersion, ProgramVersion);
    }
}

TEST_F(PackTemplateFile, ARowCutAfterItsVersionAtTheEndIsNoPack)
{
    // Two complete rows, the last of mount type 4 and service type 0, then a
    // row that ends after its version field.
    std::string rows = File({CurrentRow("First"), CurrentRow("Last", "2", "000000", {{"B", "2", "0", "0"}}, "4")});
    rows.replace(rows.rfind("\"2.453\",\"4\",\"1\""), 15, "\"2.453\",\"4\",\"0\"");
    for (const char* version : {"\"2.453\"", "2.453"}) {
        for (const char* ending : {"", "\r\n", "\n", "\r"}) {
            SCOPED_TRACE(::testing::PrintToString(std::string(version) + ending));
            Read(rows + version + ending);
            ASSERT_EQ(set.GetPackCount(), 2u);
            ExpectCurrentRow(0, "First");
            EXPECT_EQ(Pack(1).GetDescription(), "Last");
            EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{PrintB, 2, 0, 0}}));
            EXPECT_EQ(set.GetMountType(), 4);
            EXPECT_EQ(set.GetServiceType(), 0);
            EXPECT_EQ(set.GetChangedMask(), 0u);

            // As the only row: the set is empty and keeps its types.
            set.SetMountType(5);
            set.SetServiceType(1);
            Read(File({}) + version + ending);
            EXPECT_EQ(set.GetPackCount(), 0u);
            EXPECT_EQ(set.GetMountType(), 5);
            EXPECT_EQ(set.GetServiceType(), 1);
        }
    }
}

TEST_F(PackTemplateFile, BlankLineAmongRowsIsNoPack)
{
    Read(File({CurrentRow("First"), "", CurrentRow("Second")}));
    ASSERT_EQ(set.GetPackCount(), 2u);
    ExpectCurrentRow(0, "First");
    ExpectCurrentRow(1, "Second");
}

// The header is the first line, however short; read from after its first
// field, the rest of that field's line is skipped.
TEST_F(PackTemplateFile, HeaderOfOneField)
{
    const std::string bytes = File({CurrentRow("First"), CurrentRow("Second")}, "Pack Template");
    Read(bytes);
    ASSERT_EQ(set.GetPackCount(), 2u);
    EXPECT_EQ(Pack(0).GetDescription(), "First");

    std::stringbuf raw(bytes);
    TextModeReadBuf text(&raw);
    std::istream in(&text);
    std::string first;
    ReadCsvField(in, first);
    set.ReadCsv(in);
    ASSERT_EQ(set.GetPackCount(), 1u);
    EXPECT_EQ(Pack(0).GetDescription(), "Second");
}

TEST_F(PackTemplateFile, NamesPassThroughTheAliases)
{
    Read(File({CurrentRow("Aliases", "1", "000000",
                          {{"Keyring", "1", "0", "0"}, {"PxP", "1", "0", "0"}, {"pxp", "1", "0", "0"}})}));
    EXPECT_EQ(Lines(0),
              (std::vector<std::vector<int64_t>>{{Keyring, 1, 0, 0}, {PandP, 1, 0, 0}, {UnknownProductId, 1, 0, 0}}));
    const auto records = Records(WriteSetBytes(set));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][12], "2Keyring");
    EXPECT_EQ(records[1][16], "PandP");
    EXPECT_EQ(records[1][20], "pxp"); // a name the catalogue lacks is written as it was read
    EXPECT_EQ(records[1].size(), 52u);
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 16u); // writing added nothing
}

TEST_F(PackTemplateFile, LinesOfProductsTheCatalogueLacksSurviveASave)
{
    // Lines of products that a newer catalogue has, between known ones.
    const std::string golden = file_test::ReadFile(DataPath("PackTemplateUnknownProducts.csv"));
    Read(golden);
    ASSERT_EQ(set.GetPackCount(), 2u);
    EXPECT_EQ(Lines(0),
              (std::vector<std::vector<int64_t>>{
                  {PrintA, 2, 0, 1}, {UnknownProductId, 3, 1, 0}, {PrintB, 1, 1, 0}, {UnknownProductId, 1, 0, 1}}));
    std::vector<std::string> names;
    for (const PackItem& line : Pack(0).GetItems())
        names.push_back(line.unknownName);
    EXPECT_EQ(names, (std::vector<std::string>{"", "Canvas 30x20", "", "Say \"cheese\" mug"}));
    EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{UnknownProductId, 2, 0, 0}, {UnknownProductId, 1, 1, 1}}));

    // Written back byte for byte; the catalogue gains nothing.
    EXPECT_EQ(WriteSetBytes(set), golden);
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 16u);

    // The names move with their packs.
    set.SwapPacks(0, 1);
    const auto records = Records(WriteSetBytes(set));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1][12], "Photo book");
    EXPECT_EQ(records[2][16], "Canvas 30x20");
    EXPECT_EQ(records[2][24], "Say \"cheese\" mug");
}

// Each field meant to hold a number that holds other text refuses the file,
// the first in the row's order; the set and the version stay as they were.
TEST_F(PackTemplateFile, FieldsThatAreNoNumberRefuseTheFile)
{
    Read(File({CurrentRow("Kept")}));
    const std::string first = CurrentRow("First", "2", "111111", {{"A", "7", "1", "1"}}, "4");
    const struct
    {
        std::vector<std::string> fields;
        const char* column;
        const char* text;
    } cases[] = {
        {Concat({"abc", "many", "some", "Text", "S", "cheap", "yes", "1", "no", "1", "x", "(1)"},
                Slots({{"A", "lots", "y", "1"}, {"B", "(3)", "1", "z"}}, 10, 4)),
         "Pack Template", "abc"},
        {Concat({"(x)", "1", "2", "Text", "S", "1"}, Slots({}, 46, 1)), "Pack Template", "(x)"},
        {Concat({"2.453", "many", "2", "Text", "S", "1"}, Slots({}, 46, 1)), "MountType", "many"},
        {Concat({"2.453", "1", "2", "Text", "S", "cheap"}, Slots({}, 46, 1)), "Price", "cheap"},
        {Concat({"2.453", "1", "2", "Text", "S", "1", "0", "yes"}, Slots({}, 44, 1)), "NoPrintWeb", "yes"},
        {Concat({"2.453", "1", "2", "Text", "S", "1", "0", "0", "0", "0", "0", "0"},
                Slots({{"A", "1", "0", "1"}, {"B", "(3)", "1", "z"}}, 10, 4)),
         "Qty1", "(3)"},
        {Concat({"2.453", "1", "2", "Text", "S", "1", "0", "0", "0", "0", "0", "0"},
                Slots({{"A", "1", "0", "1"}, {"B", "3", "1", "z"}}, 10, 4)),
         "MT1", "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        theFileVersion = 1.5;
        const PackTemplateRead read = ReadResult(File({first, Row(c.fields)}));
        EXPECT_EQ(read.outcome, PackTemplateRead::Outcome::Refused);
        EXPECT_EQ(read.row, 3u);
        EXPECT_EQ(read.column, c.column);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(theFileVersion, 1.5);
        ASSERT_EQ(set.GetPackCount(), 1u);
        EXPECT_EQ(Pack(0).GetDescription(), "Kept");
    }
}

TEST_F(PackTemplateFile, FileEndingInsideARowKeepsWhatWasRead)
{
    std::string bytes =
        File({CurrentRow("First"), CurrentRow("Cut", "2.5", "101010", {{"A", "3", "1", "1"}, {"B", "2", "0", "0"}})});
    bytes.erase(bytes.rfind("\"B\""));
    Read(bytes);
    ASSERT_EQ(set.GetPackCount(), 2u);
    EXPECT_EQ(Pack(1).GetDescription(), "Cut");
    EXPECT_EQ(Pack(1).GetPrice(), Money(250));
    EXPECT_EQ(Lines(1), (std::vector<std::vector<int64_t>>{{PrintA, 3, 1, 1}}));

    // Cut inside a slot after its name: the line stays with what was read.
    bytes = File({CurrentRow("Cut", "2.5", "101010", {{"A", "3", "1", "1"}})});
    bytes.erase(bytes.find("\"3\"") + 2);
    Read(bytes);
    ASSERT_EQ(set.GetPackCount(), 1u);
    EXPECT_EQ(Lines(0), (std::vector<std::vector<int64_t>>{{PrintA, 3, 0, 0}}));
}

TEST_F(PackTemplateFile, PackTexts)
{
    EXPECT_EQ(theNoMountText, "nomount");
    EXPECT_EQ(thePresPhotoText, "presphoto");
    EXPECT_EQ(theMessageImageText, "messageimage");
    EXPECT_EQ(thePostageAndPackingText, "Postage and Packing");
    EXPECT_EQ(theLateOrderFeeText, "Late Order Fee");
}

} // namespace
