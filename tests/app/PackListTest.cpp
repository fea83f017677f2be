// The pack list and the 33 pack rows of the main window for a set opened
// from a file: columns, cells, retail and charge texts, visibility, headings
// and button states.
#include "AppFixture.h"

#include "model/PackFixture.h"

#include <sstream>

using namespace app_test;

namespace {

// Fixture for the main window's pack list: each test builds its own HeadlessUi and CQuillmarkDlg,
// and some tests install a different catalogue over the one SetUp puts in place.
class PackList : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Installed after the base set-up and before any test body, so a test that opens the main
        // window without installing its own catalogue finds the pack test catalogue.
        InstallPackTestCatalogue();
    }

    // Opens path in the main window through the Open button.
    void OpenThroughDialog(HeadlessUi& ui, DialogDriver& d, const std::string& path)
    {
        // The answer is queued before the click so that the file dialog the Open button raises
        // receives path; a second call replaces the set already shown, as
        // MoveButtonsFollowTheSelection relies on.
        ui.AnswerFileDialog(path);
        d.Click(IDC_OPEN);
    }

    // A pack-template file of count packs, each a copy of A, named by its number.
    std::string WriteSetOf(int count)
    {
        // Each pack has one line of one Print A, price 100 times its number and short description
        // P plus its number; for count 3 this writes set3.csv with Pack 1 to Pack 3 at 100, 200
        // and 300 and labels P1 to P3.
        PacksCollection set;
        for (int i = 0; i < count; ++i) {
            auto pack = pack_test::MakePack("Pack " + std::to_string(i + 1), {pack_test::Line(pack_test::PrintA, 1)},
                                            100 * (i + 1));
            pack->SetShortDescription("P" + std::to_string(i + 1));
            set.AddPack(pack);
        }
        // The file name carries count, so the sets of HeadingsFollowTheNumberOfPacks do not share
        // a path.
        const std::string path = temp / ("set" + std::to_string(count) + ".csv");
        WriteFile(path, pack_test::WriteSetBytes(set));
        return path;
    }
};

// A mono line of a product the catalogue lacks: the name it was read with,
// without marks; its charge is that of the pack without it.
TEST_F(PackList, ALineWhoseProductTheCatalogueLacksShowsItsName)
{
    std::string text = ReadFile(AppDataPath("Packs.csv"));
    // The four fields of the Gone line as the fixture file holds them; the ASSERT stops the test
    // if the fixture no longer has that text.
    const std::string gone = "\"Gone\",\"4\",\"0\",\"0\"";
    ASSERT_NE(text.find(gone), std::string::npos);
    std::string without = text;
    // Starting at the comma before the line, the four commas of ,"Gone","4","0","0" become four
    // empty fields, so the row keeps its field count and pack 2 loses only its third line.
    without.replace(without.find(gone) - 1, gone.size() + 1, ",,,,");
    // The third field of the line becomes 1, which the ASSERT on mono below shows is the line's
    // mono flag.
    text.replace(text.find(gone), gone.size(), "\"Gone\",\"4\",\"1\",\"0\"");
    const std::string path = temp / "gone.csv";
    WriteFile(path, text);
    const std::string withoutPath = temp / "without.csv";
    WriteFile(withoutPath, without);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenThroughDialog(ui, d, withoutPath);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 3);
    ASSERT_EQ(dlg.GetPacks().GetPack(1)->GetItems().size(), 2u);
    // The charge of pack 2 without the Gone line is the reference the mono Gone line must not
    // change.
    const std::string chargeWithout = d.Text(PackRowControls[1].charge);

    OpenThroughDialog(ui, d, path);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 3);
    // at(2) is the third line, the Gone one, whose count and type fill columns 12 and 13 since
    // each line takes two columns from column 8.
    ASSERT_TRUE(dlg.GetPacks().GetPack(1)->GetItems().at(2).mono);
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 12), "4");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 13), "Gone");
    // The listed line beside it is marked BW while the Gone cell shows only its name, the mono
    // flag notwithstanding.
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 11), "A BW");
    EXPECT_EQ(d.Text(PackRowControls[1].charge), chargeWithout);
}

