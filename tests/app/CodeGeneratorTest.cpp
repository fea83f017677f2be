// The pack editor's fields, its checks on OK and its result for the caller.
#include "EditorFixture.h"

#include "model/ServiceType.h"

#include <algorithm>
#include <utility>

using namespace editor_test;

namespace {

// A pack as the main dialog hands one to the editor.
PackDetails MakePack(const std::string& description, std::initializer_list<PackItem> lines, int32_t pricePence)
{
    PackDetails pack;
    pack.SetDescription(description);
    pack.SetShortDescription("Short");
    pack.SetPrice(Money(pricePence));
    for (const PackItem& line : lines)
        pack.AddItem(line);
    return pack;
}

// The parameter order differs from PackItem's constructor: this helper takes mount before mono and
// passes them swapped into PackItem(mono, id, quantity, mount).
PackItem Line(int32_t productId, uint32_t quantity, bool mount = false, bool mono = false)
{
    return PackItem(mono, productId, quantity, mount);
}

class PackEditor : public EditorTest
{
protected:
    // A valid pack built in the editor: a line of Print A and the fields OK asks for.
    void FillValidPack(DialogDriver& d)
    {
        SetRow(d, 0, "Print A", "2");
        FillDescriptionAndPrice(d);
    }

    // OK is refused with the message: the dialog stays open and the caller's
    // pack is untouched.
    void ExpectRefused(DialogDriver& d, const PackDetails& pack, const std::string& before, const std::string& message)
    {
        // The message is queued before the click because the box appears during OK. PackText then
        // proves the caller's pack is byte-for-byte as before.
        ui.ExpectMessage(message);
        d.Click(IDOK);
        EXPECT_FALSE(d.Ended()) << message;
        EXPECT_EQ(PackText(pack), before) << message;
    }

    // OK warns once for each row whose product the lists lack and saves the
    // pack with the one line left, of Print B.
    void ExpectOkKeepsOnlyPrintB(DialogDriver& d, const PackDetails& pack, int warnings)
    {
        // A missing product only warns. OK still ends the dialog and drops those rows, leaving the
        // single Print B line.
        for (int i = 0; i < warnings; ++i)
            ui.ExpectMessage("Invalid product type");
        d.Click(IDOK);
        EXPECT_TRUE(d.Ended());
        ASSERT_EQ(pack.GetItems().size(), 1u);
        EXPECT_EQ(pack.GetItems()[0].productId, PrintB);
    }
};

TEST_F(PackEditor, OpensForANewPackWithEmptyFields)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    // A new pack opens with every one of the RowCount rows empty: the full product list with no
    // selection, quantity "0", both boxes greyed and no note. The focus is on row 0's list.
    auto d = ui.Open(editor);

    EXPECT_EQ(d.Title(), "Pack Generator");
    EXPECT_EQ(editor.GetTemplateId(), static_cast<UINT>(CodeGenerator::IDD));
    for (int row = 0; row < CodeGenerator::RowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(d.Entries(RowIds(row).product), ListedProducts());
        EXPECT_EQ(d.Selection(RowIds(row).product), -1);
        EXPECT_EQ(d.Text(RowIds(row).quantity), "0");
        EXPECT_FALSE(d.IsEnabled(RowIds(row).mono));
        EXPECT_FALSE(d.IsEnabled(RowIds(row).mount));
        EXPECT_EQ(d.Text(RowIds(row).note), "");
    }
    EXPECT_EQ(d.Text(IDC_DISCOUNT_PRODUCTS), "0");
    EXPECT_EQ(d.Text(IDC_DISCOUNT_PERCENT), "0");
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "0.00");
    EXPECT_EQ(d.Text(IDC_PACK_PRICE), "");
    EXPECT_EQ(d.FocusId(), RowIds(0).product);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PackEditor, LoadsAnExistingPackIntoItsFields)
{
    // Print A's line carries mount and mono, and Print B's carries neither. The price of 1250
    // pence must show as "12.50".
    PackDetails pack = MakePack("Family portraits", {Line(PrintA, 2, true, true), Line(PrintB, 1)}, 1250);
    pack.SetShortDescription("Family #1,2");
    pack.SetNoPandP(true);
    pack.SetImageMixin(true);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);

    EXPECT_EQ(d.Text(IDC_PACK_PRICE), "12.50");
    EXPECT_EQ(d.Text(IDC_MAIN_DESCRIPTION), "Family portraits");
    EXPECT_EQ(d.Text(IDC_SHORT_DESCRIPTION), "Family #1,2");
    EXPECT_TRUE(d.IsChecked(IDC_NO_PANDP));
    EXPECT_TRUE(d.IsChecked(IDC_IMAGE_MIXIN));
    EXPECT_FALSE(d.IsChecked(IDC_NO_PRINT_FORM));
    EXPECT_EQ(d.SelectedText(RowIds(0).product), "Print A");
    EXPECT_EQ(d.Text(RowIds(0).quantity), "2");
    EXPECT_TRUE(d.IsChecked(RowIds(0).mono));
    EXPECT_TRUE(d.IsChecked(RowIds(0).mount));
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, mono, with mount");
    EXPECT_EQ(d.SelectedText(RowIds(1).product), "Print B");
    EXPECT_EQ(d.Text(RowIds(1).note), "Print B 6x4");
    // Rows beyond the pack's two lines stay empty.
    EXPECT_EQ(d.Selection(RowIds(2).product), -1);
    EXPECT_EQ(d.Text(RowIds(2).quantity), "0");
}

