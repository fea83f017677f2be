/*
 * Checks the change log that DescribeChanges builds between two pack sets, along with
 * AddStandardPacks and Assign. The log covers the set's mount and service types, then packs by
 * position, each pack's fields and lines in a fixed order. Packs beyond the shorter set are logged
 * as added or deleted. The skip flag leaves out the postage-and-packing and late-order-fee packs
 * that FillSet puts last.
 */
#include <gtest/gtest.h>

#include "PackFixture.h"
#include "model/PackTemplateFile.h"
#include "model/PacksCollection.h"

using namespace pack_test;

namespace {

// A set of two packs and the two standard packs.
void FillSet(PacksCollection& set)
{
    auto family = MakePack("Family", {Line(PrintA, 2, true), Line(PrintB, 1)}, 1500);
    family->SetShortDescription("Fam");
    set.AddPack(family);
    set.AddPack(MakePack("Single", {Line(Reprint, 1)}, 500));
    set.AddPack(MakePack(thePostageAndPackingText, {Line(PandP, 1)}, 350));
    set.AddPack(MakePack(theLateOrderFeeText, {Line(LateFee, 1)}, 500));
}

std::string Changes(const PacksCollection& before, const PacksCollection& after, bool skip, bool* any = nullptr)
{
    std::string log;
    // Checks that DescribeChanges reports a change exactly when it wrote text; any, when given,
    // receives that result.
    const bool result = before.DescribeChanges(after, log, skip);
    EXPECT_EQ(result, !log.empty());
    if (any)
        *any = result;
    return log;
}

} // namespace

using PackSetChanges = PackTest;

TEST_F(PackSetChanges, EqualSetsGiveNoText)
{
    PacksCollection a, b;
    FillSet(a);
    FillSet(b);
    // any starts true so that the false result is seen to be written.
    bool any = true;
    EXPECT_EQ(Changes(a, b, false, &any), "");
    EXPECT_FALSE(any);
}

TEST_F(PackSetChanges, SetMessages)
{
    PacksCollection a, b;
    b.SetMountType(10);
    // The set's mount type starts at 1 and its service type reads as Full Service. Service 0 is
    // named Return Only, and an unnamed value such as 7 is written as its number.
    EXPECT_EQ(Changes(a, b, false), "Event packs mount type changed from: 1 to: 10\r\n");
    PacksCollection c;
    c.SetServiceType(0);
    EXPECT_EQ(Changes(a, c, false), "Event packs service changed from: Full Service to: Return Only\r\n");
    c.SetServiceType(7);
    EXPECT_EQ(Changes(a, c, false), "Event packs service changed from: Full Service to: 7\r\n");

    // Packs beyond the other set's count; the standard ones skipped on request.
    PacksCollection full;
    FillSet(full);
    EXPECT_EQ(Changes(full, a, false),
              "Event pack deleted: Family\r\nEvent pack deleted: Single\r\n"
              "Event pack deleted: Postage and Packing\r\nEvent pack deleted: Late Order Fee\r\n");
    // With skip set, only Family and Single are logged as added, though all four lie beyond the
    // empty set's count.
    EXPECT_EQ(Changes(a, full, true), "Event pack added: Family\r\nEvent pack added: Single\r\n");
}

TEST_F(PackSetChanges, PackMessagesInOrder)
{
    PacksCollection a, b;
    FillSet(a);
    FillSet(b);
    PackDetails& p = *b.GetPack(0);
    p.SetDescription("Family Plus");
    p.SetShortDescription("FamP");
    p.SetPrice(Money(-250));
    p.SetNoPrintWeb(true);
    p.SetImageMixin(true);
    PacksCollection lines;
    lines.AddPack(MakePack("Family", {Line(PrintB, 3, false, true), Line(PrintB, 1)}, 1500));
    lines.GetPack(0)->SetShortDescription("Fam");

    // Messages follow field order, each ending in CR LF. Later ones still name the pack by its old
    // description, and -250 pence shows as (2.50).
    EXPECT_EQ(Changes(a, b, false), "Pack long description changed from: Family to: Family Plus\r\n"
                                    "Pack short description changed from: Fam to: FamP\r\n"
                                    "Pack \"Family\" price changed from: 15.00 to: (2.50)\r\n"
                                    "Pack \"Family\" No Display On Web changed from: No to: Yes\r\n"
                                    "Pack \"Family\" Image Mix-In changed from: No to: Yes\r\n");

    // Line by line: product, quantity, mono, mount of line 1 (PrintA, 2, mounted, colour).
    PacksCollection first;
    first.AddPack(a.GetPack(0));
    EXPECT_EQ(Changes(first, lines, false), "Pack \"Family: A\" Product ID changed from: 5 to: 7\r\n"
                                            "Pack \"Family: A\" Product Quantity changed from: 2 to: 3\r\n"
                                            "Pack \"Family: A\" changed from: Colour to: Mono\r\n"
                                            "Pack \"Family: A\" changed from: Mounts to: No Mounts\r\n");
}

