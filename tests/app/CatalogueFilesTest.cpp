// Start-up with the sample catalogue as tools give it back or as it is cut
// and mistyped: stored files beside the tests, each with the notices the
// user is shown and what the program then holds.
#include "AppFixture.h"

#include "model/FileVersion.h"
#include "model/ProductCatalog.h"

#include <functional>

using namespace app_test;

namespace {

// Fixture that builds the exact notice texts the start-up shows. Each one embeds the catalogue's
// full path, so a test can compare whole messages rather than fragments.
class CatalogueFiles : public AppTest
{
public:
    std::string CataloguePath() const { return ProgramFolder() + "ProductCatalog.csv"; }
    std::string Incomplete() const
    {
        return "The product details file " + CataloguePath() +
               " is incomplete.\nSome Marlow Kettering charges may be wrong.";
    }
    // The lines are appended straight after the colon. Each caller therefore begins every line
    // with "\n" itself, and adds any closing "and N more." text.
    std::string LeftOut(const std::string& lines) const
    {
        return "The product details file " + CataloguePath() +
               " holds products that cannot be used. They have been left out:" + lines;
    }
};

// Stored catalogues live under the model/data folder of the directory given by the QM_TEST_DATA
// build macro.
std::string DataFile(const char* name)
{
    return std::string(QM_TEST_DATA) + "/model/data/" + name;
}

// A missing product gives Money(-1). A lookup that fails then compares unequal to the expected
// price instead of dereferencing null.
Money FullPrice(std::uint32_t id)
{
    const auto product = theProductCatalog.FindProduct(id);
    return product ? product->GetFullPrice() : Money(-1);
}

} // namespace