TEST_F(PackEditor, ANegativePriceShowsInParenthesesAndReadsBack)
{
    // -150 pence shows as "(1.50)". Pressing OK unchanged must read the parenthesised text back to
    // -150.
    PackDetails pack = MakePack("Credit", {Line(PrintB, 1)}, -150);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    EXPECT_EQ(d.Text(IDC_PACK_PRICE), "(1.50)");
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(pack.GetPrice(), Money(-150));
}

// A product is selected by the entry equal to its name before any entry
// that merely begins with it: "Print Mono" is listed before "Print".
TEST_F(PackEditor, SelectsTheProductWhoseNameIsEqualBeforeOneThatBeginsWithIt)
{
    // The pack asks for Print, whose name is a prefix of the earlier-listed "Print Mono". A prefix
    // match would pick the wrong entry.
    PackDetails pack = MakePack("Prints", {Line(Print, 1), Line(PrintMono, 1)}, 100);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    EXPECT_EQ(d.SelectedText(RowIds(0).product), "Print");
    EXPECT_EQ(d.SelectedText(RowIds(1).product), "Print Mono");

    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    ASSERT_EQ(pack.GetItems().size(), 2u);
    EXPECT_EQ(pack.GetItems()[0].productId, Print);
    EXPECT_EQ(pack.GetItems()[1].productId, PrintMono);
}

TEST_F(PackEditor, OkCopiesTheFieldsIntoTheCallersPack)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    // Rows 0 and 2 become items 0 and 1, and row 3 is skipped for its quantity of 0. Print A's
    // mount is saved ticked without a click, because the mount box ticks itself for this product
    // at mount type 1.
    SetRow(d, 0, "Print A", "2");
    d.Click(RowIds(0).mono);
    SetRow(d, 2, "Print B", "1"); // a gap in the rows is closed up
    SetRow(d, 3, "Double", "0");  // quantity 0: not part of the pack
    d.Type(IDC_PACK_PRICE, "12.5");
    d.Type(IDC_MAIN_DESCRIPTION, "Family   portraits  ");
    d.Type(IDC_SHORT_DESCRIPTION, "Family #12,3");
    d.Click(IDC_NO_PANDP).Click(IDC_IMAGE_MIXIN);
    d.Click(IDOK);

    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(d.Result(), IDOK);
    // "Family   portraits  " is saved with inner runs of blanks collapsed and trailing blanks
    // removed. "12.5" becomes 1250 pence.
    EXPECT_EQ(pack.GetDescription(), "Family portraits");
    EXPECT_EQ(pack.GetShortDescription(), "Family #12,3");
    EXPECT_EQ(pack.GetPrice(), Money(1250));
    EXPECT_TRUE(pack.GetNoPandP());
    EXPECT_TRUE(pack.GetImageMixin());
    EXPECT_FALSE(pack.GetNoPrintForm());
    EXPECT_FALSE(pack.GetAddOn());
    ASSERT_EQ(pack.GetItems().size(), 2u);
    const PackItem& a = pack.GetItems()[0];
    EXPECT_EQ(a.productId, PrintA);
    EXPECT_EQ(a.quantity, 2u);
    EXPECT_TRUE(a.mono);
    EXPECT_TRUE(a.mount);
    const PackItem& b = pack.GetItems()[1];
    EXPECT_EQ(b.productId, PrintB);
    EXPECT_EQ(b.quantity, 1u);
    EXPECT_FALSE(b.mono);
    EXPECT_FALSE(b.mount);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PackEditor, OkFillsAnEmptyShortDescriptionFromTheMainOne)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "1");
    d.Type(IDC_PACK_PRICE, "5");
    d.Type(IDC_MAIN_DESCRIPTION, "Family Portrait Collection Deluxe");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    // The first 20 characters of the main description are taken: "Family Portrait Coll" is exactly
    // 20 characters long.
    EXPECT_EQ(pack.GetShortDescription(), "Family Portrait Coll");
    EXPECT_EQ(pack.GetDescription(), "Family Portrait Collection Deluxe");
}

TEST_F(PackEditor, CancelAfterManyChangesLeavesThePackAsItWas)
{
    PackDetails pack = MakePack("Family portraits", {Line(PrintA, 2, true), Line(PrintB, 1)}, 1000);
    pack.SetNoPandP(true);
    const std::string before = PackText(pack);

    // Cancel, Escape and the close box are each tried against the same pack. A change leaking
    // through one way would then show in the next comparison with before.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        CodeGenerator editor(&pack, FullService, 1, 10);
        auto d = ui.Open(editor);
        SetRow(d, 0, "Double", "3");
        d.Click(RowIds(0).mount);
        SetRow(d, 1, "Advert", "1");
        SetRow(d, 4, "Print B", "9");
        d.Type(IDC_PACK_PRICE, "99");
        d.Type(IDC_MAIN_DESCRIPTION, "Something else");
        d.Type(IDC_SHORT_DESCRIPTION, "Other");
        d.Click(IDC_ADD_ON).Click(IDC_NO_PANDP).Click(IDC_IMAGE_MIXIN);
        // This confirms the edits reached the working copy, so an unchanged caller's pack proves
        // the cancel discarded them.
        EXPECT_NE(PackText(editor.GetWorkingCopy()), before);
        if (way == 0)
            d.Click(IDCANCEL);
        if (way == 1)
            d.Escape();
        if (way == 2)
            d.Close();
        ASSERT_TRUE(d.Ended());
        EXPECT_EQ(d.Result(), IDCANCEL);
        EXPECT_EQ(PackText(pack), before);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

// ---------------------------------------------------------------- the checks of OK

TEST_F(PackEditor, AnEmptyQuantityIsRefusedWithTheIntegerMessage)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillValidPack(d);
    // Clearing a quantity shows nothing. An empty quantity is only refused at OK, which focuses
    // that row's edit.
    d.Clear(RowIds(9).quantity);
    EXPECT_TRUE(ui.Messages().empty());
    ExpectRefused(d, pack, before, "Enter an integer.");
    EXPECT_EQ(d.FocusId(), RowIds(9).quantity);
}

