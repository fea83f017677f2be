#include "model/LabCharge.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "PackFixture.h"
#include "model/ProductCatalog.h"
#include "model/ServiceType.h"

using namespace pack_test;

namespace {

class LabCharge : public PackTest
{
protected:
    // Stage 1 for one pack of the set, under the empty key, as the callers do.
    KeyedProductTotals TotalsOf(uint32_t packIndex) const
    {
        KeyedProductTotals totals;
        set.AccumulateProductTotals(totals[""], false, packIndex, 1, AllLines, AllProducts);
        return totals;
    }

    Money ChargeOf(uint32_t packIndex, int32_t serviceType, uint32_t mountType) const
    {
        ProductCopyCounts counts;
        return theProductCatalog.ComputeCharge(TotalsOf(packIndex), counts, serviceType, mountType, set);
    }

    double DiscountOf(uint32_t packIndex, uint32_t& count) const
    {
        return theProductCatalog.GetMultipleProductDiscount(TotalsOf(packIndex), count);
    }

    void AddPack(std::initializer_list<PackItem> lines, int32_t pricePence = 0)
    {
        set.AddPack(MakePack("Pack", lines, pricePence));
    }

    PacksCollection set;
};

void ExpectTotals(const ProductTotals& totals, int32_t colour, int32_t mono, int32_t colourMounts, int32_t monoMounts)
{
    EXPECT_EQ(totals.colourQuantity, colour);
    EXPECT_EQ(totals.monoQuantity, mono);
    EXPECT_EQ(totals.colourMountCount, colourMounts);
    EXPECT_EQ(totals.monoMountCount, monoMounts);
}

// The worked example: 2 mounted copies of A (4.00, one mount) and 1 copy of B
// (2.50, no mounts), Full Service, mount type 1, standard mount 0.30.
TEST_F(LabCharge, WorkedExampleToThePenny)
{
    AddPack({Line(PrintA, 2, true), Line(PrintB, 1)});

    const KeyedProductTotals totals = TotalsOf(0);
    const ProductTotalsMap& pack = totals.at("");
    ASSERT_EQ(pack.size(), 2u);
    ExpectTotals(pack.at(PrintA), 2, 0, 2, 0);
    ExpectTotals(pack.at(PrintB), 1, 0, 0, 0);

    uint32_t count = 0;
    const double percentage = theProductCatalog.GetMultipleProductDiscount(totals, count);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(percentage, 6.7 + (6.7 - 0.5));
    EXPECT_DOUBLE_EQ(percentage, 12.9);

    EXPECT_EQ(theProductCatalog.GetMountAdjustment(1, 0, false), Money(0));
    EXPECT_EQ(theProductCatalog.GetMountAdjustment(1, 0, true), Money(-30));
    const std::shared_ptr<ProductDetails> a = theProductCatalog.FindProduct(PrintA);
    EXPECT_EQ(a->GetServicePriceInSet(FullService, set), Money(400));
    const double factor = (100 - percentage) / 100;
    EXPECT_EQ(Money(400) * factor, Money(348));
    EXPECT_EQ(Money(370) * factor, Money(322));
    EXPECT_EQ(Money(250) * factor, Money(218));

    ProductCopyCounts counts;
    const Money charge = theProductCatalog.ComputeCharge(totals, counts, FullService, 1, set);
    EXPECT_EQ(charge, Money(348 * 2 + 218));
    EXPECT_EQ(charge, Money(914));
    EXPECT_EQ(counts, (ProductCopyCounts{{PrintA, 2}, {PrintB, 1}}));
    EXPECT_EQ(ComputePackCharge(set, 0), Money(914));

    const Money client = PercentageOf(charge, 10);
    EXPECT_EQ(client, Money(91));
    const Money afterClient = charge - client;
    EXPECT_EQ(afterClient.ToString(true), "8.23");
    const Money vat = PercentageOf(afterClient, theProductCatalog.GetVatRate());
    EXPECT_EQ(vat, Money(165));
    EXPECT_EQ((afterClient + vat).ToString(true), "9.88");
}

TEST_F(LabCharge, WorkedExampleWithoutTheMountFlagPaysTheHardbackCharge)
{
    AddPack({Line(PrintA, 2, false), Line(PrintB, 1)});
    ExpectTotals(TotalsOf(0).at("").at(PrintA), 2, 0, 0, 0);
    // 2 unmounted copies at 322, B at 218, plus the hardback charge of 20.
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(322 * 2 + 218 + 20));
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(882));
}

