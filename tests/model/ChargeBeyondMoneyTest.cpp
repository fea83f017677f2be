// Charges that Money cannot hold (beyond 21,474,836.47 pounds either way):
// every step of a pack's charge is put together without wrapping, and a
// charge beyond the range is shown as too large, never as a wrapped number.
#include "model/LabCharge.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ServiceType.h"

#include <climits>

namespace {

using catalogue_test::ProductRow;

// Product ids for the catalogue built in SetUp; each price sits at or just past a bound of the
// signed 32-bit pence that Money holds.
enum : int32_t
{
    // Two copies make 1073741824 x 2 = 2147483648 pence, one past INT32_MAX, so one copy fits and
    // two do not.
    Half = 5,     // Full 10737418.24, half of what Money holds and a penny more
    Pound = 7,    // Full 1.00
    Large = 8,    // Full 20000000.00
    // Two copies reach exactly INT32_MIN pence and are shown in brackets; a third goes below it.
    Owed = 9,     // Return -10737418.24
    Share = 10,   // Full 1.00, PricePercent 200
    Mounted = 11, // Full 1.00, one mount of size 0
};

// Builds a row with one name for all three lengths, Order equal to its id and no mounts; callers
// chain Set calls to add the rest.
ProductRow Product(int32_t id, const std::string& name, const std::string& full)
{
    return ProductRow()
        .Set("ID", id)
        .Set("Long", name)
        .Set("Medium", name)
        .Set("Short", name)
        .Set("Order", id)
        .Set("Full", full)
        .Set("Mounts", 0);
}

class ChargeBeyondMoney : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // theProductCatalog is global, so it is cleared before it is filled here and again in
        // TearDown, keeping one test's products out of the next.
        catalogue_test::ResetGlobalCatalogue();
        const std::string text = catalogue_test::CatalogueFileText(
            {Product(Half, "Half", "10737418.24"), Product(Pound, "Pound", "1"), Product(Large, "Large", "20000000"),
             Product(Owed, "Owed", "0").Set("Return", "-10737418.24"),
             Product(Share, "Share", "1").Set("PricePercent", "200"),
             Product(Mounted, "Mounted", "1").Set("Mounts", 1).Set("MntSize", 0)},
            catalogue_test::MountSectionText({"No Mount", "Standard", "Dear"},
                                             {{"Small", {"0", "0.3", "10737418"}, {"0", "1", "2"}}}));
        ASSERT_TRUE(catalogue_test::ReadCatalogueText(theProductCatalog, text));
        ASSERT_EQ(theProductCatalog.GetProducts().size(), 6u);
    }
    void TearDown() override { catalogue_test::ResetGlobalCatalogue(); }
};

PackItem Line(int32_t productId, uint32_t quantity, bool mount = false)
{
    return PackItem(false, productId, quantity, mount);
}

