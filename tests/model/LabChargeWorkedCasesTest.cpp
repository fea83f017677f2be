// Charges worked out by hand, step by step, for cases the other charge tests
// do not take: mono and colour copies of one product, two-mount products with
// no mount supplied, a pack price share that lands on half a penny, the
// combination line's own mount flag, and the callers' percentage rounding.

#include "model/LabCharge.h"

#include <gtest/gtest.h>

#include "PackFixture.h"
#include "model/ProductCatalog.h"
#include "model/ServiceType.h"

using namespace pack_test;

namespace {

class LabChargeWorkedCases : public PackTest
{
protected:
    Money ChargeOf(uint32_t packIndex, int32_t serviceType, uint32_t mountType) const
    {
        KeyedProductTotals totals;
        set.AccumulateProductTotals(totals[""], false, packIndex, 1, AllLines, AllProducts);
        ProductCopyCounts counts;
        return theProductCatalog.ComputeCharge(totals, counts, serviceType, mountType, set);
    }

    PacksCollection set;
};

// A (4.00, one mount, size 0: type 1 0.30, type 2 0.80; Discnt, IncDis):
// 2 colour copies unmounted and 1 mono copy mounted. Three discount copies:
// 12.9 percent, factor 0.871. Mounted 400 -> 348.4 -> 348, unmounted 370 ->
// 322.27 -> 322; one mounted copy (mono mount count 1), two unmounted.
TEST_F(LabChargeWorkedCases, MonoAndColourCopiesOfOneProduct)
{
    set.AddPack(MakePack("Mixed", {Line(PrintA, 2), Line(PrintA, 1, true, true)}));
    KeyedProductTotals totals;
    set.AccumulateProductTotals(totals[""], false, 0, 1, AllLines, AllProducts);
    const ProductTotals& a = totals.at("").at(PrintA);
    EXPECT_EQ(a.colourQuantity, 2);
    EXPECT_EQ(a.monoQuantity, 1);
    EXPECT_EQ(a.colourMountCount, 0);
    EXPECT_EQ(a.monoMountCount, 1);

    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(348 + 322 * 2));
    // Type 2: 0.50 more a mount, 450 x 0.871 = 391.95 -> 392.
    EXPECT_EQ(ChargeOf(0, FullService, 2), Money(392 + 322 * 2));
}

// Double (6.00, two mounts, size 0; neither Discnt nor IncDis) beside the
// worked example's lines: 3 mounted copies give 6 mounts and 3 mounted
// copies; only A and B count, so the factor stays 0.871 and Double is charged
// in full. A 2 x 348 (type 1), B 218.
TEST_F(LabChargeWorkedCases, TwoMountProductForEachMountType)
{
    set.AddPack(MakePack("Doubles", {Line(PrintA, 2, true), Line(PrintB, 1), Line(DoubleMount, 3, true)}));
    const struct
    {
        uint32_t mountType;
        int32_t expected;
    } cases[] = {
        // Type 1: Double 600 + 0 x 2.
        {1, 348 * 2 + 218 + 600 * 3},
        // Type 2: Double 600 + 50 x 2 = 700; A 450 x 0.871 -> 392.
        {2, 392 * 2 + 218 + 700 * 3},
        // No mount supplied (0, 10, 20): -30 a mount on every copy, mounted
        // or not: Double 600 - 60 = 540, A 370 -> 322.
        {0, 322 * 2 + 218 + 540 * 3},
        {10, 322 * 2 + 218 + 540 * 3},
        {20, 322 * 2 + 218 + 540 * 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChargeOf(0, FullService, c.mountType), Money(c.expected)) << "mount type " << c.mountType;
}

// Share (2.50, PricePercent 30; Discnt, IncDis), two copies: 6.7 percent,
// factor 0.933. At 8.35 the share is Round(835 x 30 = 25050) / 100 = 250.5,
// rounded up to 251, above 250; at 8.33 it is 249.9 -> 250, not above.
TEST_F(LabChargeWorkedCases, PackPriceShareOnHalfAPenny)
{
    set.AddPack(MakePack("Share", {Line(Share, 2)}, 835));
    const std::shared_ptr<ProductDetails> share = theProductCatalog.FindProduct(Share);
    EXPECT_EQ(share->GetServicePrice(FullService, Money(835)), Money(251));
    EXPECT_EQ(share->GetServicePrice(FullService, Money(833)), Money(250));
    // 251 x 0.933 = 234.18 -> 234.
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(234 * 2));

    set.GetPack(0)->SetPrice(Money(833));
    // 250 x 0.933 = 233.25 -> 233.
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(233 * 2));
    // Data Entry and Return takes the Data price (2.00) whatever the pack
    // costs: 200 x 0.933 = 186.6 -> 187.
    EXPECT_EQ(ChargeOf(0, DataEntryAndReturnService, 1), Money(187 * 2));
}