TEST_F(PackEditor, AQuantityOutsideZeroToNineIsRefusedInEveryRow)
{
    for (int row = 0; row < CodeGenerator::RowCount; ++row) {
        SCOPED_TRACE(row);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillDescriptionAndPrice(d);
        d.Select(RowIds(row).product, "Print B");
        // Refused once, and not taken: the edit shows the last quantity.
        const std::size_t shown = ui.Messages().size();
        ui.ExpectMessage("Enter an integer between 0 and 9.");
        // Typing "10" is refused at once with exactly one message. The edit goes back to its last
        // taken value "0", focused and wholly selected.
        d.Type(RowIds(row).quantity, "10");
        EXPECT_EQ(ui.Messages().size(), shown + 1);
        EXPECT_EQ(d.Text(RowIds(row).quantity), "0");
        EXPECT_EQ(d.FocusId(), RowIds(row).quantity);
        EXPECT_EQ(d.SelectedText(RowIds(row).quantity), "0");

        // "09" is taken as 9 and redisplayed without the leading zero. The only line is saved as
        // item 0 whatever the row, because gaps are closed.
        d.Type(RowIds(row).quantity, "09");
        EXPECT_EQ(d.Text(RowIds(row).quantity), "9");
        d.Click(IDOK);
        ASSERT_TRUE(d.Ended());
        ASSERT_EQ(pack.GetItems().size(), 1u);
        EXPECT_EQ(pack.GetItems()[0].quantity, 9u);
    }
}

// While another quantity is empty the rows are not read; OK then refuses a
// quantity out of range with one message, the whole of it selected.
TEST_F(PackEditor, OkRefusesAQuantityOutOfRangeOnce)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillValidPack(d);
    // An empty quantity in row 9 stops the rows being read, so typing "12" in row 0 raises nothing
    // until OK. OK then shows exactly one message and selects all of "12".
    d.Clear(RowIds(9).quantity);
    d.Type(RowIds(0).quantity, "12");
    EXPECT_TRUE(ui.Messages().empty());
    ExpectRefused(d, pack, before, "Enter an integer between 0 and 9.");
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(d.FocusId(), RowIds(0).quantity);
    EXPECT_EQ(d.SelectedText(RowIds(0).quantity), "12");
}

TEST_F(PackEditor, AQuantityThatIsNoNumberIsRefusedOnceAndPutBack)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "2");
    const std::string charge = d.Text(IDC_PACK_LAB_CHARGE);
    ui.ExpectMessage("Enter an integer.");
    // A quantity with trailing text is refused on typing. "2" is put back and the charge does not
    // change.
    d.Type(RowIds(0).quantity, "2x");
    EXPECT_EQ(d.Text(RowIds(0).quantity), "2");
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), charge);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(PackEditor, AShortDescriptionLongerThanTwentyCharactersIsRefused)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillValidPack(d);
    // The edit accepts 21 characters, and the limit of 20 is enforced only by OK. Exactly 20 is
    // then accepted.
    d.Type(IDC_SHORT_DESCRIPTION, "123456789012345678901"); // the edit lets it be typed
    EXPECT_EQ(d.Text(IDC_SHORT_DESCRIPTION), "123456789012345678901");
    ExpectRefused(d, pack, before, "Enter no more than 20 characters.");
    EXPECT_EQ(d.FocusId(), IDC_SHORT_DESCRIPTION);
    d.Type(IDC_SHORT_DESCRIPTION, "12345678901234567890");
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
}

TEST_F(PackEditor, APriceThatIsNoNumberIsRefusedWithTheNumberMessage)
{
    // Refused prices include letters, trailing text, two points, and blanks only. 30000000 pounds
    // is 3,000,000,000 pence and -21474837 pounds is -2,147,483,700 pence, both outside a 32-bit
    // int. Also refused are an unclosed parenthesis, \xA3 alone or after the number, \xA3 doubled
    // or inside the parentheses, a dollar sign, and \xA3 followed by a lone minus. Literals are
    // split where a digit follows \xA3, so the escape does not absorb it.
    for (const char* price : {"abc", "12abc", "1.2.3", "  ", "30000000", "-21474837", "(1.00", "\xA3", "25\xA3",
                              "\xA3\xA3"
                              "5",
                              "\xA3(\xA3"
                              "5)",
                              "$5", "\xA3-"}) {
        SCOPED_TRACE(price);
        PackDetails pack;
        const std::string before = PackText(pack);
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillValidPack(d);
        d.Type(IDC_PACK_PRICE, price);
        ExpectRefused(d, pack, before, "Enter a number.");
        EXPECT_EQ(d.FocusId(), IDC_PACK_PRICE);
        // After a refusal the price keeps the text as typed, wholly selected.
        EXPECT_EQ(d.Text(IDC_PACK_PRICE), price);
        EXPECT_EQ(d.SelectedText(IDC_PACK_PRICE), price);
    }
}