TEST_F(ChargeBeyondMoney, ChargesShownInRangeAndBeyondIt)
{
    struct Case
    {
        const char* what;
        std::vector<PackItem> lines;
        int32_t service;
        // Type 2 adds the Dear price 10737418 less the standard 0.30 to each mounted copy of 1.00,
        // so one Mounted copy is 10737418.70 and two are too large.
        uint32_t mountType;
        // In pence; only the Share rows set it, and PricePercent 200 doubles it: 2000000000
        // becomes 40000000.00 pounds, beyond range, while 1000000000 gives 20000000.00.
        Money packPrice;
        double discount;
        bool vat;
        // Brackets mark a negative charge, and "too large" marks one beyond the range on either
        // side.
        const char* shown;
    };
    // 21474836 Pounds are 2147483600 pence, within INT32_MAX 2147483647, and 21474837 are
    // 2147483700. Large plus 1474837 Pounds is the same total split over two lines. A 10 percent
    // discount on two Halves takes 2147483648 x 0.9 = 1932735283.2 down to 19327352.83, so the sum
    // before the discount must be held unwrapped.
    const Case cases[] = {
        {"two of half the range and a penny", {Line(Half, 2)}, FullService, 1, 0, 0, false, "too large"},
        {"one of them", {Line(Half, 1)}, FullService, 1, 0, 0, false, "10737418.24"},
        {"the last whole pounds that fit", {Line(Pound, 21474836)}, FullService, 1, 0, 0, false, "21474836.00"},
        {"a quantity one pound over", {Line(Pound, 21474837)}, FullService, 1, 0, 0, false, "too large"},
        {"the largest quantity", {Line(Pound, 4294967295u)}, FullService, 1, 0, 0, false, "too large"},
        {"quantities of two lines", {Line(Large, 1), Line(Pound, 1474837)}, FullService, 1, 0, 0, false, "too large"},
        {"a discount brings it back", {Line(Half, 2)}, FullService, 1, 0, 10, false, "19327352.83"},
        {"a negative discount pushes it over", {Line(Large, 1)}, FullService, 1, 0, -10, false, "too large"},
        {"VAT pushes it over", {Line(Large, 1)}, FullService, 1, 0, 0, true, "too large"},
        {"VAT after a discount fits", {Line(Large, 1)}, FullService, 1, 0, 20, true, "19200000.00"},
        {"the lowest charge Money holds", {Line(Owed, 2)}, ReturnOnlyService, 1, 0, 0, false, "(21474836.48)"},
        {"below the range", {Line(Owed, 3)}, ReturnOnlyService, 1, 0, 0, false, "(too large)"},
        {"a negative charge within it", {Line(Owed, 1)}, ReturnOnlyService, 1, 0, 0, false, "(10737418.24)"},
        {"a share of a large pack price", {Line(Share, 1)}, FullService, 1, Money(2000000000), 0, false, "too large"},
        {"a share that fits", {Line(Share, 1)}, FullService, 1, Money(1000000000), 0, false, "20000000.00"},
        {"mount prices", {Line(Mounted, 2, true)}, FullService, 2, 0, 0, false, "too large"},
        {"one mounted copy", {Line(Mounted, 1, true)}, FullService, 2, 0, 0, false, "10737418.70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacksCollection set;
        set.SetServiceType(c.service);
        set.SetMountType(static_cast<int32_t>(c.mountType));
        auto pack = std::make_shared<PackDetails>();
        for (const PackItem& line : c.lines)
            pack->AddItem(line);
        pack->SetPrice(c.packPrice);
        set.AddPack(pack);
        const ShownPackCharge shown = ComputeShownCharge(set, 0, c.discount, c.vat);
        EXPECT_EQ(shown.Text(), c.shown);
        // A case is beyond the range exactly when its text contains "too large", with or without
        // brackets, and inRange must agree.
        const bool beyond = std::string(c.shown).find("too large") != std::string::npos;
        EXPECT_EQ(shown.inRange, !beyond);
        if (beyond) {
            // The charge itself stays at the nearest limit.
            EXPECT_EQ(shown.charge.GetPence(), c.shown[0] == '(' ? INT32_MIN : INT32_MAX);
        }
    }
}

// The three stages' own charge never wraps either: beyond the range it is
// the nearest limit.
TEST_F(ChargeBeyondMoney, TheLabsChargeStopsAtTheLimit)
{
    PacksCollection set;
    set.SetServiceType(FullService);
    set.SetMountType(1);
    auto pack = std::make_shared<PackDetails>();
    pack->AddItem(Line(Half, 2));
    set.AddPack(pack);
    // Two Halves come to 2147483648 pence, so the pack charge is held at INT32_MAX instead of
    // wrapping to INT32_MIN.
    EXPECT_EQ(ComputePackCharge(set, 0), Money(INT32_MAX));
    // Doubling either limit stays at that limit; half of 2147483647 is 1073741823.5, which comes
    // out as 1073741824.
    EXPECT_EQ(PercentageOf(Money(INT32_MAX), 200), Money(INT32_MAX));
    EXPECT_EQ(PercentageOf(Money(INT32_MIN), 200), Money(INT32_MIN));
    EXPECT_EQ(PercentageOf(Money(INT32_MAX), 50), Money(1073741824));
}

} // namespace