// Portrait (3.00, one mount, size "Large": type 1 0.50, type 2 1.20) names
// Reprint (1.50, same size) for the copies beyond the first; neither takes
// the discount.
TEST_F(LabCharge, SubstituteProductInMountTypeTwo)
{
    AddPack({Line(Portrait, 3, true), Line(Portrait, 2, false)});

    const KeyedProductTotals totals = TotalsOf(0);
    ExpectTotals(totals.at("").at(Portrait), 5, 0, 3, 0);
    uint32_t count = 0;
    EXPECT_DOUBLE_EQ(theProductCatalog.GetMultipleProductDiscount(totals, count), 23.8);
    EXPECT_EQ(count, 5u);

    EXPECT_EQ(theProductCatalog.GetMountAdjustment(2, 1, false), Money(120 - 50));
    EXPECT_EQ(theProductCatalog.GetMountAdjustment(2, 1, true), Money(-50));
    // mounted at Portrait 300 + 70 = 370, at Reprint 150 + 70 = 220;
    // unmounted at Reprint 150 - 50 = 100. Three mounted copies: one at
    // Portrait, two at Reprint; both unmounted copies go to Reprint.
    ProductCopyCounts counts;
    const Money charge = theProductCatalog.ComputeCharge(totals, counts, FullService, 2, set);
    EXPECT_EQ(charge, Money(370 * 1 + 220 * 2 + 100 * 2));
    EXPECT_EQ(charge, Money(1010));
    EXPECT_EQ(counts, (ProductCopyCounts{{Portrait, 5}}));

    const Money afterClient = charge - PercentageOf(charge, 12.5);
    EXPECT_EQ(afterClient, Money(1010 - 126));
    EXPECT_EQ(afterClient + PercentageOf(afterClient, 20), Money(884 + 177));
}

// The second pack holds a combination line naming the first pack, whose
// Share product (2.50, PricePercent 30) takes its price from the first pack
// of the set that holds it (10.00), not from the pack being charged (20.00).
TEST_F(LabCharge, CombinationLineAndPricePercent)
{
    AddPack({Line(Share, 2)}, 1000);
    AddPack({Line(Combi, 0, true), Line(PrintA, 1, true)}, 2000);

    const KeyedProductTotals totals = TotalsOf(1);
    const ProductTotalsMap& pack = totals.at("");
    ASSERT_EQ(pack.size(), 2u);
    ExpectTotals(pack.at(Share), 2, 0, 0, 0); // the outer mount flag, but Share takes no mounts
    ExpectTotals(pack.at(PrintA), 1, 0, 1, 0);

    uint32_t count = 0;
    EXPECT_DOUBLE_EQ(theProductCatalog.GetMultipleProductDiscount(totals, count), 12.9);
    EXPECT_EQ(count, 3u);

    const std::shared_ptr<ProductDetails> share = theProductCatalog.FindProduct(Share);
    // Round(Round(1000 x 30) / 100) = 300, above the Full price of 250.
    EXPECT_EQ(share->GetServicePriceInSet(FullService, set), Money(300));
    // Share: 300 x 0.871 = 261.3 -> 261, two copies; A: 348.
    EXPECT_EQ(ChargeOf(1, FullService, 1), Money(261 * 2 + 348));
    EXPECT_EQ(ChargeOf(1, FullService, 1), Money(870));
    EXPECT_EQ(ComputePackCharge(set, 1) - PercentageOf(Money(870), 10), Money(783));
}