TEST_F(PackEditor, APriceMayCarryAPoundSignAndBlanks)
{
    // "1e2" is 100 pounds, or 10000 pence. "21474836.47" gives 2147483647, the largest 32-bit int.
    // \xA3 may stand before the number, inside or outside the parentheses, or before the minus,
    // with blanks or tabs around it.
    const std::pair<const char*, int32_t> cases[] = {
        {"12", 1200},
        {" 12.5 ", 1250},
        {"(3.25)", -325},
        {"-0.5", -50},
        {"1e2", 10000},
        {"21474836.47", 2147483647},
        {"\xA3"
         "25",
         2500},
        {" \xA3 25.5 ", 2550},
        {"\xA3"
         "0.99",
         99},
        {"(\xA3"
         "3.25)",
         -325},
        {"\xA3(3.25)", -325},
        {"\xA3-4", -400},
        {"\t\xA3"
         "7\t",
         700},
    };
    for (const auto& [price, pence] : cases) {
        SCOPED_TRACE(price);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillValidPack(d);
        d.Type(IDC_PACK_PRICE, price);
        d.Click(IDOK);
        ASSERT_TRUE(d.Ended());
        EXPECT_EQ(pack.GetPrice(), Money(pence));
    }
}

// While the rows change, a price that is no number (yet) counts as 0 and
// stops nothing: no message, and every change made in a row stays. Only OK
// refuses it, with the price selected so that typing replaces it.
TEST_F(PackEditor, APriceThatIsNoNumberCountsAsNothingUntilOk)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    d.Type(IDC_MAIN_DESCRIPTION, "Family portraits");
    d.Type(IDC_PACK_PRICE, "10.00");
    // A product priced from the pack: 30% of 10.00 gives a charge of 3.00.
    SetRow(d, 0, "Share", "1"); // priced from the pack: 30% of 10.00
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "3.00");
    d.Type(IDC_PACK_PRICE, "seven");
    d.Type(RowIds(0).quantity, "2");
    // With the price unreadable it counts as 0, so the product falls back to its own 2.50 per
    // copy: 2 copies make 5.00.
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "5.00"); // its own price, twice
    SetRow(d, 1, "Print A", "1");
    d.Click(RowIds(1).mono);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(d.Text(IDC_PACK_PRICE), "seven");
    EXPECT_EQ(d.Text(RowIds(0).quantity), "2");
    EXPECT_EQ(d.Text(RowIds(1).quantity), "1");
    EXPECT_EQ(editor.GetWorkingCopy().GetPrice(), Money(0));
    ASSERT_EQ(editor.GetWorkingCopy().GetItems().size(), 2u);
    EXPECT_EQ(editor.GetWorkingCopy().GetItems()[0].quantity, 2u);
    EXPECT_TRUE(editor.GetWorkingCopy().GetItems()[1].mono);

    // The caret is in the price when Enter presses OK.
    d.Type(IDC_PACK_PRICE, "seven pounds");
    ui.ExpectMessage("Enter a number.");
    // Enter presses OK while the caret is in the price, so the refusal returns the focus there and
    // selects the whole text.
    d.Enter();
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(PackText(pack), before);
    EXPECT_EQ(d.FocusId(), IDC_PACK_PRICE);
    EXPECT_EQ(d.SelectedText(IDC_PACK_PRICE), "seven pounds");
    EXPECT_EQ(ui.Messages().size(), 1u);

    // The literal is split after \xA3 because 7 is a hex digit.
    d.Type(IDC_PACK_PRICE, "\xA3"
                           "7.50");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(pack.GetPrice(), Money(750));
    ASSERT_EQ(pack.GetItems().size(), 2u);
}

TEST_F(PackEditor, ThePriceAndTheMainDescriptionMustBeGiven)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "1");
    // The price is checked before the description. A typed "0" counts as a given price.
    ExpectRefused(d, pack, before, "A price must be provided");
    d.Type(IDC_PACK_PRICE, "0");
    ExpectRefused(d, pack, before, "A main description must be provided");
    d.Type(IDC_MAIN_DESCRIPTION, "Family");
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
}

TEST_F(PackEditor, TheMainDescriptionRefusesFiveCharacters)
{
    const char* message = "The characters -, +, =, & and ? cannot be used in the main description";
    for (const char* text : {"Tom & Jo", "-Family", "Family-", "One + one", "A=B", "Why?"}) {
        SCOPED_TRACE(text);
        PackDetails pack;
        const std::string before = PackText(pack);
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillValidPack(d);
        d.Type(IDC_MAIN_DESCRIPTION, text);
        ExpectRefused(d, pack, before, message);
    }
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillValidPack(d);
    d.Type(IDC_MAIN_DESCRIPTION, "Tom and Jo's #1 (best), 50% off!");
    // Without this, the short description would be filled from the main one's first 20 characters,
    // "Tom and Jo's #1 (bes".
    d.Type(IDC_SHORT_DESCRIPTION, "Tom and Jo");
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(pack.GetDescription(), "Tom and Jo's #1 (best), 50% off!");
}

