/*
 * Exercises the product catalogue through text it reads and writes back: its default settings,
 * look-ups by ID and by each name form, copying and assignment, completion of one catalogue from
 * the global one, mount pricing, the product list and combo filling. Each test builds its
 * catalogue with Read from product rows and a mount section. Results therefore depend on the
 * parser as much as on the method under test. Tests that read a single product row directly set
 * theFileVersion first, because ReadCsv lays out a row by that version.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "model/ProductCatalog.h"
#include "platform/framework/Controls.h"

using namespace catalogue_test;

namespace {

// Empty: every test gets only what CatalogueTest sets up and tears down.
class ProductCatalogTest : public CatalogueTest
{};

// Builds a row whose three names all differ, so a look-up by one form cannot match another:
// Product(1, "One") gives Long "One long", Medium "One" and Short "OneS".
ProductRow Product(int id, const std::string& name)
{
    return ProductRow().Set("ID", id).Set("Long", name + " long").Set("Medium", name).Set("Short", name + "S");
}

// Three mount types by three sizes, each size holding a price in pounds and a code per type; the
// "No Mount" column is 0 in both, and every other code is distinct, so a value taken from the
// wrong cell shows.
const std::string threeByThree =
    MountSectionText({"No Mount", "Standard", "Gold"}, {{"7x5", {"0", "0.45", "0.95"}, {"0", "501", "502"}},
                                                        {"10x8", {"0", "0.65", "1.3"}, {"0", "801", "802"}},
                                                        {"12x8", {"0", "0.75", "1.5"}, {"0", "1201", "1202"}}});

// ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test, which goes
// on with whatever was read.
void Read(ProductCatalog& catalogue, const std::vector<ProductRow>& rows, const std::string& mounts = threeByThree)
{
    ASSERT_TRUE(ReadCatalogueText(catalogue, CatalogueFileText(rows, mounts)));
}

// Lists IDs in the order GetProducts iterates them; the tests expect ascending IDs whatever order
// the rows were read in, e.g. rows 3 then 1 give {1, 3}.
std::vector<std::uint32_t> Ids(const ProductCatalog& catalogue)
{
    std::vector<std::uint32_t> ids;
    for (const auto& entry : catalogue.GetProducts())
        ids.push_back(entry.first);
    return ids;
}

} // namespace

// Money values count pence, as the mount tests show with 1.3 pounds read as Money(130); a new
// catalogue has no products and no mount types.
TEST_F(ProductCatalogTest, NewCatalogueHoldsTheDefaults)
{
    const ProductCatalog catalogue;
    EXPECT_EQ(catalogue.GetName(), "");
    EXPECT_EQ(catalogue.GetDiscount(), 6.7);
    EXPECT_EQ(catalogue.GetDiscountReduction(), 0.5);
    EXPECT_EQ(catalogue.GetMaxDiscountProducts(), 8u);
    EXPECT_EQ(catalogue.GetCustomReorderCharge(), Money(10));
    EXPECT_EQ(catalogue.GetCatalogReorderCharge(), Money(32));
    EXPECT_EQ(catalogue.GetMinimumOrder(), Money(0));
    EXPECT_EQ(catalogue.GetRetouchCharge(), Money(3000));
    EXPECT_EQ(catalogue.GetNonCrpSurcharge(), 3.0);
    EXPECT_EQ(catalogue.GetNonStandaloneSurcharge(), Money(100));
    EXPECT_EQ(catalogue.GetHardbackCharge(), Money(20));
    EXPECT_EQ(catalogue.GetVatRate(), 20.0);
    EXPECT_EQ(catalogue.GetOverseasSurcharge(), Money(0));
    EXPECT_TRUE(catalogue.GetProducts().empty());
    EXPECT_EQ(catalogue.GetMountData().GetMountTypeCount(), 0u);
    EXPECT_EQ(catalogue.GetRecordId(), 0);
}

TEST_F(ProductCatalogTest, FindProductAnswersTheProductOrNoneAndAddsNothing)
{
    ProductCatalog catalogue;
    Read(catalogue, {Product(3, "Three"), Product(1, "One")});
    ASSERT_NE(catalogue.FindProduct(3), nullptr);
    EXPECT_EQ(catalogue.FindProduct(3)->GetMediumName(), "Three");
    EXPECT_EQ(catalogue.FindProduct(2), nullptr);
    // The unknown-ID marker, cast to the unsigned key type, is not a product either.
    EXPECT_EQ(catalogue.FindProduct(static_cast<std::uint32_t>(UnknownProductId)), nullptr);
    // The failed look-ups inserted nothing: only the two read IDs remain.
    EXPECT_EQ(Ids(catalogue), (std::vector<std::uint32_t>{1, 3}));
}

// Name look-ups are exact and case-sensitive, and some texts act as aliases: "Postage & Packing",
// "Post&Pack" and "PxP" answer 30 even though product 8 holds those very names, and "Keyring" in
// every form answers 20 rather than product 21.
TEST_F(ProductCatalogTest, LookUpsByNameWithTheirAliases)
{
    ProductCatalog catalogue;
    Read(catalogue,
         {
             ProductRow()
                 .Set("ID", 30)
                 .Set("Long", "Postage and Packing")
                 .Set("Medium", "P and P")
                 .Set("Short", "PandP"),
             ProductRow().Set("ID", 20).Set("Long", "Keyring").Set("Medium", "2 Keyring").Set("Short", "2Keyring"),
             ProductRow().Set("ID", 21).Set("Long", "Keyring Single").Set("Medium", "Keyring").Set("Short", "Keyring"),
             ProductRow().Set("ID", 40).Set("Long", "Print A").Set("Medium", "Print").Set("Short", "PrA"),
             ProductRow().Set("ID", 7).Set("Long", "Print B").Set("Medium", "Print").Set("Short", "PrB"),
             ProductRow().Set("ID", 8).Set("Long", "Postage & Packing").Set("Medium", "Post&Pack").Set("Short", "PxP"),
         });
    // Where two products share a name, as 40 and 7 share Medium "Print", the expected answer is 7;
    // -1 means no match, including the empty text and a trailing space.
    const struct
    {
        const char* form;
        const char* text;
        std::int32_t id;
    } cases[] = {
        {"Long", "Postage & Packing", 30},
        {"Long", "Postage and Packing", 30},
        {"Long", "postage and packing", -1},
        {"Long", "Keyring", 20},
        {"Medium", "Keyring", 20},
        {"Medium", "Post&Pack", 30},
        {"Medium", "P and P", 30},
        {"Medium", "Print", 7},
        {"Medium", "print", -1},
        {"Medium", "Print ", -1},
        {"Medium", "", -1},
        {"Short", "PxP", 30},
        {"Short", "pxp", -1},
        {"Short", "Keyring", 20},
        {"Short", "PrA", 40},
        {"Short", "Nothing", -1},
    };
    for (const auto& c : cases) {
        const std::string form = c.form;
        // Any form other than "Long" or "Medium" goes to the short-name look-up.
        const std::int32_t id = form == "Long"     ? catalogue.GetProductIdByLongName(c.text)
                                : form == "Medium" ? catalogue.GetProductIdByMediumName(c.text)
                                                   : catalogue.GetProductIdByShortName(c.text);
        EXPECT_EQ(id, c.id) << c.form << " \"" << c.text << '"';
    }
}

// Copy construction duplicates products and mount sizes rather than sharing them, but leaves the
// record ID at 0; assignment replaces products and mounts yet keeps the target's own record ID and
// changed-field flags.
TEST_F(ProductCatalogTest, CopiesShareNoProductOrMountSize)
{
    ProductCatalog source;
    Read(source, {Product(1, "One"), Product(2, "Two")});
    source.SetRecordId(12);

    ProductCatalog copy(source);
    EXPECT_EQ(copy.GetRecordId(), 0);
    EXPECT_EQ(WriteCatalogueText(copy), WriteCatalogueText(source));
    // Distinct pointers show each product was duplicated, not shared.
    EXPECT_NE(copy.FindProduct(1), source.FindProduct(1));
    EXPECT_NE(&copy.GetMountData().GetSize(0), &source.GetMountData().GetSize(0));

    // Changing a product of the copy leaves the source's as it was.
    theFileVersion = ProgramVersion;
    // Reads a whole row over the copy's product 1 in place.
    std::istringstream row(Product(1, "Changed").Text() + "\n");
    ASSERT_TRUE(copy.FindProduct(1)->ReadCsv(row));
    EXPECT_EQ(copy.FindProduct(1)->GetMediumName(), "Changed");
    EXPECT_EQ(source.FindProduct(1)->GetMediumName(), "One");

    ProductCatalog assigned;
    Read(assigned, {Product(5, "Five")});
    assigned.SetRecordId(3);
    assigned.SetFieldChanged(4);
    // Product 5 is gone afterwards, so assignment replaces the product map rather than merging
    // into it.
    assigned = source;
    EXPECT_EQ(assigned.GetRecordId(), 3);
    EXPECT_TRUE(assigned.IsFieldChanged(4));
    EXPECT_EQ(Ids(assigned), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(WriteCatalogueText(assigned), WriteCatalogueText(source));
    EXPECT_NE(assigned.FindProduct(2), source.FindProduct(2));

    const ProductCatalog& same = source;
    // Self-assignment through a reference must not clear the products before copying them.
    source = same;
    EXPECT_EQ(Ids(source), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(source.FindProduct(1)->GetMediumName(), "One");
}

// Completing the global catalogue from itself must be a no-op, compared by the full written text.
TEST_F(ProductCatalogTest, AddMissingFromGlobalOnTheGlobalChangesNothing)
{
    Read(theProductCatalog, {Product(30, "P and P"), Product(1, "One")});
    const std::string before = WriteCatalogueText(theProductCatalog);
    theProductCatalog.AddMissingFromGlobal();
    EXPECT_EQ(WriteCatalogueText(theProductCatalog), before);
}

// Reading a catalogue other than the global one runs the completion: products it lacks are copied
// from the global one, its own win on shared IDs, and its mount table is widened and lengthened.
TEST_F(ProductCatalogTest, AddMissingFromGlobalAddsWhatTheOtherLacks)
{
    Read(theProductCatalog, {Product(30, "P and P"), Product(1, "Global One")}, threeByThree);
    theFileVersion = ProgramVersion;

    // Reading another catalogue completes it from the global one.
    ProductCatalog other;
    // This table has one type and two sizes, S with code 7 and M with code 8.
    Read(other, {Product(1, "Own One"), Product(2, "Own Two")},
         MountSectionText({"None"}, {{"S", {"0"}, {"7"}}, {"M", {"0"}, {"8"}}}));
    EXPECT_EQ(Ids(other), (std::vector<std::uint32_t>{1, 2, 30}));
    EXPECT_EQ(other.FindProduct(1)->GetMediumName(), "Own One");
    EXPECT_EQ(other.FindProduct(30)->GetMediumName(), "P and P");
    // The added product is a copy, not the global's object.
    EXPECT_NE(other.FindProduct(30), theProductCatalog.FindProduct(30));

    const MountData& mounts = other.GetMountData();
    ASSERT_EQ(mounts.GetMountTypeCount(), 3u);
    ASSERT_EQ(mounts.GetSizeCount(), 3u);
    // Its own type 0, then the global's types 1 and 2.
    EXPECT_EQ(mounts.GetDescriptions(), (std::vector<std::string>{"None", "Standard", "Gold"}));
    // Its own sizes keep their own column 0 and get the global's columns 1, 2.
    EXPECT_EQ(mounts.GetSize(1).GetCode(0), 8);
    EXPECT_EQ(mounts.GetSize(1).GetPrice(2), Money(130));
    EXPECT_EQ(mounts.GetSize(1).GetCode(2), 802);
    // The global's third size is copied whole.
    EXPECT_EQ(mounts.GetSize(2).GetName(), "12x8");
    // The wholly copied 12x8 keeps the global's No Mount code 0 and Standard price 0.75, i.e.
    // Money(75).
    EXPECT_EQ(mounts.GetSize(2).GetCode(0), 0);
    EXPECT_EQ(mounts.GetSize(2).GetPrice(1), Money(75));
}

// The global table has two types and one size, the other one type and two sizes, so size M has no
// global row to copy from.
TEST_F(ProductCatalogTest, AddMissingFromGlobalIntoALargerMountTable)
{
    Read(theProductCatalog, {}, MountSectionText({"None", "Standard"}, {{"S", {"0", "0.5"}, {"0", "11"}}}));
    ProductCatalog other;
    Read(other, {}, MountSectionText({"None"}, {{"S", {"0"}, {"1"}}, {"M", {"0"}, {"2"}}}));
    const MountData& mounts = other.GetMountData();
    ASSERT_EQ(mounts.GetMountTypeCount(), 2u);
    // Size S gets the global's Standard column: 0.5 pounds as Money(50), code 11.
    EXPECT_EQ(mounts.GetSize(0).GetPrice(1), Money(50));
    EXPECT_EQ(mounts.GetSize(0).GetCode(1), 11);
    // The size the global table lacks still gets a price and a code.
    EXPECT_EQ(mounts.GetSize(1).GetPriceCount(), 2u);
    EXPECT_EQ(mounts.GetSize(1).GetPrice(1), Money(0));
    EXPECT_EQ(mounts.GetSize(1).GetCode(1), 0);
}

// Types 1 and 10 both answer the Standard column and 2 and 20 the Gold column; 0 answers No Mount
// and other numbers answer nothing.
TEST_F(ProductCatalogTest, MountPriceMapsTheTypeAndStaysInsideTheTable)
{
    ProductCatalog catalogue;
    Read(catalogue, {});
    // Type 10 at size 2 is Standard 12x8, 0.75 or 75 pence; a size past the end (3) or below zero,
    // and an unmapped type (3, 40), give Money(0) rather than failing.
    const struct
    {
        std::uint32_t type;
        std::int32_t size;
        std::int32_t pence;
    } cases[] = {{1, 0, 45}, {2, 1, 130}, {20, 1, 130}, {10, 2, 75}, {0, 2, 0},
                 {2, 3, 0},  {2, -1, 0},  {3, 0, 0},    {40, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(catalogue.GetMountPrice(c.type, c.size), Money(c.pence)) << c.type << " size " << c.size;
    // The name look-up maps the same way: 20 names Gold and an unmapped 3 gives the empty name.
    EXPECT_EQ(catalogue.GetMountTypeName(20), "Gold");
    EXPECT_EQ(catalogue.GetMountTypeName(3), "");
}

// A header line, then one line per product in ascending ID order; every field, the ID included, is
// quoted and an embedded quote is doubled.
TEST_F(ProductCatalogTest, WriteProductList)
{
    ProductCatalog catalogue;
    Read(catalogue, {Product(2, "Two \"B\""), Product(1, "One")});
    std::ostringstream out;
    catalogue.WriteProductList(out);
    EXPECT_EQ(out.str(), "ProductID,LongName,MediumName,ShortName\n"
                         "\"1\",\"One long\",\"One\",\"OneS\"\n"
                         "\"2\",\"Two \"\"B\"\" long\",\"Two \"\"B\"\"\",\"Two \"\"B\"\"S\"\n");
}

TEST_F(ProductCatalogTest, RecordOperations)
{
    ProductCatalog catalogue;
    Read(catalogue, {Product(1, "One")});
    catalogue.SetRecordId(7);
    // The type name, the record ID and an empty tail.
    EXPECT_EQ(catalogue.Describe(), "ProductCatalog: 7: ");
    catalogue.SetAllFields();
    // The catalogue has 13 changeable fields, so setting all gives the low 13 bits, 8191.
    EXPECT_EQ(catalogue.GetChangedMask(), (1u << 13) - 1);

    // With no target CloneInto allocates a new catalogue, owned here by the unique_ptr.
    std::unique_ptr<DatabaseRecord> clone(catalogue.CloneInto(nullptr));
    auto* copy = dynamic_cast<ProductCatalog*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone starts at record ID 0 and, as the next checks show, with no products or mount
    // types.
    EXPECT_EQ(copy->GetRecordId(), 0);
    EXPECT_TRUE(copy->GetProducts().empty()); // settings only
    EXPECT_EQ(copy->GetMountData().GetMountTypeCount(), 0u);
    MountData table;
    // A target of another record type is refused with nullptr.
    EXPECT_EQ(catalogue.CloneInto(&table), nullptr);
}

namespace {

// The entries of a combo box that no dialog holds.
struct ComboEntries
{
    // Attaches the control to a window state with no parent, kind ComboBox and ID 1001, so the
    // combo can be filled and read without a dialog; the destructor detaches it.
    ComboEntries() { combo.Attach(&window); }
    ~ComboEntries() { combo.Detach(); }

    // Reads every entry's text in list order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            texts.push_back(text.str());
        }
        return texts;
    }

    // Must outlive the attachment; the destructor body detaches the combo before either member is
    // destroyed.
    WindowState window{nullptr, ControlKind::ComboBox, 1001};
    CComboBox combo;
};

} // namespace

// FillProductCombo adds medium names in ascending Order, skips discontinued products when its flag
// is true, and appends to what the combo already holds.
TEST_F(ProductCatalogTest, FillProductComboListsByOrderAndHidesDiscontinued)
{
    ProductCatalog catalogue;
    // Order 4294967295, the largest 32-bit unsigned value, must still sort last rather than wrap
    // below the others.
    Read(catalogue,
         {
             ProductRow().Set("ID", 1).Set("Long", "a").Set("Medium", "Zebra").Set("Order", 30),
             ProductRow().Set("ID", 2).Set("Long", "b").Set("Medium", "Apple").Set("Order", 10),
             ProductRow().Set("ID", 3).Set("Long", "c").Set("Medium", "Old").Set("Order", 5).Set("Discontinued", 1),
             ProductRow().Set("ID", 4).Set("Long", "d").Set("Medium", "Mango").Set("Order", 20),
             ProductRow().Set("ID", 5).Set("Long", "e").Set("Medium", "Last").Set("Order", "4294967295"),
         });
    ComboEntries hidden;
    catalogue.FillProductCombo(hidden.combo, true);
    // "Old" (Order 5, discontinued) is hidden; the rest go 10, 20, 30 and then the largest Order.
    EXPECT_EQ(hidden.Texts(), (std::vector<std::string>{"Apple", "Mango", "Zebra", "Last"}));

    // Nothing is removed first; a look-up by an unknown ID added nothing.
    EXPECT_EQ(catalogue.FindProduct(99), nullptr);
    ComboEntries all;
    all.combo.AddString("(none)");
    catalogue.FillProductCombo(all.combo, false);
    // With the flag false "Old" has the lowest Order and comes first, after the pre-existing
    // "(none)".
    EXPECT_EQ(all.Texts(), (std::vector<std::string>{"(none)", "Old", "Apple", "Mango", "Zebra", "Last"}));
}
