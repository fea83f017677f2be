/*
 * Tests PackDetails, a pack record that holds product lines, a long and a short description, a
 * price and six flags, along with its PacksCollection container. The description setters trim and
 * collapse spaces; the plain setters mark no field, while AddItem and CopyFrom set the items bit.
 * The predicate and mount type tests run against the product catalogue from the PackTest fixture,
 * which looks up each line's product ID. The record tests cover Describe, SetAllFields masks and
 * CloneInto for packs and collections.
 */
#include "model/PackDetails.h"

#include <gtest/gtest.h>

#include "PackFixture.h"
#include "model/PackTemplateFile.h"

using namespace pack_test;

namespace {

// A default pack has no lines, empty descriptions, price 0, every flag clear, record ID 0, a zero
// mask and no owner.
TEST(PackDetails, NewPackIsEmpty)
{
    PackDetails pack;
    EXPECT_TRUE(pack.GetItems().empty());
    EXPECT_EQ(pack.GetDescription(), "");
    EXPECT_EQ(pack.GetShortDescription(), "");
    EXPECT_EQ(pack.GetPrice(), Money(0));
    EXPECT_FALSE(pack.GetNoPrintForm() || pack.GetNoPrintWeb() || pack.GetNoPandP() || pack.GetAddOn() ||
                 pack.GetNoQtyDiscount() || pack.GetImageMixin());
    EXPECT_EQ(pack.GetRecordId(), 0);
    EXPECT_EQ(pack.GetChangedMask(), 0u);
    EXPECT_FALSE(pack.HasOwner());
}

// Each run of spaces becomes one space, then trailing spaces and tabs are dropped. "  A   B\t\t C
// " therefore becomes " A B\t\t C": one leading space survives, and tabs inside the text are kept
// as they are.
TEST(PackDetails, DescriptionsAreTrimmedAndCollapsed)
{
    const struct
    {
        const char* text;
        const char* stored;
    } cases[] = {
        {"  A   B\t\t C  ", " A B\t\t C"},
        {"Family  pack", "Family pack"},
        {"Tab at end\t", "Tab at end"},
        {"\tTab first", "\tTab first"},
        {"a \t b", "a \t b"},
        {"   ", ""},
        {"", ""},
        {"\xA3"
         "5  off",
         "\xA3"
         "5 off"},
    };
    for (const auto& c : cases) {
        PackDetails pack;
        pack.SetDescription(c.text);
        pack.SetShortDescription(c.text);
        EXPECT_EQ(pack.GetDescription(), c.stored) << '"' << c.text << '"';
        EXPECT_EQ(pack.GetShortDescription(), c.stored) << '"' << c.text << '"';
        // Neither description setter marks a changed field.
        EXPECT_EQ(pack.GetChangedMask(), 0u);
    }
}

// The price and flag setters leave the mask at 0. Each AddItem sets bit 0, so after eleven adds
// the mask is still exactly 1, and the lines stay in the order they were added.
TEST(PackDetails, SettersLeaveTheMaskAndAddItemSetsBitZero)
{
    PackDetails pack;
    pack.SetPrice(Money(1250));
    pack.SetNoPrintForm(true);
    pack.SetNoPrintWeb(true);
    pack.SetNoPandP(true);
    pack.SetAddOn(true);
    pack.SetNoQtyDiscount(true);
    pack.SetImageMixin(true);
    EXPECT_EQ(pack.GetChangedMask(), 0u);
    EXPECT_EQ(pack.GetPrice(), Money(1250));
    EXPECT_TRUE(pack.GetNoPrintForm() && pack.GetNoPrintWeb() && pack.GetNoPandP() && pack.GetAddOn() &&
                pack.GetNoQtyDiscount() && pack.GetImageMixin());

    for (uint32_t i = 0; i < 11; ++i)
        pack.AddItem(Line(PrintA, i));
    EXPECT_EQ(pack.GetChangedMask(), 1u);
    ASSERT_EQ(pack.GetItems().size(), 11u);
    EXPECT_EQ(pack.GetItems()[10].quantity, 10u);
}

// PackItem's constructor takes mono, product ID, quantity, then mount. A default line has product
// 0 and quantity 0.
TEST(PackDetails, LineConstructorTakesMonoFirst)
{
    const PackItem line(true, 42, 7, false);
    EXPECT_TRUE(line.mono);
    EXPECT_EQ(line.productId, 42);
    EXPECT_EQ(line.quantity, 7u);
    EXPECT_FALSE(line.mount);
    const PackItem none;
    EXPECT_EQ(none.productId, 0);
    EXPECT_EQ(none.quantity, 0u);
}

// CopyFrom replaces the target's lines, descriptions, price and flags with the source's, but keeps
// the target's record ID. It adds the items bit to the mask without clearing the price bit that
// was already set, and the source keeps its two lines.
TEST(PackDetails, CopyFrom)
{
    PackDetails source;
    source.SetPrice(Money(999));
    source.SetAddOn(true);
    source.SetImageMixin(true);
    source.AddItem(Line(PrintA, 2, true));
    source.AddItem(Line(UnknownProductId, 1));
    source.SetDescription("Family   pack");
    source.SetShortDescription("Fam");

    PackDetails copy;
    copy.SetRecordId(17);
    copy.AddItem(Line(PrintB, 9));
    copy.ClearChangedFields();
    copy.SetFieldChanged(PackDetails::PriceField);
    copy.CopyFrom(source);

    EXPECT_EQ(copy.GetDescription(), "Family pack");
    EXPECT_EQ(copy.GetShortDescription(), "Fam");
    EXPECT_EQ(copy.GetPrice(), Money(999));
    EXPECT_TRUE(copy.GetAddOn());
    EXPECT_TRUE(copy.GetImageMixin());
    EXPECT_FALSE(copy.GetNoPrintForm());
    ASSERT_EQ(copy.GetItems().size(), 2u);
    EXPECT_EQ(copy.GetItems()[0].productId, PrintA);
    EXPECT_EQ(copy.GetItems()[1].productId, UnknownProductId);
    EXPECT_EQ(copy.GetRecordId(), 17);
    EXPECT_EQ(copy.GetChangedMask(), (1u << PackDetails::ItemsField) | (1u << PackDetails::PriceField));
    EXPECT_EQ(source.GetItems().size(), 2u);
}

// An empty source empties the target's lines yet still marks the items bit (mask 1), and record ID
// 3 stays.
TEST(PackDetails, CopyFromASourceWithoutLines)
{
    PackDetails copy;
    copy.SetRecordId(3);
    copy.AddItem(Line(PrintA, 1));
    copy.ClearChangedFields();
    copy.CopyFrom(PackDetails());
    EXPECT_TRUE(copy.GetItems().empty());
    EXPECT_EQ(copy.GetChangedMask(), 1u);
    EXPECT_EQ(copy.GetRecordId(), 3);
}

TEST(PackDetails, CopyFromCollapsesWhatTheSourceHeldUncollapsed)
{
    // The file reader keeps descriptions as they stand, runs of blanks included.
    PacksCollection set;
    // The row is padded with 46 empty fields after the short description.
    ReadSetBytes(set, std::string(PackTemplateHeader()) + "\r\n\"2.453\",\"1\",\"2\",\"Two  blanks \",\" S  \",\"1\"" +
                          std::string(46, ',') + "\r\n");
    const PackDetails& source = *set.GetPack(0);
    ASSERT_EQ(source.GetDescription(), "Two  blanks ");
    PackDetails copy;
    // CopyFrom passes the source's text through the setters' rule: "Two  blanks " becomes "Two
    // blanks" and " S  " becomes " S", while the source keeps its raw text.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetDescription(), "Two blanks");
    EXPECT_EQ(copy.GetShortDescription(), " S");
    EXPECT_EQ(source.GetDescription(), "Two  blanks ");
}

// Copying a pack onto itself keeps its lines, description and price, and still marks the items
// bit.
TEST(PackDetails, CopyOntoItselfKeepsItsLines)
{
    PackDetails pack;
    pack.AddItem(Line(PrintA, 2, true));
    pack.AddItem(Line(PrintB, 1));
    pack.SetDescription("Pack");
    pack.SetPrice(Money(500));
    pack.ClearChangedFields();
    pack.CopyFrom(pack);
    ASSERT_EQ(pack.GetItems().size(), 2u);
    EXPECT_EQ(pack.GetItems()[0].quantity, 2u);
    EXPECT_EQ(pack.GetDescription(), "Pack");
    EXPECT_EQ(pack.GetPrice(), Money(500));
    EXPECT_EQ(pack.GetChangedMask(), 1u);
}

// ContainsProduct matches any line's ID, including an unknown product. GetProductQuantity adds up
// all lines with that product, so PrintA gives 2 + 3 = 5. A single line holding 4294967295 is
// returned as it is.
TEST(PackDetails, ProductsOfTheLines)
{
    auto pack = MakePack("P", {Line(PrintA, 2), Line(UnknownProductId, 1), Line(PrintA, 3), Line(PrintB, 4294967295u)});
    EXPECT_TRUE(pack->ContainsProduct(PrintA));
    EXPECT_TRUE(pack->ContainsProduct(UnknownProductId));
    EXPECT_FALSE(pack->ContainsProduct(Portrait));
    EXPECT_EQ(pack->GetProductQuantity(PrintA), 5u);
    EXPECT_EQ(pack->GetProductQuantity(Portrait), 0u);
    EXPECT_EQ(pack->GetProductQuantity(PrintB), 4294967295u);
}

class PackPredicates : public PackTest
{};

// Each predicate is false for an empty pack, for a pack of only unknown products, and for a
// product without the property next to ID 999. One line with the property makes it true, even at
// quantity 0.
TEST_F(PackPredicates, EachAsksItsProductProperty)
{
    using Predicate = bool (PackDetails::*)() const;
    const struct
    {
        const char* name;
        Predicate predicate;
        int32_t withIt;
        int32_t without;
    } cases[] = {
        {"stand-alone", &PackDetails::HasStandAloneProduct, PrintA, PrintB},
        {"stand-alone (second form)", &PackDetails::ContainsStandAloneProduct, Portrait, Reprint},
        {"group", &PackDetails::HasGroupProduct, GroupPrint, PrintA},
        {"compos", &PackDetails::HasComposProduct, GroupPrint, PrintA},
        {"column 30", &PackDetails::HasColumn30Product, GroupPrint, DoubleMount},
        {"column 31", &PackDetails::HasColumn31Product, DoubleMount, GroupPrint},
        {"special", &PackDetails::HasSpecialProduct, SpecialProduct, PrintA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE((PackDetails().*c.predicate)());
        EXPECT_FALSE(((*MakePack("P", {Line(UnknownProductId, 1)})).*c.predicate)());
        EXPECT_FALSE(((*MakePack("P", {Line(c.without, 1), Line(999, 1)})).*c.predicate)());
        EXPECT_TRUE(
            ((*MakePack("P", {Line(c.without, 1), Line(UnknownProductId, 1), Line(c.withIt, 0)})).*c.predicate)());
    }
    // A look-up of an unknown product adds nothing to the catalogue.
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 16u);
}

// Only mounted lines with a nonzero quantity can make a pack invalid. They do so when the product
// has no price for the type's column, when that column lies past the table, or when the product's
// mount size does. Products without mounts and unknown products pass.
TEST_F(PackPredicates, ValidForMountType)
{
    const struct
    {
        std::vector<PackItem> lines;
        int32_t mountType;
        bool valid;
    } cases[] = {
        {{}, 2, true},
        {{Line(OddPrint, 1, true)}, 1, true},   // "Odd" has a type 1 mount
        {{Line(OddPrint, 1, true)}, 2, false},  // and none of type 2 (0 pence)
        {{Line(OddPrint, 1, true)}, 20, false}, // 20 looks at type 2
        {{Line(OddPrint, 1, true)}, 0, false},  // type 0 is priced 0 like any other
        {{Line(OddPrint, 0, true)}, 2, true},   // quantity 0
        {{Line(OddPrint, 1, false)}, 2, true},  // no mount flag
        {{Line(PrintB, 1, true)}, 2, true},     // a product without mounts
        {{Line(UnknownProductId, 1, true)}, 2, true},
        {{Line(Sizeless, 1, true)}, 1, false}, // its mount size lies beyond the table
        {{Line(PrintA, 1, true), Line(OddPrint, 1, true)}, 2, false},
        {{Line(PrintA, 1, true), Line(Portrait, 1, true)}, 2, true},
        {{Line(PrintA, 1, true)}, 3, false}, // a type beyond the table
    };
    // Cases are indexed so that a failure names the case that failed.
    for (size_t i = 0; i < std::size(cases); ++i) {
        PackDetails pack;
        for (const PackItem& line : cases[i].lines)
            pack.AddItem(line);
        EXPECT_EQ(pack.IsValidForMountType(cases[i].mountType), cases[i].valid) << "case " << i;
    }
}

TEST(PackRecord, DescribeMarkAndClone)
{
    PackDetails pack;
    pack.SetDescription("Family");
    EXPECT_EQ(pack.Describe(), "PackDetails: 0: Family");
    pack.SetRecordId(-1);
    // The record ID is printed unsigned, so -1 appears as 4294967295. PackDetails has ten fields,
    // so SetAllFields gives 0x3FF.
    EXPECT_EQ(pack.Describe(), "PackDetails: 4294967295: Family");
    pack.SetAllFields();
    EXPECT_EQ(pack.GetChangedMask(), 0x3FFu);

    pack.AddItem(Line(5, 2, true));
    pack.SetPrice(Money(123));
    // The clone copies the description, lines and price, but starts with record ID 0 and a clear
    // mask. Cloning into a PacksCollection returns nullptr.
    std::unique_ptr<DatabaseRecord> clone(pack.CloneInto(nullptr));
    auto* copy = dynamic_cast<PackDetails*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDescription(), "Family");
    EXPECT_EQ(copy->GetItems().size(), 1u);
    EXPECT_EQ(copy->GetPrice(), Money(123));
    EXPECT_EQ(copy->GetRecordId(), 0);
    EXPECT_EQ(copy->GetChangedMask(), 0u);

    PacksCollection other;
    EXPECT_EQ(pack.CloneInto(&other), nullptr);

    PacksCollection set;
    EXPECT_EQ(set.Describe(), "PacksCollection: 0");
    set.SetAllFields();
    // PacksCollection has two fields (mask 3). Cloning into another collection returns that
    // target, with the mount type (20) copied and no packs.
    EXPECT_EQ(set.GetChangedMask(), 3u);
    set.SetMountType(20);
    set.AddPack(std::make_shared<PackDetails>());
    PacksCollection target;
    EXPECT_EQ(set.CloneInto(&target), &target);
    EXPECT_EQ(target.GetMountType(), 20);
    EXPECT_EQ(target.GetPackCount(), 0u);
    EXPECT_EQ(set.CloneInto(&pack), nullptr);
}

} // namespace