TEST_F(PackEditor, AStaffBoardPrintNeedsBothHidingBoxes)
{
    const char* message =
        "The pack has a staff board print which cannot be displayed on the web or printed on order forms";
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillDescriptionAndPrice(d);
    SetRow(d, 0, "Staff board", "1");
    // With neither box ticked, or only one of them, OK refuses with the same message. Both ticked
    // lets the staff board line be saved.
    ExpectRefused(d, pack, before, message);
    d.Tick(IDC_NO_PRINT_FORM);
    ExpectRefused(d, pack, before, message);
    d.Untick(IDC_NO_PRINT_FORM).Tick(IDC_NO_PRINT_WEB);
    ExpectRefused(d, pack, before, message);
    d.Tick(IDC_NO_PRINT_FORM);
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_TRUE(pack.ContainsProduct(StaffBoard));
}

TEST_F(PackEditor, ImageMixInNeedsTwoCopiesAndNoCombinationLine)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillDescriptionAndPrice(d);
    d.Tick(IDC_IMAGE_MIXIN);
    // With no lines, or one copy, Image Mix-In is refused. A quantity of 2 of one product is
    // enough, and a combination line brings its own refusal.
    ExpectRefused(d, pack, before, "Image Mix-In can only be enabled on packs containing more than one product");
    SetRow(d, 0, "Print A", "1");
    ExpectRefused(d, pack, before, "Image Mix-In can only be enabled on packs containing more than one product");
    d.Type(RowIds(0).quantity, "2");
    SetRow(d, 1, "Combi", "1");
    ExpectRefused(d, pack, before, "Combi products cannot use the Image Mix-In feature");
    d.Type(RowIds(1).quantity, "0");
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_TRUE(pack.GetImageMixin());
}

TEST_F(PackEditor, ThePromotionalImageTagMustBeWellFormed)
{
    const char* message = "The Promotional Image tag must be in the form #n,m with no space, where n and m are integer "
                          "numbers and there is nothing following them";
    // Each text has a malformed "#n,m" tag: a space, a trailing blank, a missing number, a third
    // number, an empty tag, a trailing comma, a sign, or trailing text.
    for (const char* text :
         {"Pack #12, 3", "Pack #12,3 ", "Pack #12", "Pack #,3", "Pack #1,2,3", "Pack #", "#12,", "#+1,2", "#1,2x"}) {
        SCOPED_TRACE(text);
        PackDetails pack;
        const std::string before = PackText(pack);
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillDescriptionAndPrice(d); // a pack without lines gets the same check
        d.Type(IDC_SHORT_DESCRIPTION, text);
        ExpectRefused(d, pack, before, message);
    }
    // A text without '#' carries no tag at all, and "#0,0" is well formed. Each is saved exactly
    // as typed.
    for (const char* text : {"Pack #12,3", "Pack 12,3", "#0,0", "No tag"}) {
        SCOPED_TRACE(text);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillDescriptionAndPrice(d);
        d.Type(IDC_SHORT_DESCRIPTION, text);
        d.Click(IDOK);
        EXPECT_TRUE(d.Ended());
        EXPECT_EQ(pack.GetShortDescription(), text);
    }
}

TEST_F(PackEditor, ACombinationLineCannotShareAPackWithOtherProducts)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillDescriptionAndPrice(d);
    SetRow(d, 0, "Combi", "2");
    SetRow(d, 1, "Print B", "1");
    ExpectRefused(d, pack, before, "A pack with a combination product cannot also have non-combination products");
    // A row with a quantity and no product counts as another product too.
    d.Type(RowIds(1).quantity, "0");
    // Row 5 has a quantity but no product, yet it counts as a non-combination line alongside the
    // combination in row 0.
    d.Type(RowIds(5).quantity, "1");
    ExpectRefused(d, pack, before, "A pack with a combination product cannot also have non-combination products");
    d.Type(RowIds(5).quantity, "0");
    // Two combination lines may share a pack. Rows 0 and 3 are saved as items 0 and 1, the second
    // with quantity 3.
    SetRow(d, 3, "Combi", "3");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    ASSERT_EQ(pack.GetItems().size(), 2u);
    EXPECT_EQ(pack.GetItems()[1].productId, Combi);
    EXPECT_EQ(pack.GetItems()[1].quantity, 3u);
}

TEST_F(PackEditor, ARowWithAQuantityAndNoProductIsDroppedWithAWarning)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    FillValidPack(d);
    // Row 4 has a quantity but no product. It draws one warning, and OK still ends with IDOK,
    // saving only the Print A line.
    d.Type(RowIds(4).quantity, "3");
    ui.ExpectMessage("Invalid product type");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(d.Result(), IDOK);
    ASSERT_EQ(pack.GetItems().size(), 1u);
    EXPECT_EQ(pack.GetItems()[0].productId, PrintA);
}

TEST_F(PackEditor, ASpecialProductMustBeAlone)
{
    // The special product is tried in the first row and in the second, with Print B in the other.
    // This shows the refusal does not depend on which row comes first.
    for (int specialRow : {0, 1}) {
        SCOPED_TRACE(specialRow);
        PackDetails pack;
        const std::string before = PackText(pack);
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        FillDescriptionAndPrice(d);
        SetRow(d, specialRow, "Special", "1");
        SetRow(d, 1 - specialRow, "Print B", "1");
        ExpectRefused(d, pack, before, "The special products can only be used in packs with no other products");
        d.Type(RowIds(1 - specialRow).quantity, "0");
        d.Click(IDOK);
        ASSERT_TRUE(d.Ended());
        ASSERT_EQ(pack.GetItems().size(), 1u);
        EXPECT_EQ(pack.GetItems()[0].productId, SpecialPrint);
    }
}