TEST_F(LabCharge, ServicePrices)
{
    const std::shared_ptr<ProductDetails> share = theProductCatalog.FindProduct(Share);
    const std::shared_ptr<ProductDetails> a = theProductCatalog.FindProduct(PrintA);
    const struct
    {
        const ProductDetails* product;
        int32_t service;
        int32_t packPence;
        int32_t expected;
    } cases[] = {
        {share.get(), FullService, 1000, 300}, // 30 percent of 10.00 is above 2.50
        {share.get(), FullService, 500, 250},  // 1.50 is not
        {share.get(), FullService, 0, 250},
        {share.get(), ReturnOnlyService, 1000, 100}, // PricePercent only in Full Service
        {share.get(), DataEntryAndReturnService, 1000, 200},
        {a.get(), FullService, 100000, 400}, // no PricePercent
        {a.get(), ReturnOnlyService, 0, 200},
        {a.get(), DataEntryAndReturnService, 0, 300},
        {a.get(), 3, 0, 0},
        {a.get(), -1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.product->GetServicePrice(c.service, Money(c.packPence)), Money(c.expected))
            << c.product->GetShortName() << " service " << c.service << " pack " << c.packPence;

    // Without a pack holding it, the pack price is 0.
    EXPECT_EQ(share->GetServicePriceInSet(FullService, set), Money(250));
    // A product reached only through a combination line lends no price.
    AddPack({Line(PrintA, 1)}, 5000);
    AddPack({Line(Combi, 2)}, 2000);
    AddPack({Line(Share, 1)}, 1000);
    EXPECT_EQ(share->GetServicePriceInSet(FullService, set), Money(300));
}

TEST_F(LabCharge, MountAdjustments)
{
    const struct
    {
        uint32_t mountType;
        int32_t size;
        bool noMount;
        int32_t expected;
    } cases[] = {
        {1, 0, false, 0},    {1, 0, true, -30},   {2, 0, false, 50},  {2, 0, true, -30},  {2, 1, false, 70},
        {2, 2, false, -40}, // no type 2 mount in size "Odd"
        {20, 0, false, -30}, {10, 1, false, -50}, {0, 0, false, -30}, {3, 0, false, -30}, // a type beyond the table has no price
        {1, 9, false, 0},    {2, 9, true, 0},     {2, -1, false, 0},                      // sizes beyond the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(theProductCatalog.GetMountAdjustment(c.mountType, c.size, c.noMount), Money(c.expected))
            << "type " << c.mountType << " size " << c.size << " noMount " << c.noMount;
}

TEST_F(LabCharge, DiscountCounts)
{
    const struct
    {
        std::vector<PackItem> lines;
        uint32_t count;
        double percentage;
    } cases[] = {
        {{}, 0, 0.0},
        {{Line(PrintA, 1)}, 1, 0.0},
        {{Line(PrintA, 2)}, 2, 6.7},
        {{Line(PrintA, 1), Line(PrintB, 1), Line(Share, 1)}, 3, 6.7 + 6.2},
        {{Line(PrintA, 12)}, 8, 36.400000000000006},
        {{Line(PrintA, 4294967295u)}, 8, 36.400000000000006},
        {{Line(OddPrint, 5)}, 0, 0.0}, // Discnt without IncDis does not count
        {{Line(Portrait, 2)}, 2, 6.7}, // IncDis without Discnt counts
        {{Line(UnknownProductId, 5)}, 0, 0.0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto pack = std::make_shared<PackDetails>();
        for (const PackItem& line : cases[i].lines)
            pack->AddItem(line);
        set.AddPack(pack);
        uint32_t count = 99;
        EXPECT_EQ(DiscountOf(static_cast<uint32_t>(i), count), cases[i].percentage) << "case " << i;
        EXPECT_EQ(count, cases[i].count) << "case " << i;
    }
}

TEST_F(LabCharge, EmptyPackChargesNothing)
{
    AddPack({});
    EXPECT_TRUE(TotalsOf(0).at("").empty());
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(0));
}

TEST_F(LabCharge, ChargesForEachServiceAndMountType)
{
    AddPack({Line(PrintA, 2, true), Line(PrintB, 1)});  // 0: the worked example
    AddPack({Line(PrintA, 2, false), Line(PrintB, 1)}); // 1: A unmounted
    AddPack({Line(PrintA, 2, false)});                  // 2: A alone, unmounted
    const struct
    {
        uint32_t pack;
        int32_t service;
        uint32_t mountType;
        int32_t expected;
    } cases[] = {
        // Mount type 20 and 0: no mount supplied, the standard 0.30 comes off
        // every copy (322 each) and no hardback charge is added.
        {0, FullService, 20, 322 * 2 + 218},
        {0, FullService, 0, 322 * 2 + 218},
        {1, FullService, 20, 322 * 2 + 218},
        // Mount type 2: 0.50 more per mounted copy, 450 x 0.871 = 391.95.
        {0, FullService, 2, 392 * 2 + 218},
        {1, FullService, 2, 322 * 2 + 218 + 20},
        // Return Only and Data Entry: other prices, never the hardback charge.
        {0, ReturnOnlyService, 1, 174 * 2 + 131},
        {0, DataEntryAndReturnService, 1, 261 * 2 + 174},
        {2, ReturnOnlyService, 1, 159 * 2}, // 170 x 0.933 = 158.61
        {2, FullService, 1, 345 * 2 + 20},  // 370 x 0.933 = 345.21
        // Unknown services price nothing but the mount adjustments:
        // -30 x 0.933 = -27.99 -> -28.
        {2, 3, 1, -28 * 2},
        {2, -1, 1, -28 * 2},
        {0, 3, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChargeOf(c.pack, c.service, c.mountType), Money(c.expected))
            << "pack " << c.pack << " service " << c.service << " mount type " << c.mountType;
    EXPECT_EQ(ChargeOf(2, 3, 1).ToString(true), "(0.56)");
}

TEST_F(LabCharge, DiscountIsRoundedPerPriceAndOnlyForDiscountProducts)
{
    // A counts (2 copies: 6.7 percent); Odd (3.33, Discnt without IncDis)
    // takes the discount on each copy: 333 x 0.933 = 310.689 -> 311, three
    // times 933, where rounding the total would give 932.
    AddPack({Line(PrintA, 2, true), Line(OddPrint, 3, true)});
    EXPECT_EQ(Money(333) * ((100 - 6.7) / 100), Money(311));
    EXPECT_EQ(Money(999) * ((100 - 6.7) / 100), Money(932));
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(373 * 2 + 311 * 3));

    // Portrait counts but has no Discnt: charged in full, one copy at itself
    // and one at its substitute, plus the hardback charge.
    AddPack({Line(Portrait, 2, false)});
    uint32_t count = 0;
    EXPECT_DOUBLE_EQ(DiscountOf(1, count), 6.7);
    EXPECT_EQ(ChargeOf(1, FullService, 1), Money(250 + 100 + 20));
}

TEST_F(LabCharge, SubstituteSplits)
{
    AddPack({Line(Portrait, 3, false)});
    AddPack({Line(Portrait, 1, true), Line(Portrait, 2, false)});
    AddPack({Line(Portrait, 1, true)});
    AddPack({Line(LostReprint, 3, false)});
    AddPack({Line(Portrait, 1, true), Line(Portrait, 1, false)});
    const struct
    {
        uint32_t pack;
        int32_t expected;
    } cases[] = {
        {0, 250 + 100 * 2 + 20}, // 1 unmounted at Portrait, 2 at Reprint, hardback
        {1, 300 + 250 + 100},    // 1 mounted and 1 unmounted at Portrait, 1 unmounted at Reprint
        {2, 300},                // a single copy stays
        {3, 170 * 3 + 20},       // the substitute is not in the catalogue: all at the product
        {4, 300 + 250},          // one of each stays at Portrait
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChargeOf(c.pack, FullService, 1), Money(c.expected)) << "pack " << c.pack;
}

TEST_F(LabCharge, ProductSeenUnderASecondKeyChargesEveryCopyToTheSubstitute)
{
    AddPack({Line(Portrait, 3, false)});
    KeyedProductTotals totals;
    set.AccumulateProductTotals(totals["first"], false, 0, 1, AllLines, AllProducts);
    set.AccumulateProductTotals(totals["second"], false, 0, 1, AllLines, AllProducts);
    ProductCopyCounts counts;
    const Money charge = theProductCatalog.ComputeCharge(totals, counts, FullService, 1, set);
    EXPECT_EQ(charge, Money(250 + 100 * 2 + 100 * 3 + 20));
    EXPECT_EQ(counts.at(Portrait), 6u);
}

TEST_F(LabCharge, ProductsWithTwoMounts)
{
    AddPack({Line(DoubleMount, 3, true)});
    ExpectTotals(TotalsOf(0).at("").at(DoubleMount), 3, 0, 6, 0);
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(600 * 3));

    // A mount count that is no multiple of the mounts per copy drops the
    // remainder: 5 mounts are 2 mounted copies, the third is unmounted.
    KeyedProductTotals totals;
    ProductTotals& entry = totals[""][DoubleMount];
    entry.productId = DoubleMount;
    entry.colourQuantity = 3;
    entry.colourMountCount = 5;
    ProductCopyCounts counts;
    EXPECT_EQ(theProductCatalog.ComputeCharge(totals, counts, FullService, 1, set), Money(600 * 2 + 540));
}

TEST_F(LabCharge, CombinationLineNamingItsOwnPack)
{
    // In the pack editor's temporary set the edited pack is pack 0: its lines
    // are added once more, the combination line among them as a product.
    AddPack({Line(PrintA, 1), Line(Combi, 0, true)});
    const ProductTotalsMap pack = TotalsOf(0).at("");
    ASSERT_EQ(pack.size(), 2u);
    ExpectTotals(pack.at(PrintA), 2, 0, 1, 0);
    ExpectTotals(pack.at(Combi), 0, 0, 0, 0);
    EXPECT_EQ(pack.at(Combi).productId, Combi);
}

TEST_F(LabCharge, LinesThatNameNothingAddNothing)
{
    AddPack({Line(Combi, 1), Line(Combi, 4294967295u), Line(UnknownProductId, 3, true), Line(PrintA, 1)});
    const ProductTotalsMap pack = TotalsOf(0).at("");
    ASSERT_EQ(pack.size(), 2u);
    // The unknown product has its entry (sorted last) but no mounts and no price.
    EXPECT_EQ(pack.rbegin()->first, 4294967295u);
    ExpectTotals(pack.rbegin()->second, 3, 0, 0, 0);
    EXPECT_EQ(pack.rbegin()->second.productId, UnknownProductId);
    ProductCopyCounts counts;
    KeyedProductTotals totals = TotalsOf(0);
    EXPECT_EQ(theProductCatalog.ComputeCharge(totals, counts, FullService, 1, set), Money(370 + 20));
    EXPECT_EQ(counts, (ProductCopyCounts{{PrintA, 1}}));
}

TEST_F(LabCharge, HugeQuantitiesWrapWithoutOverflow)
{
    AddPack(
        {Line(PrintA, 4294967295u, true, false), Line(PrintA, 2, true, true), Line(DoubleMount, 4000000000u, true)});
    const ProductTotalsMap pack = TotalsOf(0).at("");
    ExpectTotals(pack.at(PrintA), -1, 2, -1, 2);
    EXPECT_EQ(pack.at(PrintA).GetQuantity(), 1);
    EXPECT_EQ(pack.at(DoubleMount).colourMountCount, static_cast<int32_t>(8000000000u & 0xFFFFFFFFu));
    ChargeOf(0, FullService, 1); // must simply not overflow
    KeyedProductTotals totals;
    set.AccumulateProductTotals(totals[""], true, 0, INT32_MIN, AllLines, AllProducts);
}

TEST_F(LabCharge, MountSizeBeyondTheTableHasNoMountPrice)
{
    AddPack({Line(Sizeless, 1, true), Line(Sizeless, 1, false)});
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(200 * 2));
    EXPECT_EQ(ChargeOf(0, FullService, 20), Money(200 * 2));
}

