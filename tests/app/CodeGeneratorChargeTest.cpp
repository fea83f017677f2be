// The pack editor's live charge: the discount figures and the lab's charge
// after the client's discount, refreshed on every change of a row.
#include "EditorFixture.h"

#include "model/ServiceType.h"

using namespace editor_test;

namespace {

class LiveCharge : public EditorTest
{
protected:
    static std::string Charge(const DialogDriver& d) { return d.Text(IDC_PACK_LAB_CHARGE); }
    static std::string Count(const DialogDriver& d) { return d.Text(IDC_DISCOUNT_PRODUCTS); }
    static std::string Percent(const DialogDriver& d) { return d.Text(IDC_DISCOUNT_PERCENT); }
};

// The worked example of the lab's charge: 2 mounted copies of Print A (4.00,
// one mount) and 1 of Print B (2.50), Full Service, standard mounts, 10%
// client discount: 914 pence less 91.
TEST_F(LiveCharge, ANewPackBuiltRowByRowShowsTheChargeAfterEachChange)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 10);
    auto d = ui.Open(editor);
    EXPECT_EQ(Charge(d), "0.00");

    // A product with quantity 0 is not part of the pack yet.
    d.Select(RowIds(0).product, "Print A");
    EXPECT_EQ(Charge(d), "0.00");
    EXPECT_EQ(Count(d), "0");
    EXPECT_FALSE(d.IsEnabled(RowIds(0).mono));
    EXPECT_FALSE(d.IsEnabled(RowIds(0).mount));

    // 2 copies at 4.00 less 6.7%: 373 each, 746, less 75.
    d.Type(RowIds(0).quantity, "2");
    EXPECT_TRUE(d.IsEnabled(RowIds(0).mono));
    EXPECT_FALSE(d.IsChecked(RowIds(0).mono));
    EXPECT_TRUE(d.IsEnabled(RowIds(0).mount));
    EXPECT_TRUE(d.IsChecked(RowIds(0).mount));
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, with mount");
    EXPECT_EQ(Count(d), "2");
    EXPECT_EQ(Percent(d), "6.7");
    EXPECT_EQ(Charge(d), "6.71");

    d.Select(RowIds(1).product, "Print B");
    EXPECT_EQ(Charge(d), "6.71");
    d.Type(RowIds(1).quantity, "1");
    EXPECT_EQ(Count(d), "3");
    EXPECT_EQ(Percent(d), "12.9");
    EXPECT_EQ(Charge(d), "8.23");

    // Mono prints cost the same.
    d.Click(RowIds(0).mono);
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, mono, with mount");
    EXPECT_EQ(Charge(d), "8.23");

    // Unmounted copies: 322 each, 644 + 218, plus the hardback charge 20: 882 less 88.
    d.Click(RowIds(0).mount);
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, mono");
    EXPECT_EQ(Charge(d), "7.94");

    // A double-mounted print outside the discount: 600 more, no hardback charge.
    SetRow(d, 2, "Double", "1");
    EXPECT_TRUE(d.IsChecked(RowIds(2).mount));
    EXPECT_EQ(Count(d), "3");
    EXPECT_EQ(Charge(d), "13.16");

    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(PackText(pack), PackText(PackDetails()));
}

TEST_F(LiveCharge, AnExistingPackOpensWithItsCharge)
{
    PackDetails pack;
    pack.SetDescription("Family portraits");
    pack.SetPrice(Money(1000));
    pack.AddItem(PackItem(false, PrintA, 2, true));
    pack.AddItem(PackItem(false, PrintB, 1, false));
    {
        CodeGenerator editor(&pack, FullService, 1, 10);
        auto d = ui.Open(editor);
        EXPECT_EQ(Count(d), "3");
        EXPECT_EQ(Percent(d), "12.9");
        EXPECT_EQ(Charge(d), "8.23");
    }
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    EXPECT_EQ(Charge(d), "9.14");
}