TEST_F(PackEditor, AnAdvertWithAPriceIsQuestioned)
{
    const char* question = "The pack has an advert product - are you sure you want a non zero charge for this pack?";
    {
        // Free of charge: no question.
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, 1, 0);
        auto d = ui.Open(editor);
        SetRow(d, 0, "Advert", "1");
        // A price of "0.00" draws no question.
        FillDescriptionAndPrice(d, "0.00");
        d.Click(IDOK);
        EXPECT_TRUE(d.Ended());
        EXPECT_TRUE(pack.ContainsProduct(Advert));
    }
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Advert", "1");
    // A charge of a single penny draws the question. Answering No keeps the dialog open with the
    // pack untouched, and Yes saves a price of Money(1).
    FillDescriptionAndPrice(d, "0.01");
    ui.ExpectMessage(question, IDNO);
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(PackText(pack), before);
    EXPECT_EQ(ui.Messages().back().Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ui.Messages().back().Icon(), static_cast<UINT>(MB_ICONQUESTION));

    ui.ExpectMessage(question, IDYES);
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(pack.GetPrice(), Money(1));
    EXPECT_TRUE(pack.ContainsProduct(Advert));
}

// The advert question comes even when a special product has already refused
// the pack.
TEST_F(PackEditor, TheAdvertQuestionFollowsTheSpecialProductRefusal)
{
    PackDetails pack;
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Special", "1");
    SetRow(d, 1, "Advert", "1");
    FillDescriptionAndPrice(d);
    // Both boxes come from one click. Even after Yes the dialog stays open, because the special
    // product's refusal has already failed the checks.
    ui.ExpectMessage("The special products can only be used in packs with no other products");
    ui.ExpectMessage("The pack has an advert product - are you sure you want a non zero charge for this pack?", IDYES);
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(PackText(pack), before);
}

TEST_F(PackEditor, RefusalsAreExclamationBoxesWithOk)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    ui.ExpectMessage("A price must be provided");
    // With nothing filled in, the first check to fail is the price.
    d.Click(IDOK);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_EQ(ui.Messages()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
}

// ---------------------------------------------------------------- option boxes and row boxes

TEST_F(PackEditor, AnAddOnPackTakesNoQuantityDiscount)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    // Ticking Add On ticks and greys the no-quantity-discount box. Unticking it re-enables the box
    // but leaves the tick for the user to clear.
    d.Click(IDC_ADD_ON);
    EXPECT_TRUE(d.IsChecked(IDC_NO_QTY_DISCOUNT));
    EXPECT_FALSE(d.IsEnabled(IDC_NO_QTY_DISCOUNT));
    d.Click(IDC_ADD_ON);
    EXPECT_TRUE(d.IsEnabled(IDC_NO_QTY_DISCOUNT));
    EXPECT_TRUE(d.IsChecked(IDC_NO_QTY_DISCOUNT));
    d.Untick(IDC_NO_QTY_DISCOUNT);
    EXPECT_FALSE(d.IsChecked(IDC_NO_QTY_DISCOUNT));
}

TEST_F(PackEditor, AnAddOnPackOpensWithTheQuantityDiscountBoxGreyed)
{
    PackDetails pack = MakePack("Extra", {Line(PrintB, 1)}, 100);
    pack.SetAddOn(true);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    EXPECT_TRUE(d.IsChecked(IDC_ADD_ON));
    EXPECT_TRUE(d.IsChecked(IDC_NO_QTY_DISCOUNT));
    EXPECT_FALSE(d.IsEnabled(IDC_NO_QTY_DISCOUNT));
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    // The pack never set no-quantity-discount, yet it is saved true because the add-on state
    // forces the box ticked.
    EXPECT_TRUE(pack.GetNoQtyDiscount());
}

TEST_F(PackEditor, TheMonoBoxFollowsTheProduct)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    const ProductRowIds& row = RowIds(0);
    SetRow(d, 0, "Print A", "1");
    EXPECT_TRUE(d.IsEnabled(row.mono));
    EXPECT_FALSE(d.IsChecked(row.mono));
    d.Click(row.mono);
    EXPECT_TRUE(d.IsChecked(row.mono));
    EXPECT_EQ(d.Text(row.note), "Print A 7x5, mono, with mount");

    // A product without mono greys and clears the box. A later product that allows mono starts it
    // unticked.
    d.Select(row.product, "Print B"); // no mono for this one
    EXPECT_FALSE(d.IsEnabled(row.mono));
    EXPECT_FALSE(d.IsChecked(row.mono));
    EXPECT_EQ(d.Text(row.note), "Print B 6x4");

    d.Select(row.product, "Canvas"); // usable again, and unticked
    EXPECT_TRUE(d.IsEnabled(row.mono));
    EXPECT_FALSE(d.IsChecked(row.mono));
    d.Click(row.mono);
    // Moving between products that both allow mono keeps the user's tick.
    d.Select(row.product, "Print A"); // an enabled box keeps the user's tick
    EXPECT_TRUE(d.IsChecked(row.mono));

    // A quantity of 0 takes the row out of the pack, greying both boxes and clearing the note.
    d.Type(row.quantity, "0"); // not part of the pack
    EXPECT_FALSE(d.IsEnabled(row.mono));
    EXPECT_FALSE(d.IsChecked(row.mono));
    EXPECT_FALSE(d.IsEnabled(row.mount));
    EXPECT_EQ(d.Text(row.note), "");
}