TEST_F(LabCharge, CatalogueWithoutMountSection)
{
    std::string text = file_test::ReadFile(DataPath("PackTestCatalogue.csv"));
    text.erase(text.find("Mount Type"));
    catalogue_test::ResetGlobalCatalogue();
    ASSERT_TRUE(catalogue_test::ReadCatalogueText(theProductCatalog, text));
    ASSERT_EQ(theProductCatalog.GetMountData().GetSizeCount(), 0u);

    AddPack({Line(PrintA, 2, true), Line(PrintA, 1, false)});
    // No mount prices at all: every adjustment is 0; 3 copies give 12.9 percent.
    EXPECT_EQ(ChargeOf(0, FullService, 1), Money(348 * 3));
    EXPECT_EQ(ChargeOf(0, FullService, 2), Money(348 * 3));
}

TEST_F(LabCharge, LineAndProductFilters)
{
    AddPack(
        {Line(PrintA, 2, true), Line(PrintB, 1, false, true), Line(GroupPrint, 1, true), Line(UnknownProductId, 1)});
    const struct
    {
        int32_t mountFilter;
        int32_t groupFilter;
        std::vector<uint32_t> products;
    } cases[] = {
        {AllLines, AllProducts, {PrintA, PrintB, GroupPrint, 4294967295u}},
        {MountedLines, AllProducts, {PrintA, GroupPrint}},
        {UnmountedLines, AllProducts, {PrintB, 4294967295u}},
        {NoLines, AllProducts, {}},
        {7, AllProducts, {}},
        {AllLines, NoProducts, {}},
        {AllLines, GroupProducts, {GroupPrint}},
        {AllLines, NonGroupProducts, {PrintA, PrintB, 4294967295u}},
        {AllLines, -1, {}},
    };
    for (const auto& c : cases) {
        ProductTotalsMap totals;
        set.AccumulateProductTotals(totals, false, 0, 1, static_cast<LineMountFilter>(c.mountFilter),
                                    static_cast<ProductGroupFilter>(c.groupFilter));
        std::vector<uint32_t> products;
        for (const auto& item : totals)
            products.push_back(item.first);
        EXPECT_EQ(products, c.products) << "filters " << c.mountFilter << ", " << c.groupFilter;
    }

    // forceMono and the multiplier; totals add up over calls.
    ProductTotalsMap totals;
    set.AccumulateProductTotals(totals, true, 0, 3, AllLines, AllProducts);
    set.AccumulateProductTotals(totals, false, 0, 1, AllLines, AllProducts);
    ExpectTotals(totals.at(PrintA), 2, 6, 2, 6);
    ExpectTotals(totals.at(PrintB), 0, 4, 0, 0);
    // A pack index past the end adds nothing.
    set.AccumulateProductTotals(totals, false, 1, 1, AllLines, AllProducts);
    EXPECT_EQ(totals.size(), 4u);
}