TEST_F(PackSetChanges, AddedAndDeletedLinesRunOn)
{
    PacksCollection a, b;
    a.AddPack(MakePack("P", {Line(PrintA, 1)}));
    b.AddPack(MakePack("P", {Line(PrintA, 1), Line(PrintB, 1), Line(999, 1)}));
    b.SetMountType(2);
    // Added and deleted line messages carry no line break, so they run together after the mount
    // type message. The 999 line, absent from the catalogue, shows an empty name.
    EXPECT_EQ(Changes(a, b, false), "Event packs mount type changed from: 1 to: 2\r\n"
                                    "Pack \"P\" Product B addedPack \"P\" Product  added");
    EXPECT_EQ(Changes(b, a, false), "Event packs mount type changed from: 2 to: 1\r\n"
                                    "Pack \"P\" Product B deletedPack \"P\" Product  deleted");
}

TEST_F(PackSetChanges, StandardPacksSkippedOnlyWhenAsked)
{
    PacksCollection a, b;
    FillSet(a);
    FillSet(b);
    b.GetPack(2)->SetPrice(Money(400));
    EXPECT_EQ(Changes(a, b, true), "");
    EXPECT_EQ(Changes(a, b, false), "Pack \"Postage and Packing\" price changed from: 3.50 to: 4.00\r\n");
}

TEST_F(PackSetChanges, AddStandardPacks)
{
    PacksCollection set;
    // A position of -1 adds neither pack.
    set.AddStandardPacks(-1, Money(100), -1, Money(200));
    EXPECT_EQ(set.GetPackCount(), 0u);

    // Postage and packing goes first and the late order fee second. Each has one line of product
    // 30 or 74 with quantity 1 at the given price, and the postage pack is kept off order forms.
    set.AddStandardPacks(0, Money(350), 1, Money(500));
    ASSERT_EQ(set.GetPackCount(), 2u);
    const PackDetails& pandp = *set.GetPack(0);
    EXPECT_EQ(pandp.GetDescription(), "Postage and Packing");
    EXPECT_EQ(pandp.GetShortDescription(), "Postage and Packing");
    EXPECT_EQ(pandp.GetPrice(), Money(350));
    EXPECT_TRUE(pandp.GetNoPrintForm());
    ASSERT_EQ(pandp.GetItems().size(), 1u);
    EXPECT_EQ(pandp.GetItems()[0].productId, 30);
    EXPECT_EQ(pandp.GetItems()[0].quantity, 1u);
    EXPECT_FALSE(pandp.GetItems()[0].mono);
    EXPECT_FALSE(pandp.GetItems()[0].mount);
    EXPECT_EQ(set.GetPack(1)->GetDescription(), "Late Order Fee");
    EXPECT_EQ(set.GetPack(1)->GetItems()[0].productId, 74);

    // Found at the given position, in any letter case: nothing added.
    PacksCollection lower;
    lower.AddPack(MakePack("postage and packing", {}));
    lower.AddStandardPacks(0, Money(1), -1, Money(1));
    EXPECT_EQ(lower.GetPackCount(), 1u);
    // Found elsewhere: appended all the same.
    lower.AddStandardPacks(1, Money(1), -1, Money(1));
    EXPECT_EQ(lower.GetPackCount(), 2u);
}

TEST_F(PackSetChanges, AssignKeepsThePackObjects)
{
    PacksCollection source, target;
    source.SetMountType(3);
    source.SetServiceType(1);
    source.AddPack(MakePack("One", {Line(PrintA, 1)}, 100));
    source.AddPack(MakePack("Two", {Line(PrintB, 2)}, 200));
    for (const char* d : {"X", "Y", "Z"})
        target.AddPack(MakePack(d, {}));
    target.GetPack(0)->SetRecordId(41);
    const PackDetails* first = target.GetPack(0).get();
    const PackDetails* second = target.GetPack(1).get();

    // Assign copies the types and each pack's content into the target's existing pack objects,
    // keeping their record IDs, and drops the extra pack. DescribeChanges then finds no
    // difference.
    target.Assign(source);
    EXPECT_EQ(target.GetMountType(), 3);
    EXPECT_EQ(target.GetServiceType(), 1);
    ASSERT_EQ(target.GetPackCount(), 2u);
    EXPECT_EQ(target.GetPack(0).get(), first);
    EXPECT_EQ(target.GetPack(1).get(), second);
    EXPECT_EQ(target.GetPack(0)->GetRecordId(), 41);
    EXPECT_EQ(target.GetPack(1)->GetDescription(), "Two");
    std::string log;
    EXPECT_FALSE(target.DescribeChanges(source, log, false)) << log;

    // Onto a shorter set: new packs; onto itself: unchanged.
    PacksCollection empty;
    // Where the target lacks a pack, a new object is made with record ID 0 rather than sharing the
    // source's.
    empty.Assign(source);
    ASSERT_EQ(empty.GetPackCount(), 2u);
    EXPECT_NE(empty.GetPack(0).get(), source.GetPack(0).get());
    EXPECT_EQ(empty.GetPack(0)->GetRecordId(), 0);
    // Assigning a set to itself leaves its packs and their lines in place.
    source.Assign(source);
    ASSERT_EQ(source.GetPackCount(), 2u);
    EXPECT_EQ(source.GetPack(1)->GetItems().size(), 1u);
}