// A combination line lends its own mount flag to the lines of the pack it
// names. Double (600, two mounts, no discount): unmounted 600 - 60 = 540 in
// type 1, and with no mounted copy the pack pays the hardback charge (20).
TEST_F(LabChargeWorkedCases, CombinationLineMountFlagDecides)
{
    set.AddPack(MakePack("Doubles mounted", {Line(DoubleMount, 3, true)}));
    set.AddPack(MakePack("Doubles unmounted", {Line(DoubleMount, 3, false)}));
    set.AddPack(MakePack("First, unmounted", {Line(Combi, 0, false)}));
    set.AddPack(MakePack("Second, mounted", {Line(Combi, 1, true)}));

    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(600 * 3));
    EXPECT_EQ(ChargeOf(1, FullService, 1), Money(540 * 3 + 20));
    EXPECT_EQ(ChargeOf(2, FullService, 1), Money(540 * 3 + 20));
    EXPECT_EQ(ChargeOf(3, FullService, 1), Money(600 * 3));
}

// The client discount and VAT: Round(Round(charge x percent) / 100), each
// rounding half up towards positive infinity.
TEST_F(LabChargeWorkedCases, PercentagesRoundTwiceHalfUp)
{
    const struct
    {
        int32_t charge;
        double percent;
        int32_t expected;
    } cases[] = {
        {914, 10, 91},     // 9140 -> 91.4 -> 91
        {915, 10, 92},     // 9150 -> 91.5 -> 92
        {-914, 10, -91},   // -9140 -> -91.4 -> -91
        {-915, 10, -91},   // -9150 -> -91.5 -> -91 (half up, not away from 0)
        {1, 50, 1},        // 50 -> 0.5 -> 1
        {1, 49.5, 1},      // 49.5 -> 50 -> 0.5 -> 1 (one rounding would give 0)
        {2482, 7.25, 180}, // 17994.5 -> 17995 -> 179.95 -> 180
        {2296, 17.5, 402}, // 40180 -> 401.8 -> 402
        {0, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentageOf(Money(c.charge), c.percent), Money(c.expected))
            << c.charge << " pence at " << c.percent << " percent";

    // The whole chain on the two-mount pack of type 0: 2482, less 7.25
    // percent (180) is 2302; VAT at 20 percent: 46040 -> 460.4 -> 460.
    set.AddPack(MakePack("Doubles", {Line(PrintA, 2, true), Line(PrintB, 1), Line(DoubleMount, 3, true)}));
    set.SetMountType(0);
    Money charge = ComputePackCharge(set, 0);
    EXPECT_EQ(charge, Money(2482));
    charge = charge - PercentageOf(charge, 7.25);
    EXPECT_EQ(charge, Money(2302));
    charge = charge + PercentageOf(charge, theProductCatalog.GetVatRate());
    EXPECT_EQ(charge.ToString(true), "27.62");
}

} // namespace