TEST_F(LabCharge, FurtherOperations)
{
    const auto surcharge = [this](std::initializer_list<PackItem> lines) {
        set.AddPack(MakePack("Pack", lines));
        return theProductCatalog.ComputeNonStandaloneSurcharge(TotalsOf(set.GetPackCount() - 1));
    };
    EXPECT_EQ(surcharge({Line(PrintB, 1)}), Money(100));
    EXPECT_EQ(surcharge({Line(PrintB, 1), Line(PrintA, 1)}), Money(0));
    EXPECT_EQ(surcharge({Line(LateFee, 1)}), Money(100));
    EXPECT_EQ(surcharge({Line(UnknownProductId, 1)}), Money(100));
    EXPECT_EQ(surcharge({}), Money(100));

    EXPECT_EQ(theProductCatalog.GetMountSizeCode(2, PrintA), 12);
    EXPECT_EQ(theProductCatalog.GetMountSizeCode(20, Portrait), 22);
    EXPECT_EQ(theProductCatalog.GetMountSizeCode(5, PrintA), -1);
    EXPECT_EQ(theProductCatalog.GetMountSizeCode(1, Sizeless), -1);
    EXPECT_EQ(theProductCatalog.GetMountSizeCode(1, 999), -1);

    ProductTotalsMap totals;
    for (int32_t id : std::initializer_list<int32_t>{PrintB, PrintA, UnknownProductId, DoubleMount}) {
        totals[static_cast<uint32_t>(id)].productId = id;
        totals[static_cast<uint32_t>(id)].colourQuantity = 1;
    }
    std::vector<ProductTotals> ordered{ProductTotals()};
    GetTotalsByOrder(totals, ordered);
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0].productId, DoubleMount); // Order 5
    EXPECT_EQ(ordered[1].productId, PrintA);      // Order 10
    EXPECT_EQ(ordered[2].productId, PrintB);      // Order 20
    EXPECT_EQ(ordered[3].productId, UnknownProductId);

    KeyedProductTotals keyed{{"a", totals}, {"b", totals}};
    keyed["b"].erase(PrintB);
    GetMergedTotalsByOrder(keyed, ordered);
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0].colourQuantity, 2);
    EXPECT_EQ(ordered[2].productId, PrintB);
    EXPECT_EQ(ordered[2].colourQuantity, 1);

    EXPECT_TRUE(
        CompareProductOrder(*theProductCatalog.FindProduct(DoubleMount), *theProductCatalog.FindProduct(PrintA)));
    EXPECT_FALSE(CompareProductOrder(*theProductCatalog.FindProduct(PrintA), *theProductCatalog.FindProduct(PrintA)));
    EXPECT_EQ(ServiceTypeNames[ReturnOnlyService], "Return Only");
    EXPECT_EQ(ServiceTypeNames[DataEntryAndReturnService], "Data Entry and Return");
    EXPECT_EQ(ServiceTypeNames[FullService], "Full Service");
}

} // namespace