TEST_F(PackList, ColumnsOfTheList)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    // Eight fixed columns, then an N and a Type column for each of 10 lines, which makes the 28
    // columns checked below.
    std::vector<std::string> expected = {"P", "OF", "W", "PP", "AO", "QD", "MI", "Pack Name"};
    for (int j = 0; j < 10; ++j) {
        expected.push_back("N");
        expected.push_back("Type");
    }
    EXPECT_EQ(d.Headings(IDC_PACK_LIST), expected);
    const WindowState& list = *dlg.FindControl(IDC_PACK_LIST);
    ASSERT_EQ(list.columns.size(), 28u);
    const std::pair<int, int> formats[] = {{LVCFMT_LEFT, 20},   {LVCFMT_CENTER, 30}, {LVCFMT_CENTER, 30},
                                           {LVCFMT_CENTER, 30}, {LVCFMT_CENTER, 30}, {LVCFMT_CENTER, 30},
                                           {LVCFMT_CENTER, 30}, {LVCFMT_LEFT, 145}};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(list.columns[c].format, formats[c].first) << c;
        EXPECT_EQ(list.columns[c].width, formats[c].second) << c;
    }
    // Each pair of line columns: the count right-aligned at width 20, the type left-aligned at
    // width 95.
    for (int c = 8; c < 28; c += 2) {
        EXPECT_EQ(list.columns[c].format, LVCFMT_RIGHT);
        EXPECT_EQ(list.columns[c].width, 20);
        EXPECT_EQ(list.columns[c + 1].format, LVCFMT_LEFT);
        EXPECT_EQ(list.columns[c + 1].width, 95);
    }
    EXPECT_TRUE(list.extendedStyle & LVS_EX_FULLROWSELECT);
}

TEST_F(PackList, SetFromAFixture)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenThroughDialog(ui, d, AppDataPath("Packs.csv"));
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 3);

    // Options: the first pack has NoPrintForm, NoPrintWeb and NoPandP set,
    // the second the opposite.
    std::vector<std::string> first = d.Row(IDC_PACK_LIST, 0);
    // Keeps the number, the six option columns, the name and the first two lines.
    first.resize(12);
    EXPECT_EQ(first,
              (std::vector<std::string>{"1", "N", "N", "N", "N", "Y", "N", "Family \"Classic\"", "2", "A", "1", "B"}));
    std::vector<std::string> second = d.Row(IDC_PACK_LIST, 1);
    EXPECT_EQ(second[0], "2");
    EXPECT_EQ(std::vector<std::string>(second.begin() + 1, second.begin() + 7),
              (std::vector<std::string>{"Y", "Y", "Y", "Y", "N", "Y"}));
    // Mono lines are marked BW; the unmounted line of a product that can
    // have a mount is marked NM; a product the catalogue lacks shows its
    // name as the file gave it.
    const auto a = theProductCatalog.FindProduct(pack_test::PrintA);
    ASSERT_TRUE(a);
    // NM is expected only when the catalogue lets Print A have a mount, so the check holds
    // whichever catalogue the fixture installs.
    const std::string nm = a->GetMountsPossible() ? " NM" : "";
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 8), "1");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 9), "A BW" + nm);
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 10), "3");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 11), "A BW");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 12), "4");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, 13), "Gone");
    // Columns of lines a pack lacks stay empty.
    for (int c = 14; c < 28; ++c)
        EXPECT_EQ(d.Cell(IDC_PACK_LIST, 1, c), "") << c;
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 2, 0), "3");
    EXPECT_EQ(d.Cell(IDC_PACK_LIST, 2, 7), "Portrait");

    // The rows: short description, retail price, lab charge.
    EXPECT_EQ(d.Text(PackRowControls[0].label), "Fam");
    EXPECT_EQ(d.Text(PackRowControls[0].retail), "12.50");
    EXPECT_EQ(d.Text(PackRowControls[0].charge), "9.14");
    EXPECT_EQ(d.Text(PackRowControls[1].label), "Opts");
    // A negative retail price shows in parentheses, as the -5 case of
    // ClientDiscountAndVatRoundedToThePenny shows for charges.
    EXPECT_EQ(d.Text(PackRowControls[1].retail), "(5.00)");
    EXPECT_EQ(d.Text(PackRowControls[2].label), "Port");
    EXPECT_EQ(d.Text(PackRowControls[2].retail), "20.00");
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(d.IsVisible(PackRowControls[r].retail));
        EXPECT_TRUE(d.IsVisible(PackRowControls[r].charge));
    }
    // Rows past the three packs keep an empty label and hide their retail and charge.
    for (int r = 3; r < PackRowCount; ++r) {
        EXPECT_EQ(d.Text(PackRowControls[r].label), "") << r;
        EXPECT_FALSE(d.IsVisible(PackRowControls[r].retail)) << r;
        EXPECT_FALSE(d.IsVisible(PackRowControls[r].charge)) << r;
    }
    // With three packs only the first heading column shows; HeadingsFollowTheNumberOfPacks checks
    // the rest.
    EXPECT_TRUE(d.IsVisible(IDC_RETAIL_HEADING_0));
    EXPECT_TRUE(d.IsVisible(IDC_CHARGE_HEADING_0));
    EXPECT_FALSE(d.IsVisible(IDC_RETAIL_HEADING_1));
    EXPECT_FALSE(d.IsVisible(IDC_CHARGE_HEADING_2));

    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + AppDataPath("Packs.csv"));
    // Nothing is selected after the list is filled.
    EXPECT_EQ(d.Selection(IDC_PACK_LIST), -1);
    // Save stays disabled right after opening, while Save As and New are enabled.
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE_AS));
    EXPECT_TRUE(d.IsEnabled(IDC_NEW));
    // Edit and Delete wait for a selection in the list.
    EXPECT_FALSE(d.IsEnabled(IDC_EDIT_PACK));
    EXPECT_FALSE(d.IsEnabled(IDC_DELETE_PACK));
    EXPECT_TRUE(d.IsEnabled(IDC_ADD_PACK));
}

