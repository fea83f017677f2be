/*
 * Tests a mount price table that is read from and written to CSV text made of a marker line, a
 * line of mount type descriptions, and one row per size holding a name, an ID, one price per type,
 * an empty field, then one code per type. ReadTable reads a given text as it is built, and Written
 * turns a table back into text, so most tests read, look up, and compare the written output. Mount
 * type numbers reach a column through MountTypeColumn, so the look-up tests depend on that
 * mapping. Other tests cover malformed input, adding types and sizes, deep copies, change masks
 * and the database record operations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "common/TextUtils.h"
#include "model/MountData.h"

using namespace catalogue_test;

namespace {

// A table read from the text of a mount section.
struct ReadTable : MountData
{
    // Every text handed over here, malformed ones included, is expected to make ReadCsv return
    // true, so a false return fails the calling test at the point of construction.
    explicit ReadTable(const std::string& text)
    {
        std::istringstream in(text);
        EXPECT_TRUE(ReadCsv(in));
    }
};

// Gives the exact CSV text of a table, so copies and round trips can be compared as strings.
std::string Written(const MountData& table)
{
    std::ostringstream out;
    table.WriteCsv(out);
    return out.str();
}

// Four mount types by two sizes; type t costs 1.t0 pounds in size 0 and
// 2.t0 in size 1, with codes 100 + t and 200 + t.
const std::string fourTypes = MountSectionText({"No Mount", "Standard", "Gold", "Folder"},
                                               {{"7x5", {"1", "1.1", "1.2", "1.3"}, {"100", "101", "102", "103"}},
                                                {"10x8", {"2", "2.1", "2.2", "2.3"}, {"200", "201", "202", "203"}}});

// A size records whether it was told that it changed.
class NotifiedSize : public MountSizeData
{
public:
    // Records the three arguments of each call and returns 0, so the AddPrice test can check that
    // exactly one call, (2, 0, 0), was made on the size itself.
    int NotifyChanged(int command, int a, int b) override
    {
        notifications.push_back({command, a, b});
        return 0;
    }
    std::vector<std::vector<int>> notifications;
};

} // namespace

// Type 0 and every multiple of ten mean no mount, and their column is the type divided by ten: 10
// gives 1 and 100 gives 10. Any other type is its own column, so 11 stays 11, not 1.
TEST(MountTypeTest, MultiplesOfTenMeanNoMountAndNameATenth)
{
    const struct
    {
        std::uint32_t type;
        bool noMount;
        std::uint32_t column;
    } cases[] = {{0, true, 0},  {1, false, 1}, {2, false, 2},   {9, false, 9},  {10, true, 1},
                 {20, true, 2}, {30, true, 3}, {11, false, 11}, {100, true, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsNoMountSupplied(c.type), c.noMount) << c.type;
        EXPECT_EQ(MountTypeColumn(c.type), c.column) << c.type;
    }
}

// Prices given in pounds are held in pence: "1.2" in size 0, column 2, becomes 120. A fresh read
// marks nothing as changed, either on the table or on its sizes.
TEST(MountDataTest, ReadsDescriptionsSizesPricesAndCodes)
{
    const ReadTable table(fourTypes);
    ASSERT_EQ(table.GetMountTypeCount(), 4u);
    ASSERT_EQ(table.GetSizeCount(), 2u);
    EXPECT_EQ(table.GetDescriptions(), (std::vector<std::string>{"No Mount", "Standard", "Gold", "Folder"}));
    EXPECT_EQ(table.GetSize(1).GetName(), "10x8");
    EXPECT_EQ(table.GetSize(0).GetPriceCount(), 4u);
    EXPECT_EQ(table.GetSize(0).GetPrice(2), Money(120));
    EXPECT_EQ(table.GetSize(1).GetPrice(3), Money(230));
    EXPECT_EQ(table.GetSize(1).GetCode(1), 201);
    EXPECT_EQ(table.GetChangedMask(), 0u);
    EXPECT_EQ(table.GetSize(0).GetChangedMask(), 0u);
}

// Names and codes are found through MountTypeColumn, so 10 names column 1 ("Standard") and 20 with
// size 1 gives code 202.
TEST(MountDataTest, MappedLookUps)
{
    const ReadTable table(fourTypes);
    EXPECT_EQ(table.GetMountTypeName(0), "No Mount");
    EXPECT_EQ(table.GetMountTypeName(10), "Standard");
    EXPECT_EQ(table.GetMountTypeName(30), "Folder");
    EXPECT_EQ(table.GetMountTypeName(4), "");
    // A type past the four columns returns the shared theEmptyString object itself, which is
    // checked here by address.
    EXPECT_EQ(&table.GetMountTypeName(40), &theEmptyString);
    EXPECT_EQ(table.GetSizeCode(20, 1), 202);
    EXPECT_EQ(table.GetSizeCode(2, 0), 102);
    EXPECT_EQ(table.GetSizeCode(0, 0), 100);
    EXPECT_EQ(table.GetSizeCode(20, 2), -1); // no such size
    EXPECT_EQ(table.GetSizeCode(5, 0), -1);  // no such type
    // A column past the end of a size that exists gives code -1 and price 0, the same values as a
    // missing size.
    EXPECT_EQ(table.GetSize(0).GetCode(4), -1);
    EXPECT_EQ(table.GetSize(0).GetPrice(4), Money(0));
    // A size beyond the table has no price and no code.
    EXPECT_EQ(table.GetSize(7).GetPriceCount(), 0u);
    EXPECT_EQ(table.GetSize(7).GetPrice(1), Money(0));
    EXPECT_EQ(table.GetSize(7).GetCode(1), -1);
}

// The smallest complete table has two types and two sizes. Size 1's second price "0.75" becomes 75
// pence, and a third code, which the row does not have, reads as -1.
TEST(MountDataTest, TwoDescriptionsTwoSizes)
{
    const ReadTable table("Mount Type,ID,\"0\",\"1\",,\n"
                          "Mount Description,,\"None\",\"Standard\",,\n"
                          "\"S\",\"0\",\"0\",\"0.5\",,\"7\",\"8\",,\n"
                          "\"L\",\"1\",\"0\",\"0.75\",,\"9\",\"10\",,\n");
    ASSERT_EQ(table.GetMountTypeCount(), 2u);
    ASSERT_EQ(table.GetSizeCount(), 2u);
    EXPECT_EQ(table.GetSize(1).GetPrice(1), Money(75));
    EXPECT_EQ(table.GetSize(1).GetCode(1), 10);
    EXPECT_EQ(table.GetSize(1).GetCode(2), -1);
}

TEST(MountDataTest, EmptyDescriptionEndsTheListAndShiftsTheSizeRows)
{
    // The empty second description stops the type list at "None", so the size row's fields are
    // then taken in order against one type, not by their columns.
    const ReadTable table("Mount Type,ID,\"0\",\"1\",\"2\",,\n"
                          "Mount Description,,\"None\",\"\",\"Gold\",,\n"
                          "\"S\",\"0\",\"0.25\",\"0.5\",\"0.75\",,\"7\",\"8\",\"9\",,\n");
    ASSERT_EQ(table.GetMountTypeCount(), 1u);
    ASSERT_EQ(table.GetSizeCount(), 1u);
    // One price, then the second price taken for the empty column, the third
    // for the one code.
    EXPECT_EQ(table.GetSize(0).GetPriceCount(), 1u);
    EXPECT_EQ(table.GetSize(0).GetPrice(0), Money(25));
    EXPECT_EQ(table.GetSize(0).GetCode(0), 0); // "0.75" read as an integer
}

// The marker is matched whatever its case and anywhere inside a line: "MMOUNT TYPE" still contains
// it, and the junk line before it is skipped.
TEST(MountDataTest, MarkerIsFoundInAnyCaseAfterOtherText)
{
    const ReadTable table("junk line\nMMOUNT TYPE,ID,\"0\",,\nMount Description,,\"Only\",,\n"
                          "\"S\",\"0\",\"1\",,\"5\",,\n");
    EXPECT_EQ(table.GetDescriptions(), std::vector<std::string>{"Only"});
    EXPECT_EQ(table.GetSizeCount(), 1u);
}

// Each malformed input stops reading at a definite point and keeps what came before. Every size
// that is read still holds one price per type: the row cut short after one price still reports
// two.
TEST(MountDataTest, BadInputReadsToAClearEnd)
{
    const struct
    {
        const char* name;
        std::string text;
        std::uint32_t types;
        std::uint32_t sizes;
    } cases[] = {
        {"no section", "\"A\",\"B\"\n", 0, 0},
        {"empty stream", "", 0, 0},
        {"marker line only", "Mount Type,ID", 0, 0},
        {"descriptions to the end", "Mount Type,ID\nMount Description,,\"A\",\"B\"", 2, 0},
        // The list ends with its line, without the empty fields after it.
        {"description line not ended", "Mount Type,ID\nMount Description,,\"A\"\n\"S\",\"0\",\"1\",,\"2\",,\n", 1, 1},
        {"quote never closed", "Mount Type,ID\nMount Description,,\"A\",,\n\"S\",\"0\",\"1", 1, 1},
        {"blank line ends the sizes",
         "Mount Type,ID\nMount Description,,\"A\",,\n\"S\",\"0\",\"1\",,\"2\",,\n\n\"L\",\"1\",\"1\",,\"2\",,\n", 1, 1},
        {"size row cut short", "Mount Type,ID\nMount Description,,\"A\",\"B\",,\n\"S\",\"0\",\"1\"\n", 2, 1},
    };
    for (const auto& c : cases) {
        const ReadTable table(c.text);
        EXPECT_EQ(table.GetMountTypeCount(), c.types) << c.name;
        EXPECT_EQ(table.GetSizeCount(), c.sizes) << c.name;
        // The loop checks that padding holds for every size that was read.
        for (std::uint32_t s = 0; s < table.GetSizeCount(); ++s) {
            EXPECT_EQ(table.GetSize(s).GetPriceCount(), c.types) << c.name;
        }
    }
}

// Prices and codes that do not parse become 0, and the ID "x" does not stop the row from being
// read.
TEST(MountDataTest, NumbersThatAreNotNumbersReadAsZero)
{
    const ReadTable table("Mount Type,ID\nMount Description,,\"A\",\"B\",,\n"
                          "\"S\",\"x\",\"free\",\"\",,\"code\",\"\",,\n");
    ASSERT_EQ(table.GetSizeCount(), 1u);
    EXPECT_EQ(table.GetSize(0).GetPrice(0), Money(0));
    EXPECT_EQ(table.GetSize(0).GetPrice(1), Money(0));
    EXPECT_EQ(table.GetSize(0).GetCode(0), 0);
    EXPECT_EQ(table.GetSize(0).GetCode(1), 0);
}

TEST(MountDataTest, ALongSizeLineIsReadToItsEnd)
{
    // Fields after the codes, however long, are passed over with their line.
    const std::string filler(1100, 'z');
    // Only the first code follows the empty separator field, so "3" and "4", which come after the
    // filler, are not taken. The row "L" has no trailing commas and is still read, with "5"
    // becoming 500 pence.
    const ReadTable table("Mount Type,ID\nMount Description,,\"A\",,\n\"S\",\"0\",\"1\",,\"2\",," + filler +
                          ",\"3\",,\"4\",,\n\"L\",\"1\",\"5\",,\"6\"\n");
    ASSERT_EQ(table.GetSizeCount(), 2u);
    EXPECT_EQ(table.GetSize(0).GetCode(0), 2);
    EXPECT_EQ(table.GetSize(1).GetName(), "L");
    EXPECT_EQ(table.GetSize(1).GetPrice(0), Money(500));
}

// Writing is a fixed point. The text built by MountSectionText comes back unchanged, and reading
// then writing it again gives the same text.
TEST(MountDataTest, WrittenTableReadsBack)
{
    const ReadTable table(fourTypes);
    const std::string text = Written(table);
    EXPECT_EQ(text, fourTypes);
    EXPECT_EQ(Written(ReadTable(text)), text);
}

TEST(MountDataTest, WritesTheGridAsTheLabDoes)
{
    // 1234567 pence is written as "12345.7", six significant figures, and the negative code -3 is
    // written as it stands.
    const ReadTable table(MountSectionText({"None", "Std"}, {{"7x5", {"0", "12345.67"}, {"0", "-3"}}}));
    EXPECT_EQ(Written(table), "Mount Type,ID,\"0\",\"1\",,\n"
                              "Mount Description,,\"None\",\"Std\",,\n"
                              "\"7x5\",\"0\",\"0\",\"12345.7\",,\"0\",\"-3\",,\n");
    // An empty table writes only the two header lines, and reading those back gives zero types.
    EXPECT_EQ(Written(MountData()), "Mount Type,ID,,\nMount Description,,,\n");
    EXPECT_EQ(ReadTable(Written(MountData())).GetMountTypeCount(), 0u);
}

// AddMountType adds a column to every size, with the i-th price and code going to size i. It marks
// table field 0 and size fields 1 and 2 (0b110).
TEST(MountDataTest, AddMountTypeGivesEachSizeItsPriceAndCode)
{
    ReadTable table(MountSectionText({"None"}, {{"A", {"0"}, {"1"}}, {"B", {"0"}, {"2"}}, {"C", {"0"}, {"3"}}}));
    table.AddMountType("Gold", {Money(10), Money(20), Money(30)}, {7, 8, 9});
    EXPECT_EQ(table.GetMountTypeCount(), 2u);
    EXPECT_TRUE(table.IsFieldChanged(0));
    for (std::uint32_t s = 0; s < 3; ++s) {
        EXPECT_EQ(table.GetSize(s).GetPrice(1), Money(static_cast<std::int32_t>(10 * (s + 1))));
        EXPECT_EQ(table.GetSize(s).GetCode(1), static_cast<std::int32_t>(7 + s));
        EXPECT_EQ(table.GetSize(s).GetChangedMask(), 0b110u);
    }
    // Short lists: the sizes beyond them get 0 pence and code 0.
    table.AddMountType("Folder", {Money(5)}, {});
    EXPECT_EQ(table.GetSize(0).GetPrice(2), Money(5));
    EXPECT_EQ(table.GetSize(0).GetCode(2), 0);
    EXPECT_EQ(table.GetSize(2).GetPrice(2), Money(0));
    EXPECT_EQ(table.GetSize(2).GetPriceCount(), 3u);
}

// A size with no owning table, given a price with AddPrice, is told of the change through its own
// NotifyChanged. The price and code fields are marked; field 0 is not.
TEST(MountDataTest, AddPriceNotifiesASizeThatIsItsOwnOwner)
{
    NotifiedSize size;
    size.AddPrice(Money(45), 3);
    EXPECT_EQ(size.GetPrice(0), Money(45));
    EXPECT_EQ(size.GetCode(0), 3);
    EXPECT_EQ(size.notifications, (std::vector<std::vector<int>>{{2, 0, 0}}));
    EXPECT_TRUE(size.IsFieldChanged(1));
    EXPECT_TRUE(size.IsFieldChanged(2));
    EXPECT_FALSE(size.IsFieldChanged(0));
}

// CopyFrom keeps the target's record ID (4) while copying the descriptions and sizes into new
// objects. Adding a type to the copy leaves the source at four prices a size.
TEST(MountDataTest, CopiesAreDeep)
{
    const ReadTable source(fourTypes);
    MountData copy;
    copy.SetRecordId(4);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetRecordId(), 4);
    EXPECT_EQ(Written(copy), Written(source));
    EXPECT_NE(&copy.GetSize(0), &source.GetSize(0));
    copy.AddMountType("Extra", {Money(1), Money(2)}, {1, 2});
    EXPECT_EQ(source.GetSize(0).GetPriceCount(), 4u);
    EXPECT_EQ(source.GetMountTypeCount(), 4u);

    MountData withSize;
    // AddSize stores a separate copy of the given size, and with false leaves the table's change
    // mask at 0.
    withSize.AddSize(source.GetSize(1), false);
    EXPECT_EQ(withSize.GetSize(0).GetName(), "10x8");
    EXPECT_NE(&withSize.GetSize(0), &source.GetSize(1));
    EXPECT_EQ(withSize.GetChangedMask(), 0u);
}

// MountData has a single field, so SetAllFields gives mask 1. The size's Describe shows its own
// record ID (0) before its name.
TEST(MountDataTest, RecordOperations)
{
    ReadTable table(fourTypes);
    table.SetRecordId(3);
    EXPECT_EQ(table.Describe(), "MountData: 3");
    EXPECT_EQ(table.GetSize(1).Describe(), "MountSizeData: 0: 10x8");
    table.SetAllFields();
    EXPECT_EQ(table.GetChangedMask(), 1u);
    // A clone made with no target carries the descriptions but no sizes. Cloning into a
    // MountSizeData, a different record type, returns nullptr.
    std::unique_ptr<DatabaseRecord> clone(table.CloneInto(nullptr));
    auto* copy = dynamic_cast<MountData*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDescriptions(), table.GetDescriptions());
    EXPECT_EQ(copy->GetSizeCount(), 0u); // the sizes are not part of the clone
    MountSizeData size;
    EXPECT_EQ(table.CloneInto(&size), nullptr);
}
