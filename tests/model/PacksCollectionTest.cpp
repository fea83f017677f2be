/*
 * Tests PacksCollection against a fixture of three packs, "Pack 0" to "Pack 2". Each pack holds
 * one PrintA line with quantity i+1 and has record id 100+i. The tests check lookup by index,
 * removal, swapping, search by text or product, mount-type validity and the product flags. Indexes
 * past the end, including -1, give null or false, or leave the set as it was. A swap exchanges
 * what two packs hold, but each object keeps its place and its record id.
 */
#include "model/PacksCollection.h"

#include <gtest/gtest.h>

#include "PackFixture.h"

using namespace pack_test;

namespace {

class PackSet : public PackTest
{
protected:
    // Each pack's changes are cleared before it joins the set, so a later change mask shows only
    // what a test did. The swap test relies on this when it expects a mask of 1.
    void SetUp() override
    {
        PackTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto pack = MakePack("Pack " + std::to_string(i), {Line(PrintA, static_cast<uint32_t>(i + 1))});
            pack->SetRecordId(100 + i);
            pack->ClearChangedFields();
            set.AddPack(pack);
        }
    }

    // The descriptions in set order, so one comparison checks both which packs remain and their
    // order.
    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> texts;
        for (const auto& pack : set.GetPacks())
            texts.push_back(pack->GetDescription());
        return texts;
    }

    PacksCollection set;
};

TEST(PacksCollection, NewSet)
{
    PacksCollection set;
    EXPECT_EQ(set.GetMountType(), 1);
    EXPECT_EQ(set.GetServiceType(), 2);
    EXPECT_EQ(set.GetPackCount(), 0u);
    EXPECT_EQ(set.GetRecordId(), 0);
    // The setters do not mark the set as changed: the mask is still 0 after them.
    set.SetMountType(20);
    set.SetServiceType(0);
    EXPECT_EQ(set.GetMountType(), 20);
    EXPECT_EQ(set.GetServiceType(), 0);
    EXPECT_EQ(set.GetChangedMask(), 0u);
    // Removing the last pack of an empty set does nothing.
    set.RemoveLastPack();
    EXPECT_EQ(set.GetPackCount(), 0u);
}

TEST_F(PackSet, GetPackOutOfRange)
{
    EXPECT_EQ(set.GetPack(2)->GetDescription(), "Pack 2");
    // Index 3 equals the count. -1 cast to uint32_t wraps to its largest value, and both give
    // null.
    EXPECT_EQ(set.GetPack(3), nullptr);
    EXPECT_EQ(set.GetPack(static_cast<uint32_t>(-1)), nullptr);
    // The pack handed out is the set's own.
    set.GetPack(0)->SetDescription("Changed");
    EXPECT_EQ(set.GetPacks()[0]->GetDescription(), "Changed");
}

TEST_F(PackSet, RemovePacks)
{
    set.RemovePack(0);
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Pack 1", "Pack 2"}));
    // After the first removal only indexes 0 and 1 exist, so removing 2 or -1 is ignored.
    set.RemovePack(2);
    set.RemovePack(-1);
    EXPECT_EQ(set.GetPackCount(), 2u);
    set.RemoveLastPack();
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Pack 1"}));
}

TEST_F(PackSet, SwapExchangesContentsNotObjects)
{
    // The pointer is kept to show that the swap leaves the object at index 0 and moves only its
    // contents.
    const std::shared_ptr<PackDetails> first = set.GetPack(0);
    set.GetPack(1)->SetPrice(Money(700));
    set.SwapPacks(0, 1);
    EXPECT_EQ(first, set.GetPack(0));
    EXPECT_EQ(first->GetDescription(), "Pack 1");
    EXPECT_EQ(first->GetPrice(), Money(700));
    EXPECT_EQ(first->GetItems().at(0).quantity, 2u);
    EXPECT_EQ(set.GetPack(1)->GetDescription(), "Pack 0");
    EXPECT_EQ(set.GetPack(1)->GetItems().at(0).quantity, 1u);
    // Record ids stay with the objects (100, 101), while description, price and items move. Both
    // packs come out with a changed mask of 1.
    EXPECT_EQ(first->GetRecordId(), 100);
    EXPECT_EQ(set.GetPack(1)->GetRecordId(), 101);
    EXPECT_EQ(first->GetChangedMask(), 1u);
    EXPECT_EQ(set.GetPack(1)->GetChangedMask(), 1u);
}