// The discount is taken off first and VAT then added to the discounted charge, each rounded to the
// penny as the comments work out.
TEST_F(PackList, ChargesWithClientDiscountAndVat)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenThroughDialog(ui, d, AppDataPath("Packs.csv"));
    const int charge = PackRowControls[0].charge;
    EXPECT_EQ(d.Text(charge), "9.14");
    // 914 less Round(Round(914 x 10) / 100) = 91.
    d.Type(IDC_DISCOUNT, "10");
    EXPECT_EQ(d.Text(charge), "8.23");
    // Then 823 plus Round(Round(823 x 20) / 100) = 165.
    d.Click(IDC_VAT_INCLUSIVE);
    EXPECT_EQ(d.Text(charge), "9.88");
    // 914 less Round(11425 / 100) = 114 is 800; plus 160.
    d.Type(IDC_DISCOUNT, "12.5");
    EXPECT_EQ(d.Text(charge), "9.60");
    d.Type(IDC_DISCOUNT, "0");
    EXPECT_EQ(d.Text(charge), "10.97"); // 914 + Round(18280 / 100) = 183
    d.Click(IDC_VAT_INCLUSIVE);
    // Unticking VAT with the discount at 0 gives back the first 9.14, so repeated changes do not
    // build up.
    EXPECT_EQ(d.Text(charge), "9.14");
    // The retail prices never change.
    EXPECT_EQ(d.Text(PackRowControls[0].retail), "12.50");
}

TEST_F(PackList, StoredDiscountAndVatApplyFromTheStart)
{
    // A stored 1000 gives the same 9.88 that typing 10 and ticking VAT gives in
    // ChargesWithClientDiscountAndVat.
    app->GetSettingsStore().WriteInt("Settings", "MKDiscount", 1000);
    ProgramSettings::SetVatInclusive(1);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenThroughDialog(ui, d, AppDataPath("Packs.csv"));
    EXPECT_EQ(d.Text(PackRowControls[0].charge), "9.88");
}

TEST_F(PackList, HeadingsFollowTheNumberOfPacks)
{
    struct Case
    {
        int packs;
        bool columns[3];
    };
    // Each heading column serves 11 rows: 1 to 11 packs show the first, 12 to 22 the first two, 23
    // to 33 all three; the cases sit on each edge.
    const Case cases[] = {
        {1, {true, false, false}}, {11, {true, false, false}}, {12, {true, true, false}},
        {22, {true, true, false}}, {23, {true, true, true}},   {33, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packs);
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        OpenThroughDialog(ui, d, WriteSetOf(c.packs));
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), c.packs);
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(d.IsVisible(PackColumnHeadings[col].retail), c.columns[col]) << col;
            EXPECT_EQ(d.IsVisible(PackColumnHeadings[col].charge), c.columns[col]) << col;
        }
        for (int r = 0; r < PackRowCount; ++r) {
            // A row shows its retail and its P label only while its index is below the number of
            // packs.
            EXPECT_EQ(d.IsVisible(PackRowControls[r].retail), r < c.packs) << r;
            EXPECT_EQ(d.Text(PackRowControls[r].label), r < c.packs ? "P" + std::to_string(r + 1) : "") << r;
        }
        // Add Pack is offered below 33 packs (the command itself refuses from 31).
        EXPECT_EQ(d.IsEnabled(IDC_ADD_PACK), c.packs < 33);
    }
}

