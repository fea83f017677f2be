// The charge a window shows for a pack: the lab's charge for the set's
// service and mount type, less the client's discount, plus VAT when chosen,
// with the pack's multiple-product discount beside it.
#include "model/LabCharge.h"

#include <gtest/gtest.h>

#include "PackFixture.h"
#include "model/ProductCatalog.h"
#include "model/ServiceType.h"

using namespace pack_test;

namespace {

using ShownCharge = PackTest;

// The worked example: 2 mounted copies of A and 1 of B, 914 pence in Full
// Service with standard mounts.
TEST_F(ShownCharge, TakesTheClientDiscountOffAndAddsVatWhenChosen)
{
    PacksCollection set;
    set.SetServiceType(FullService);
    set.SetMountType(1);
    set.AddPack(MakePack("Pack", {Line(PrintA, 2, true), Line(PrintB, 1)}));

    struct Case
    {
        double discount;
        bool vat;
        const char* shown;
    };
    const Case cases[] = {
        {0, false, "9.14"},    // the lab's charge as it is
        {10, false, "8.23"},   // 914 less 91
        {10, true, "9.88"},    // 823 plus 165
        {0, true, "10.97"},    // 914 plus 183
        {-10, false, "10.05"}, // a negative discount adds
        {100, true, "0.00"},   // nothing left to add VAT to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.discount) + (c.vat ? " with VAT" : ""));
        const ShownPackCharge shown = ComputeShownCharge(set, 0, c.discount, c.vat);
        EXPECT_EQ(shown.charge.ToString(true), c.shown);
        EXPECT_EQ(shown.discountProducts, 3u);
        EXPECT_DOUBLE_EQ(shown.discountPercent, 12.9);
    }
}

// The set's own service and mount type price the pack, as the main window's
// rows and the pack editor's own set of one pack do.
TEST_F(ShownCharge, FollowsTheSetsServiceAndMountType)
{
    PacksCollection set;
    set.AddPack(MakePack("Pack", {Line(PrintA, 1, true)}));
    set.AddPack(MakePack("Empty", {}));
    struct Case
    {
        int32_t service;
        int32_t mountType;
        const char* shown;
    };
    const Case cases[] = {
        {FullService, 1, "4.00"},
        {ReturnOnlyService, 1, "2.00"},
        {FullService, 0, "3.70"}, // no mounts supplied: the standard mount taken off
        {FullService, 2, "4.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.service) + " " + std::to_string(c.mountType));
        set.SetServiceType(c.service);
        set.SetMountType(c.mountType);
        EXPECT_EQ(ComputeShownCharge(set, 0, 0, false).charge.ToString(true), c.shown);
        EXPECT_EQ(ComputeShownCharge(set, 0, 0, false).charge, ComputePackCharge(set, 0));
    }
    const ShownPackCharge empty = ComputeShownCharge(set, 1, 10, true);
    EXPECT_EQ(empty.charge, Money(0));
    EXPECT_EQ(empty.discountProducts, 0u);
    EXPECT_EQ(empty.discountPercent, 0.0);
}

} // namespace