TEST_F(PackSet, SwapWithItselfOrOutOfRangeLosesNothing)
{
    // Swapping a pack with itself must keep its one line of quantity 2.
    set.SwapPacks(1, 1);
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Pack 0", "Pack 1", "Pack 2"}));
    EXPECT_EQ(set.GetPack(1)->GetItems().size(), 1u);
    EXPECT_EQ(set.GetPack(1)->GetItems()[0].quantity, 2u);
    set.SwapPacks(0, 3);
    set.SwapPacks(-1, 0);
    EXPECT_EQ(Descriptions(), (std::vector<std::string>{"Pack 0", "Pack 1", "Pack 2"}));
}

TEST_F(PackSet, FindPacks)
{
    set.GetPack(2)->SetShortDescription("Short");
    // The match ignores case but must cover the whole text: "Pack" and "Pack 10" find nothing.
    EXPECT_EQ(set.FindPackByDescription("pack 1"), 1);
    EXPECT_EQ(set.FindPackByDescription("PACK 2"), 2);
    EXPECT_EQ(set.FindPackByDescription("Pack"), -1);
    EXPECT_EQ(set.FindPackByDescription("Pack 10"), -1);
    EXPECT_EQ(set.FindPackByShortDescription("sHORT"), 2);
    EXPECT_EQ(set.FindPackByShortDescription(""), 0);
    // All three packs hold PrintA, and the first, index 0, is returned.
    EXPECT_EQ(set.FindPackContainingProduct(PrintA), 0);
    EXPECT_EQ(set.FindPackContainingProduct(PrintB), -1);
    set.GetPack(1)->AddItem(Line(UnknownProductId, 1));
    EXPECT_EQ(set.FindPackContainingProduct(UnknownProductId), 1);
}

TEST_F(PackSet, ValidForMountType)
{
    EXPECT_TRUE(set.IsValidForMountType(2));
    set.GetPack(1)->AddItem(Line(OddPrint, 1, true));
    // Pack 1's new OddPrint line, made with the third argument true, leaves the set valid for type
    // 1 only.
    EXPECT_TRUE(set.IsValidForMountType(1));
    EXPECT_FALSE(set.IsValidForMountType(2));
    EXPECT_FALSE(set.IsValidForMountType(20));
    // Type 0 is valid for every pack, even one that has no price for it.
    set.GetPack(2)->AddItem(Line(PrintA, 1, true));
    EXPECT_FALSE(set.GetPack(2)->IsValidForMountType(0));
    EXPECT_TRUE(set.IsValidForMountType(0));
}

TEST_F(PackSet, GroupProductsDirectlyOrThroughACombinationLine)
{
    EXPECT_FALSE(set.PackHasGroupProduct(0));
    set.GetPack(2)->AddItem(Line(GroupPrint, 1));
    EXPECT_TRUE(set.PackHasGroupProduct(2));
    set.GetPack(0)->AddItem(Line(Combi, 1));
    // A Combi line with quantity 2 counts as a group product. Quantities 1, 3 and 4294967295 do
    // not, and neither does an unknown product.
    EXPECT_FALSE(set.PackHasGroupProduct(0));
    set.GetPack(0)->AddItem(Line(Combi, 2));
    EXPECT_TRUE(set.PackHasGroupProduct(0));
    set.GetPack(1)->AddItem(Line(Combi, 3));
    set.GetPack(1)->AddItem(Line(Combi, 4294967295u));
    set.GetPack(1)->AddItem(Line(UnknownProductId, 2));
    EXPECT_FALSE(set.PackHasGroupProduct(1));
    // Indexes past the end and -1 give false.
    EXPECT_FALSE(set.PackHasGroupProduct(3));
    EXPECT_FALSE(set.PackHasGroupProduct(-1));
}

TEST_F(PackSet, ColumnFlagProducts)
{
    EXPECT_FALSE(set.AnyPackHasColumn30Product());
    EXPECT_FALSE(set.AnyPackHasColumn31Product());
    // GroupPrint raises only the column-30 flag, and DoubleMount raises the column-31 flag.
    set.GetPack(2)->AddItem(Line(GroupPrint, 1));
    EXPECT_TRUE(set.AnyPackHasColumn30Product());
    EXPECT_FALSE(set.AnyPackHasColumn31Product());
    set.GetPack(1)->AddItem(Line(DoubleMount, 1));
    EXPECT_TRUE(set.AnyPackHasColumn31Product());
}

} // namespace