TEST_F(PackList, MoveButtonsFollowTheSelection)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenThroughDialog(ui, d, AppDataPath("Packs.csv"));
    d.ClickItem(IDC_PACK_LIST, 0);
    EXPECT_TRUE(d.IsEnabled(IDC_EDIT_PACK));
    EXPECT_TRUE(d.IsEnabled(IDC_DELETE_PACK));
    // The first pack cannot move up and the last, row 2, cannot move down; a click at -1 clears
    // the selection and disables all four buttons.
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_UP));
    EXPECT_TRUE(d.IsEnabled(IDC_MOVE_DOWN));
    d.ClickItem(IDC_PACK_LIST, 1);
    EXPECT_TRUE(d.IsEnabled(IDC_MOVE_UP));
    EXPECT_TRUE(d.IsEnabled(IDC_MOVE_DOWN));
    d.ClickItem(IDC_PACK_LIST, 2);
    EXPECT_TRUE(d.IsEnabled(IDC_MOVE_UP));
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_DOWN));
    d.ClickItem(IDC_PACK_LIST, -1);
    EXPECT_FALSE(d.IsEnabled(IDC_EDIT_PACK));
    EXPECT_FALSE(d.IsEnabled(IDC_DELETE_PACK));
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_UP));
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_DOWN));

    // A single pack can move neither way.
    OpenThroughDialog(ui, d, WriteSetOf(1));
    d.ClickItem(IDC_PACK_LIST, 0);
    EXPECT_TRUE(d.IsEnabled(IDC_EDIT_PACK));
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_UP));
    EXPECT_FALSE(d.IsEnabled(IDC_MOVE_DOWN));
}

} // namespace