TEST_F(LiveCharge, TheServiceAndMountTypeOfTheSetPriceTheRows)
{
    struct Case
    {
        int32_t service;
        int32_t mountType;
        const char* charge;
    };
    const Case cases[] = {
        {FullService, 1, "4.00"},       {DataEntryAndReturnService, 1, "3.00"},
        {ReturnOnlyService, 1, "2.00"}, {FullService, 0, "3.70"}, // no mounts supplied: the standard mount is taken off
        {FullService, 2, "4.50"},                                 // a dearer mount: 0.80 instead of 0.30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.service) + " " + std::to_string(c.mountType));
        PackDetails pack;
        CodeGenerator editor(&pack, c.service, c.mountType, 0);
        auto d = ui.Open(editor);
        SetRow(d, 0, "Print A", "1");
        EXPECT_TRUE(d.IsChecked(RowIds(0).mount));
        EXPECT_EQ(Charge(d), c.charge);
    }
}

TEST_F(LiveCharge, TheDiscountStopsAtEightProducts)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print B", "8");
    EXPECT_EQ(Count(d), "8");
    EXPECT_EQ(Percent(d), "36.4");
    SetRow(d, 1, "Print B", "9");
    EXPECT_EQ(Count(d), "8");
    EXPECT_EQ(Percent(d), "36.4");
    // 17 copies at 2.50 less 36.4%: 159 each.
    EXPECT_EQ(Charge(d), "27.03");
}

TEST_F(LiveCharge, ClearingAQuantityChangesNothingUntilADigitIsTyped)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 10);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "2");
    SetRow(d, 9, "Print B", "1");
    ASSERT_EQ(Charge(d), "8.23");

    for (int row : {0, 9}) {
        SCOPED_TRACE(row);
        d.Clear(RowIds(row).quantity);
        EXPECT_EQ(d.Text(RowIds(row).quantity), "");
        EXPECT_EQ(Charge(d), "8.23");
        EXPECT_EQ(Count(d), "3");
    }
    // Still suspended while another quantity is empty.
    d.Type(RowIds(0).quantity, "1");
    EXPECT_EQ(Charge(d), "8.23");
    d.Type(RowIds(9).quantity, "1");
    EXPECT_EQ(Count(d), "2");
    EXPECT_EQ(Charge(d), "5.45"); // 373 + 233 = 606, less 61
    EXPECT_TRUE(ui.Messages().empty());
}

// A quantity out of range is refused once per change, is never taken and
// so never priced: the last quantity taken comes back, selected, so that
// typing replaces it.
TEST_F(LiveCharge, AQuantityOutOfRangeIsRefusedOnceAndTheLastOneComesBack)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print B", "2");
    const std::string charge = Charge(d);
    const std::string count = Count(d);
    for (const char* typed : {"12", "-1", "10"}) {
        SCOPED_TRACE(typed);
        const std::size_t shown = ui.Messages().size();
        ui.ExpectMessage("Enter an integer between 0 and 9.");
        d.Type(RowIds(0).quantity, typed);
        EXPECT_EQ(ui.Messages().size(), shown + 1);
        EXPECT_EQ(d.Text(RowIds(0).quantity), "2");
        EXPECT_EQ(d.FocusId(), RowIds(0).quantity);
        EXPECT_EQ(d.SelectedText(RowIds(0).quantity), "2");
        EXPECT_EQ(Charge(d), charge);
        EXPECT_EQ(Count(d), count);
    }
    ASSERT_EQ(editor.GetWorkingCopy().GetItems().size(), 1u);
    EXPECT_EQ(editor.GetWorkingCopy().GetItems()[0].quantity, 2u);
}

// A product chosen by typing its first letter on the list: each letter's
// selection recalculates at once, as one made with the mouse does.
TEST_F(LiveCharge, AProductChosenByItsFirstLetterPricesTheRowAtOnce)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 10);
    auto d = ui.Open(editor);
    const int list = RowIds(0).product;
    d.Type(RowIds(0).quantity, "2");
    d.Focus(list);
    // "p" steps through Print Mono and Print to Print A.
    d.TypeLetter(list, 'p', 1000).TypeLetter(list, 'p', 1300);
    EXPECT_EQ(d.Text(list), "Print");
    EXPECT_EQ(Charge(d), "1.80");
    d.TypeLetter(list, 'P', 1600);
    EXPECT_EQ(d.Text(list), "Print A");
    EXPECT_TRUE(d.IsEnabled(RowIds(0).mount));
    EXPECT_TRUE(d.IsChecked(RowIds(0).mount));
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, with mount");
    EXPECT_EQ(Charge(d), "6.71");
    // After a pause "p" goes on to the next product beginning with it.
    d.TypeLetter(list, 'p', 5000);
    EXPECT_EQ(d.Text(list), "Print B");
    EXPECT_FALSE(d.IsEnabled(RowIds(0).mount));
    const std::string typed = Charge(d);
    d.Select(list, "Print A").Select(list, "Print B");
    EXPECT_EQ(Charge(d), typed);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(LiveCharge, AClientDiscountAboveTheChargeShowsInParentheses)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 150);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "1");
    EXPECT_EQ(Charge(d), "(2.00)");
}