TEST_F(PackEditor, TheMountBoxFollowsTheProductAndTheMountType)
{
    struct Case
    {
        int32_t mountType;
        const char* product;
        bool enabled;
        bool ticked;
        const char* note;
    };
    const Case cases[] = {
        {1, "Print A", true, true, "Print A 7x5, with mount"},
        {1, "Double", true, true, "Double mount print, with mounts"},
        {1, "Print B", false, false, "Print B 6x4"}, // takes no mount
        {1, "Odd", true, true, "Odd size print, with mount"},
        {20, "Print A", true, true, "Print A 7x5, with mount"}, // client mounts: type 2 at its size
        {20, "Odd", false, false, "Odd size print"},            // no type 2 price at its size
        {0, "Print A", true, true, "Print A 7x5, with mount"},  // no mount: any product that may have one
        {0, "Print B", true, false, "Print B 6x4"},
        {0, "Canvas", false, false, "Canvas wrap"},
        {1, "Mounted", false, true, "Mounted print, with mount"}, // always mounted
        {0, "Mounted", false, true, "Mounted print, with mount"},
        {20, "Mounted", false, true, "Mounted print, with mount"},
        {30, "Mounted", false, true, "Mounted print, with mount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mountType) + " " + c.product);
        PackDetails pack;
        CodeGenerator editor(&pack, FullService, c.mountType, 0);
        auto d = ui.Open(editor);
        // Row 6 is used so that the behaviour is shown away from the first row.
        SetRow(d, 6, c.product, "1");
        EXPECT_EQ(d.IsEnabled(RowIds(6).mount), c.enabled);
        EXPECT_EQ(d.IsChecked(RowIds(6).mount), c.ticked);
        EXPECT_EQ(d.Text(RowIds(6).note), c.note);
    }
}

TEST_F(PackEditor, UntickingTheMountIsKept)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    SetRow(d, 0, "Print A", "2");
    d.Click(RowIds(0).mount);
    EXPECT_FALSE(d.IsChecked(RowIds(0).mount));
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5");
    // A quantity change keeps the user's untick, and the box stays usable. The working copy saves
    // the item unmounted.
    d.Type(RowIds(0).quantity, "3");
    EXPECT_FALSE(d.IsChecked(RowIds(0).mount));
    EXPECT_TRUE(d.IsEnabled(RowIds(0).mount));
    ASSERT_EQ(editor.GetWorkingCopy().GetItems().size(), 1u);
    EXPECT_FALSE(editor.GetWorkingCopy().GetItems()[0].mount);
}

TEST_F(PackEditor, ToolTipsNameWhatEachControlIsFor)
{
    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    EXPECT_EQ(d.ToolTip(IDC_PACK_PRICE), "The price to be charged to your customers for this pack");
    EXPECT_EQ(d.ToolTip(IDC_PACK_LAB_CHARGE),
              "The charge from Marlow Kettering for this pack (any multiple product discount has been applied)");
    EXPECT_EQ(d.ToolTip(IDC_DISCOUNT_PERCENT), "The total multiple product discount percentage for this pack");
    EXPECT_EQ(d.ToolTip(IDC_NO_PRINT_WEB), "Tick to hide this product on web ordering. Advert, P&P and Late Order "
                                           "Fee products will automatically set this option");
    EXPECT_EQ(d.ToolTip(IDC_IMAGE_MIXIN), "Allows this pack to be made up of multiple images from the same event.");
    // Rows 0, 8 and 9 sample the first and last rows. The notes and OK carry no tooltip.
    for (int row : {0, 8, 9}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(d.ToolTip(RowIds(row).product),
                  "Select one of the list of available products to include in this pack");
        EXPECT_EQ(d.ToolTip(RowIds(row).quantity), "Select the quantity of this product to be included in this pack");
        EXPECT_EQ(d.ToolTip(RowIds(row).mono), "Tick if you want this product printed in mono (if not valid for the "
                                               "selected product it will be disabled)");
        EXPECT_EQ(d.ToolTip(RowIds(row).mount), "Tick if you want this product supplied with a mount (if not "
                                                "available for this product it will be disabled)");
        EXPECT_EQ(d.ToolTip(RowIds(row).note), "");
    }
    EXPECT_EQ(d.ToolTip(IDOK), "");
}

} // namespace