namespace {

// One stand-alone product priced in Full Service without discount or mount,
// so that the lab's charge of a pack of one copy is its price.
std::string OneProductCatalog(const std::string& fullPrice, const std::string& vatRate)
{
    // The mount section gives the product's size its mount figures; the catalogue text is then
    // edited for the VAT rate.
    const std::string text = catalogue_test::CatalogueFileText(
        {catalogue_test::ProductRow()
             .Set("Long", "Plain print")
             .Set("Medium", "Plain")
             .Set("Short", "Plain")
             .Set("ID", 5)
             .Set("Full", fullPrice)
             .Set("S Alone", 1)},
        catalogue_test::MountSectionText({"No mount", "Standard"}, {{"Small", {"0", "0.3"}, {"10", "11"}}}));
    std::string withRate = text;
    const std::string vat = "\"VAT rate\",\"";
    // Replaces the text between the opening quote of the VAT rate value and its closing quote, so
    // a field "VAT rate","x" becomes "VAT rate","17.5"; if the field is absent the text is
    // returned unchanged and the ASSERT on GetVatRate in the test fails.
    const std::size_t at = withRate.find(vat);
    if (at != std::string::npos) {
        const std::size_t end = withRate.find('"', at + vat.size());
        withRate.replace(at + vat.size(), end - at - vat.size(), vatRate);
    }
    return withRate;
}

TEST_F(PackList, ClientDiscountAndVatRoundedToThePenny)
{
    struct Case
    {
        const char* price;
        const char* vatRate;
        const char* discount;
        const char* without; // VAT off
        const char* with;    // VAT on
    };
    // Worked for the first case: 1234 x 12.5 = 15425, /100 rounds to 154, giving 1080; 1080 x 20 /
    // 100 = 216, giving 1296. For -5 with 10% off: -500 less -50 is -450, plus -90 VAT is -540.
    const Case cases[] = {
        {"12.34", "20", "12.5", "10.80", "12.96"}, {"12.34", "17.5", "10", "11.11", "13.05"}, // VAT 19442.5 rounds up
        {"9.99", "20", "33.33", "6.66", "7.99"},   {"-5", "20", "10", "(4.50)", "(5.40)"},
        {"12.34", "20", "0", "12.34", "14.81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " " + c.vatRate + " " + c.discount);
        // Each case resets the global catalogue and empties the config folder before installing
        // its own catalogue, so nothing of the previous case carries over.
        catalogue_test::ResetGlobalCatalogue();
        std::filesystem::remove_all(temp / "config");
        InstallCatalogueText(OneProductCatalog(c.price, c.vatRate));
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        ASSERT_EQ(theProductCatalog.GetVatRate(), std::stod(c.vatRate));
        // The file names its products by their short names in the catalogue.
        PacksCollection set;
        set.AddPack(pack_test::MakePack("One", {pack_test::Line(5, 1)}, 1500));
        const std::string path = temp / "one.csv";
        WriteFile(path, pack_test::WriteSetBytes(set));
        OpenThroughDialog(ui, d, path);
        // Before any discount the charge of one copy equals the Full price as Money formats it.
        EXPECT_EQ(d.Text(PackRowControls[0].charge), Money(std::string(c.price)).ToString(true));
        d.Type(IDC_DISCOUNT, c.discount);
        EXPECT_EQ(d.Text(PackRowControls[0].charge), c.without);
        d.Click(IDC_VAT_INCLUSIVE);
        EXPECT_EQ(d.Text(PackRowControls[0].charge), c.with);
        // The retail is the pack's 1500 and stays 15.00 whatever the discount or VAT.
        EXPECT_EQ(d.Text(PackRowControls[0].retail), "15.00");
    }
}

} // namespace

namespace {

// A charge beyond what Money holds shows as too large in its row, never as
// a wrapped number; the rows around it keep their charges.
TEST_F(PackList, AChargeBeyondWhatMoneyHoldsShowsTooLarge)
{
    // Each product has one name for its Long, Medium and Short names and its id as its Order.
    const auto product = [](int32_t id, const std::string& name, const std::string& full) {
        return catalogue_test::ProductRow()
            .Set("ID", id)
            .Set("Long", name)
            .Set("Medium", name)
            .Set("Short", name)
            .Set("Order", id)
            .Set("Full", full);
    };
    // Two of Half come to 2147483648 pennies; with 10% off that is 2147483648 less 214748365,
    // 1932735283, which shows as 19327352.83, so the too-large limit lies between these two
    // totals.
    InstallCatalogueText(catalogue_test::CatalogueFileText(
        {product(5, "Half", "10737418.24"), product(7, "Large", "20000000")},
        catalogue_test::MountSectionText({"No Mount", "Standard"}, {{"Small", {"0", "0.3"}, {"0", "1"}}})));
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ASSERT_EQ(theProductCatalog.GetProducts().size(), 2u);
    PacksCollection set;
    set.AddPack(pack_test::MakePack("Two halves", {pack_test::Line(5, 2)}));
    set.AddPack(pack_test::MakePack("One half", {pack_test::Line(5, 1)}));
    set.AddPack(pack_test::MakePack("Large", {pack_test::Line(7, 1)}));
    const std::string path = temp / "large.csv";
    WriteFile(path, pack_test::WriteSetBytes(set));
    OpenThroughDialog(ui, d, path);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 3);

    struct Case
    {
        const char* discount;
        bool vat;
        const char* shown[3];
    };
    // Worked with VAT: one Half 1073741824 plus Round(21474836480 / 100) = 214748365 is
    // 1288490189; at -10% the discount adds 107374182, giving 1181116006.
    const Case cases[] = {
        {"0", false, {"too large", "10737418.24", "20000000.00"}},
        {"0", true, {"too large", "12884901.89", "too large"}},
        {"10", false, {"19327352.83", "9663676.42", "18000000.00"}},
        {"-10", false, {"too large", "11811160.06", "too large"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.discount) + (c.vat ? " with VAT" : ""));
        // All cases share one dialog, so each types its discount over the last one's.
        d.Type(IDC_DISCOUNT, c.discount);
        // The box toggles, so it is clicked only when its state differs from the case's.
        if (d.IsChecked(IDC_VAT_INCLUSIVE) != c.vat)
            d.Click(IDC_VAT_INCLUSIVE);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(d.Text(PackRowControls[r].charge), c.shown[r]) << "row " << r;
    }
}

} // namespace