// Each row names a stored file, the notices its start-up must show, how many products are kept,
// and a check run on the loaded catalogue.
TEST_F(CatalogueFiles, EachShapeReadsAsItsTextSaysWithItsNotices)
{
    struct Case
    {
        const char* file;
        // The notices are a function of the fixture because every text embeds CataloguePath(),
        // which only the fixture instance can build.
        std::function<std::vector<std::string>(const CatalogueFiles&)> notices;
        std::size_t products;
        std::function<void()> check;
    };
    const auto none = [](const CatalogueFiles&) { return std::vector<std::string>{}; };
    const auto incomplete = [](const CatalogueFiles& t) { return std::vector<std::string>{t.Incomplete()}; };
    // Checks the mount section: 3 mount types and 3 sizes. The third size (index 2) is "12x8",
    // with price 150 and code 1202 at mount type index 2. A failing ASSERT here returns only from
    // this lambda, so the case's later expectations still run.
    const auto threeSizes = [] {
        const MountData& mounts = theProductCatalog.GetMountData();
        ASSERT_EQ(mounts.GetMountTypeCount(), 3u);
        ASSERT_EQ(mounts.GetSizeCount(), 3u);
        EXPECT_EQ(mounts.GetSize(2).GetName(), "12x8");
        EXPECT_EQ(mounts.GetSize(2).GetPrice(2), Money(150));
        EXPECT_EQ(mounts.GetSize(2).GetCode(2), 1202);
    };
    // Every case but the version-2.0 one expects 14 products (3 when an empty line cuts the rows,
    // 13 when one bad price is dropped). The version-2.0 case keeps 1.
    const Case cases[] = {
        {"CatalogueBom.csv", none, 14,
         [&] {
             EXPECT_EQ(theProductCatalog.GetName(), "Marlow Kettering Price List 2026");
             threeSizes();
         }},
        {"CatalogueUtf8.csv", none, 14,
         [] {
             // The literal is split after \xA3 because a hex escape goes on through any following
             // hex digits, and "10" would otherwise be swallowed into it.
             EXPECT_EQ(theProductCatalog.FindProduct(1)->GetLongName(), "6x4 inch Print \xA3"
                                                                        "10 caf\xE9");
         }},
        {"CatalogueCrLines.csv", none, 14, threeSizes},
        {"CatalogueEmptyLineInRows.csv", incomplete, 3, threeSizes},
        {"CatalogueCutInMounts.csv", incomplete, 14, [] {}},
        {"CatalogueMountsWithoutTrailingFields.csv", none, 14, threeSizes},
        // Read by the rows of 2.0, every row holds text after its last
        // column, and the ID column falls on an empty field: product 0.
        {"CatalogueVersion20.csv",
         [](const CatalogueFiles& t) {
             std::string lines;
             // The ten rows named in full are rows 4 to 13 (i + 4). With the "and 3 more." tail,
             // 13 rows are left out, and only the product of row 3 is kept: 1 of 14.
             const char* const names[] = {
                 "7x5 inch Print",       "10x8 inch Print",       "12x8 inch Print", "5x5 inch Square Print",
                 "Digital Image File",   "Photo Keyring",         "Photo Mug",       "Postage and Packing",
                 "Combination of Packs", "Canvas Wrap 20x16 inch"};
             for (int i = 0; i < 10; ++i)
                 lines += "\nRow " + std::to_string(i + 4) + ", \"" + names[i] +
                          "\" (ID 0): its ID is that of \"6x4 inch Print\" in an earlier row";
             // The notices are queued in the order they are shown: the incomplete notice first,
             // then the list of rows left out.
             return std::vector<std::string>{t.Incomplete(), t.LeftOut(lines + "\nand 3 more.")};
         },
         1, [] { EXPECT_DOUBLE_EQ(theFileVersion, 2.0); }},
        {"CataloguePriceHuge.csv",
         [](const CatalogueFiles& t) {
             // The price 1e308 is parsed but refused, so only product 1 is dropped and 13 of the
             // 14 remain.
             return std::vector<std::string>{
                 t.LeftOut("\nRow 3, \"6x4 inch Print\" (ID 1): its column \"Full\" holds \"1e308\", which no "
                           "charge can use")};
         },
         13, [] { EXPECT_EQ(theProductCatalog.FindProduct(1), nullptr); }},
        {"CataloguePriceNan.csv",
         [](const CatalogueFiles& t) {
             return std::vector<std::string>{
                 t.LeftOut("\nRow 3, \"6x4 inch Print\" (ID 1): its column \"Full\" holds \"NaN\", which no "
                           "charge can use")};
         },
         13, [] { EXPECT_EQ(theProductCatalog.FindProduct(1), nullptr); }},
        // Half of Money's range: a price it holds, read exactly.
        {"CataloguePriceHalfRange.csv", none, 14, [] { EXPECT_EQ(FullPrice(1), Money(1073741824)); }},
        {"CatalogueRepeats.csv",
         [](const CatalogueFiles& t) {
             // A repeated ID and a repeated short name are both left out, and the earlier row
             // wins. Rows 17 and 18 go and the 14 earlier products stay, which the check confirms
             // by ID 2's long name, by short name "6x4" resolving to ID 1, and by ID 900 being
             // absent.
             return std::vector<std::string>{t.LeftOut(
                 "\nRow 17, \"7x5 inch Print again\" (ID 2): its ID is that of \"7x5 inch Print\" in an earlier row"
                 "\nRow 18, \"6x4 Print copy\" (ID 900): its short name \"6x4\" is that of \"6x4 inch Print\" in an "
                 "earlier row")};
         },
         14,
         [] {
             EXPECT_EQ(theProductCatalog.FindProduct(2)->GetLongName(), "7x5 inch Print");
             EXPECT_EQ(theProductCatalog.GetProductIdByShortName("6x4"), 1);
             EXPECT_EQ(theProductCatalog.FindProduct(900), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The global catalogue is cleared first, so products from the previous case cannot inflate
        // this case's count.
        catalogue_test::ResetGlobalCatalogue();
        InstallCatalogueFile(DataFile(c.file));
        HeadlessUi ui;
        // The expected notices are queued before Open, because the dialog shows them while it
        // starts up.
        const std::vector<std::string> notices = c.notices(*this);
        for (const std::string& notice : notices)
            ui.ExpectMessage(notice);
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_FALSE(d.Ended());
        // Comparing the count catches any message beyond those queued.
        EXPECT_EQ(ui.Messages().size(), notices.size());
        EXPECT_EQ(theProductCatalog.GetProducts().size(), c.products);
        c.check();
    }
}

// A first field that is not wholly a number is no catalogue: the program
// ends after the message, as for any catalogue refused.
TEST_F(CatalogueFiles, AFirstFieldThatIsNoNumberRefusesTheCatalogue)
{
    InstallCatalogueFile(DataFile("CatalogueVersionText.csv"));
    HeadlessUi ui;
    ui.ExpectMessage("Products Details file is not a valid product catalog");
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_TRUE(d.Ended());
    EXPECT_TRUE(theProductCatalog.GetProducts().empty());
    // Each head fails to be wholly a number: empty, trailing text, two points, a lone sign, an
    // exponent without digits, and "inf".
    for (const char* head : {"\"\"", "\"2.453x\"", "\"2..4\"", "\"-\"", "\"1e\"", "\"inf\""}) {
        SCOPED_TRACE(head);
        InstallCatalogueText(CatalogueWithHead(std::string(head) + ",\"ProductCatalog\""));
        HeadlessUi again;
        again.ExpectMessage("Products Details file is not a valid product catalog");
        CQuillmarkDlg refused;
        EXPECT_TRUE(again.Open(refused).Ended());
    }
    // Blanks around a number are no part of it.
    catalogue_test::ResetGlobalCatalogue();
    // The quoted first field has blanks on both sides of 2.453 and is still accepted, with all 14
    // sample products loaded.
    InstallCatalogueText(CatalogueWithHead("\" 2.453 \",\"ProductCatalog\""));
    HeadlessUi accepted;
    CQuillmarkDlg dlg2;
    EXPECT_FALSE(accepted.Open(dlg2).Ended());
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 14u);
}

// UTF-8 with a character that Windows-1252 cannot hold reads as what it can,
// and the user is told that the catalogue is incomplete.
TEST_F(CatalogueFiles, ACharacterTheProgramCannotHoldMakesTheCatalogueIncomplete)
{
    std::string text = ReadFile(SampleCatalogue);
    const std::string name = "\"6x4 inch Print\"";
    // find must locate the quoted name in the sample, since npos would make replace throw. The
    // replacement adds a four-byte UTF-8 sequence and a two-byte é.
    text.replace(text.find(name), name.size(), "\"6x4 inch Print \xF0\x9F\x98\x80 caf\xC3\xA9\"");
    InstallCatalogueText(text);
    HeadlessUi ui;
    ui.ExpectMessage(Incomplete());
    CQuillmarkDlg dlg;
    EXPECT_FALSE(ui.Open(dlg).Ended());
    // Nothing is left out: all 14 products load, and the only message is the incomplete notice.
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 14u);
}