TEST_F(LiveCharge, AProductPricedFromThePackFollowsThePriceAtTheNextRowChange)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Share", "1");
    EXPECT_EQ(Charge(d), "2.50");
    d.Type(IDC_PACK_PRICE, "10.00"); // 30% of it is more than the product's own price
    EXPECT_EQ(Charge(d), "2.50");
    d.Select(RowIds(1).product, "Print B"); // a row change, quantity still 0
    EXPECT_EQ(Charge(d), "3.00");
}

TEST_F(LiveCharge, ACombinationLineAddsNothingHere)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Combi", "1");
    EXPECT_EQ(Charge(d), "0.00");
    SetRow(d, 1, "Print B", "1");
    EXPECT_EQ(Charge(d), "2.50");
    EXPECT_EQ(editor.GetWorkingCopy().GetItems().size(), 2u);
}

TEST_F(LiveCharge, AdvertPostageAndLateFeeProductsTickTheHidingBoxes)
{
    struct Case
    {
        const char* product;
        bool orderForms;
    };
    for (const Case& c : {Case{"Advert", true}, Case{"P and P", false}, Case{"Late fee", false}}) {
        SCOPED_TRACE(c.product);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        d.Select(RowIds(3).product, c.product);
        EXPECT_FALSE(d.IsChecked(IDC_NO_PRINT_WEB)); // quantity 0: not in the pack
        d.Type(RowIds(3).quantity, "1");
        EXPECT_TRUE(d.IsChecked(IDC_NO_PRINT_WEB));
        EXPECT_EQ(d.IsChecked(IDC_NO_PRINT_FORM), c.orderForms);

        // The user may clear a box; the next row change ticks it again.
        d.Untick(IDC_NO_PRINT_WEB);
        EXPECT_FALSE(d.IsChecked(IDC_NO_PRINT_WEB));
        SetRow(d, 0, "Print B", "1");
        EXPECT_TRUE(d.IsChecked(IDC_NO_PRINT_WEB));

        // Taking the product out leaves the ticks.
        d.Type(RowIds(3).quantity, "0");
        EXPECT_TRUE(d.IsChecked(IDC_NO_PRINT_WEB));
        EXPECT_EQ(d.IsChecked(IDC_NO_PRINT_FORM), c.orderForms);
    }
}

// A charge beyond what Money holds shows as too large while the rows change,
// never as a wrapped number, and goes back to a number when it fits again.
TEST_F(LiveCharge, AChargeBeyondWhatMoneyHoldsShowsTooLarge)
{
    catalogue_test::ResetGlobalCatalogue();
    ASSERT_TRUE(catalogue_test::ReadCatalogueText(
        theProductCatalog,
        catalogue_test::CatalogueFileText(
            {EditorProduct(PrintA, "Half", "Half the range", 10, 10737418.24),
             EditorProduct(PrintB, "Large", "Large print", 20, 20000000)},
            catalogue_test::MountSectionText({"No Mount", "Standard"}, {{"Small", {"0", "0.3"}, {"0", "1"}}}))));
    struct Case
    {
        double discount;
        const char* half;
        const char* large;
        const char* shown;
    };
    const Case cases[] = {
        {0, "1", "0", "10737418.24"},   {0, "2", "0", "too large"},   {10, "2", "0", "19327352.83"},
        {0, "0", "1", "20000000.00"},   {-10, "0", "1", "too large"}, {0, "1", "1", "too large"},
        {-10, "1", "0", "11811160.06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.discount) + " " + c.half + " " + c.large);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, c.discount);
        auto d = ui.Open(editor);
        SetRow(d, 0, "Half", c.half);
        SetRow(d, 1, "Large", c.large);
        EXPECT_EQ(Charge(d), c.shown);
        d.Type(RowIds(0).quantity, "0");
        d.Type(RowIds(1).quantity, "0");
        EXPECT_EQ(Charge(d), "0.00");
        d.Click(IDCANCEL);
    }
}

} // namespace