namespace {

// Linear search returning the first control with the ID, or nullptr. Callers assert it is non-null
// before dereferencing.
const DialogItem* FindItem(const DialogTemplate& t, int id)
{
    for (const DialogItem& item : t.controls)
        if (item.id == id)
            return &item;
    return nullptr;
}

TEST(PackEditorTemplate, HoldsTheTenRowsAndTheFieldsOfThePack)
{
    const DialogTemplate& t = CodeGeneratorTemplate();
    EXPECT_EQ(t.id, static_cast<UINT>(IDD_PACK_GENERATOR));
    EXPECT_EQ(t.caption, "Pack Generator");
    for (const ProductRowIds& row : ProductRowControls) {
        SCOPED_TRACE(row.product);
        const DialogItem* list = FindItem(t, row.product);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->kind, ControlKind::ComboBox);
        // A drop-down list without typing, kept in the order it is filled.
        EXPECT_EQ(list->style & 0x3, CBS_DROPDOWNLIST);
        // Without sorting, entries stay in catalogue order. The shared-name test below relies on
        // this, with the two "Print B" entries at indexes 1 and 2.
        EXPECT_EQ(list->style & CBS_SORT, 0u);
        const DialogItem* quantity = FindItem(t, row.quantity);
        ASSERT_NE(quantity, nullptr);
        EXPECT_EQ(quantity->kind, ControlKind::Edit);
        // Neither digit-only nor read-only, so "-1" or "2x" can be typed, and the dialog's own
        // checks refuse them.
        EXPECT_EQ(quantity->style & (ES_NUMBER | ES_READONLY), 0u);
        for (int box : {row.mono, row.mount}) {
            const DialogItem* item = FindItem(t, box);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->kind, ControlKind::CheckBox);
            // The boxes are enabled in the template. The dialog greys them at run time according
            // to each row's product.
            EXPECT_EQ(item->style & WS_DISABLED, 0u);
        }
        EXPECT_EQ(FindItem(t, row.mono)->text, "Mono");
        EXPECT_EQ(FindItem(t, row.mount)->text, "Mount");
        ASSERT_NE(FindItem(t, row.note), nullptr);
        EXPECT_EQ(FindItem(t, row.note)->kind, ControlKind::Static);
    }
    for (int id : {IDC_PACK_LAB_CHARGE, IDC_DISCOUNT_PRODUCTS, IDC_DISCOUNT_PERCENT}) {
        ASSERT_NE(FindItem(t, id), nullptr);
        // The charge and discount fields are outputs and must be read-only, while the price and
        // the descriptions must stay editable.
        EXPECT_NE(FindItem(t, id)->style & ES_READONLY, 0u) << id;
    }
    for (int id : {IDC_PACK_PRICE, IDC_MAIN_DESCRIPTION, IDC_SHORT_DESCRIPTION}) {
        ASSERT_NE(FindItem(t, id), nullptr);
        EXPECT_EQ(FindItem(t, id)->style & ES_READONLY, 0u) << id;
    }
    const std::pair<int, const char*> boxes[] = {
        {IDC_NO_PRINT_FORM, "Do not print this pack on order forms"},
        {IDC_NO_PRINT_WEB, "Do not display this pack on web ordering"},
        {IDC_NO_PANDP, "Do not add P and P on web orders"},
        {IDC_ADD_ON, "Add On pack (can only be ordered with other packs)"},
        {IDC_NO_QTY_DISCOUNT, "Do not apply quantity discount on web orders"},
        {IDC_IMAGE_MIXIN, "Enable Image Mix-In for this pack"},
    };
    for (const auto& [id, text] : boxes) {
        ASSERT_NE(FindItem(t, id), nullptr);
        EXPECT_EQ(FindItem(t, id)->kind, ControlKind::CheckBox);
        EXPECT_EQ(FindItem(t, id)->text, text);
    }
    ASSERT_NE(FindItem(t, IDOK), nullptr);
    EXPECT_EQ(FindItem(t, IDOK)->kind, ControlKind::DefPushButton);
    ASSERT_NE(FindItem(t, IDCANCEL), nullptr);
    EXPECT_EQ(FindItem(t, IDCANCEL)->text, "Cancel");

    std::vector<std::string> statics;
    // Labels have no ID of their own, so they are collected by their text from the IDC_STATIC
    // controls.
    for (const DialogItem& item : t.controls)
        if (item.kind == ControlKind::Static && item.id == IDC_STATIC)
            statics.push_back(item.text);
    for (const char* text : {"Item 1", "Item 10", "Type", "Qty", "Price", "Main Description", "Short Description",
                             "Marlow Kettering Charge", "Number of discount products", "(max 8)",
                             "Multiple product discount applied", "%"})
        EXPECT_NE(std::find(statics.begin(), statics.end(), text), statics.end()) << text;
}

} // namespace

// Two products may share a Medium name: either entry stands for the one of
// the lower ID, and a row follows each new choice of its list.
TEST_F(PackEditor, ARowFollowsItsEntryAndASharedNameMeansTheLowerId)
{
    // ID 90 is listed before PrintB, so entry 1 belongs to it. Its short name differs, since a
    // repeated short name would be left out.
    const int laterPrintB = 90;
    std::vector<ProductRow> rows = {
        EditorProduct(PrintA, "Print A", "Print A 7x5", 10, 4.00),
        EditorProduct(laterPrintB, "Print B", "Later print B", 15, 3.00).Set("Short", "Print B2"),
        EditorProduct(PrintB, "Print B", "Print B 6x4", 20, 2.50)};
    catalogue_test::ResetGlobalCatalogue();
    // The mount section holds only "No Mount" and no sizes.
    ASSERT_TRUE(catalogue_test::ReadCatalogueText(
        theProductCatalog,
        catalogue_test::CatalogueFileText(rows, catalogue_test::MountSectionText({"No Mount"}, {}))));

    PackDetails pack;
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    const int list = RowIds(0).product;
    ASSERT_EQ(d.Entries(list), (std::vector<std::string>{"Print A", "Print B", "Print B"}));
    d.Type(RowIds(0).quantity, "1");
    // Entry 1 shows Print B 6x4, the long name of the lower ID PrintB, not ID 90's. Going back to
    // entry 0 and then to entry 2 shows the row follows each new choice.
    for (const auto& [entry, note] : std::vector<std::pair<int, std::string>>{
             {0, "Print A 7x5"}, {1, "Print B 6x4"}, {0, "Print A 7x5"}, {2, "Print B 6x4"}}) {
        SCOPED_TRACE(entry);
        d.Select(list, entry);
        EXPECT_EQ(d.Text(RowIds(0).note), note);
    }
    FillDescriptionAndPrice(d);
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    ASSERT_EQ(pack.GetItems().size(), 1u);
    // Whichever "Print B" entry was chosen, OK saves the lower ID.
    EXPECT_EQ(pack.GetItems()[0].productId, PrintB);
}
