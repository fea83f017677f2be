// A pack line whose product the lists do not offer (one the catalogue lacks,
// as a file from a newer catalogue names one, or a discontinued one) is shown
// by its row as it stands and survives the editor unless the user changes
// that row.
#include "AppFixture.h"
#include "EditorFixture.h"

#include "model/ServiceType.h"

using namespace editor_test;

namespace {

PackItem Line(int32_t productId, uint32_t quantity, bool mount = false, bool mono = false)
{
    return PackItem(mono, productId, quantity, mount);
}

// A line as a file names a product the catalogue lacks.
PackItem UnknownLine(const std::string& name, uint32_t quantity, bool mount = false, bool mono = false)
{
    PackItem line = Line(UnknownProductId, quantity, mount, mono);
    line.unknownName = name;
    return line;
}

// Rows 0 to 3: a product the catalogue lacks (mono and mounted), a listed
// product, a discontinued product (mounted), and a product the catalogue
// lacks named as another product's Medium name is.
PackDetails PackWithUnlistedLines()
{
    PackDetails pack;
    pack.SetDescription("From a file");
    pack.SetShortDescription("File");
    pack.SetPrice(Money(300));
    for (const PackItem& line : {UnknownLine("Canvas 30x20", 3, true, true), Line(PrintB, 1), Line(OldPrint, 2, true),
                                 UnknownLine("Print B", 2)})
        pack.AddItem(line);
    return pack;
}

// The entry a row's list has beyond the catalogue's products.
const int OwnEntry = static_cast<int>(ListedProducts().size());

using KeptLines = EditorTest;

TEST_F(KeptLines, TheRowShowsTheLineAsItStands)
{
    PackDetails pack = PackWithUnlistedLines();
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);

    std::vector<std::string> withOwn = ListedProducts();
    withOwn.push_back("Canvas 30x20");
    EXPECT_EQ(d.Entries(RowIds(0).product), withOwn);
    EXPECT_EQ(d.Selection(RowIds(0).product), OwnEntry);
    EXPECT_EQ(d.Text(RowIds(0).product), "Canvas 30x20");
    EXPECT_EQ(d.Text(RowIds(0).quantity), "3");
    EXPECT_TRUE(d.IsChecked(RowIds(0).mono));
    EXPECT_TRUE(d.IsChecked(RowIds(0).mount));
    EXPECT_FALSE(d.IsEnabled(RowIds(0).mono));
    EXPECT_FALSE(d.IsEnabled(RowIds(0).mount));
    EXPECT_EQ(d.Text(RowIds(0).note), "");

    EXPECT_EQ(d.Entries(RowIds(1).product), ListedProducts());
    EXPECT_EQ(d.SelectedText(RowIds(1).product), "Print B");

    // The discontinued product under its name as the lists show names.
    EXPECT_EQ(d.Selection(RowIds(2).product), OwnEntry);
    EXPECT_EQ(d.Text(RowIds(2).product), "Old print");
    EXPECT_EQ(d.Text(RowIds(2).quantity), "2");
    EXPECT_FALSE(d.IsChecked(RowIds(2).mono));
    EXPECT_TRUE(d.IsChecked(RowIds(2).mount));
    EXPECT_EQ(d.Text(RowIds(2).note), "Discontinued print, with mount");

    // The name is the line's, not the listed product of that name.
    EXPECT_EQ(d.Selection(RowIds(3).product), OwnEntry);
    EXPECT_EQ(d.Text(RowIds(3).product), "Print B");
    EXPECT_EQ(d.Text(RowIds(3).note), "");
    for (int row = 4; row < CodeGenerator::RowCount; ++row)
        EXPECT_EQ(d.Entries(RowIds(row).product), ListedProducts()) << row;

    // Print B 2.50 and two of the discontinued print at 1.00; a product the
    // catalogue lacks is charged nothing.
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "4.50");
    // A change elsewhere keeps the lines as they are.
    d.Type(RowIds(1).quantity, "2");
    EXPECT_EQ(d.Text(IDC_PACK_LAB_CHARGE), "6.66"); // two of Print B less 6.7%
    EXPECT_EQ(d.Selection(RowIds(0).product), OwnEntry);
    EXPECT_EQ(d.Selection(RowIds(3).product), OwnEntry);
    EXPECT_TRUE(d.IsChecked(RowIds(0).mono));
}

TEST_F(KeptLines, OkKeepsTheLinesTheUserDidNotTouch)
{
    PackDetails pack = PackWithUnlistedLines();
    const std::string before = PackText(pack);
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    d.Type(IDC_PACK_PRICE, "3.5");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(d.Result(), IDOK);
    EXPECT_TRUE(ui.Messages().empty());
    ASSERT_EQ(pack.GetItems().size(), 4u);
    EXPECT_EQ(pack.GetPrice(), Money(350));
    pack.SetPrice(Money(300));
    EXPECT_EQ(PackText(pack), before);
    EXPECT_EQ(pack.GetItems()[0].unknownName, "Canvas 30x20");
    EXPECT_EQ(pack.GetItems()[3].unknownName, "Print B");
}

TEST_F(KeptLines, ARowTheUserChangesFollowsTheChange)
{
    PackDetails pack = PackWithUnlistedLines();
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);

    // Another product chosen: the row is that product's, as for any row.
    d.Select(RowIds(0).product, "Print A");
    EXPECT_EQ(d.Text(RowIds(0).note), "Print A 7x5, with mount");
    EXPECT_TRUE(d.IsEnabled(RowIds(0).mono));
    // Chosen again, the line's own entry brings the line back.
    d.Select(RowIds(3).product, "Double");
    d.Select(RowIds(3).product, OwnEntry);
    EXPECT_EQ(d.Text(RowIds(3).product), "Print B");
    EXPECT_EQ(d.Text(RowIds(3).note), "");
    // Quantity 0 drops the line; another quantity keeps its product.
    d.Type(RowIds(2).quantity, "0");
    EXPECT_EQ(d.Text(RowIds(2).note), "");
    d.Type(RowIds(3).quantity, "5");

    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_TRUE(ui.Messages().empty());
    ASSERT_EQ(pack.GetItems().size(), 3u);
    EXPECT_EQ(pack.GetItems()[0].productId, PrintA);
    EXPECT_EQ(pack.GetItems()[0].quantity, 3u);
    EXPECT_TRUE(pack.GetItems()[0].unknownName.empty());
    EXPECT_EQ(pack.GetItems()[1].productId, PrintB);
    const PackItem& kept = pack.GetItems()[2];
    EXPECT_EQ(kept.productId, UnknownProductId);
    EXPECT_EQ(kept.unknownName, "Print B");
    EXPECT_EQ(kept.quantity, 5u);
}

// The warning stays for a row whose quantity was typed without a product.
TEST_F(KeptLines, AQuantityWithoutAProductIsStillDroppedWithAWarning)
{
    PackDetails pack = PackWithUnlistedLines();
    CodeGenerator editor(&pack, FullService, 1, 0);
    auto d = ui.Open(editor);
    d.Type(RowIds(6).quantity, "2");
    ui.ExpectMessage("Invalid product type");
    d.Click(IDOK);
    ASSERT_TRUE(d.Ended());
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(pack.GetItems().size(), 4u);
}

// In the main window, the pack's row and the editor opened on it show the
// same lab charge, the discontinued line counted.
class KeptLinesInTheSet : public app_test::AppTest
{
protected:
    static std::string Row(const std::vector<std::string>& fields)
    {
        std::string row;
        for (std::size_t i = 0; i < 52; ++i) {
            if (i > 0)
                row += ',';
            if (i < fields.size())
                row += '"' + fields[i] + '"';
        }
        return row + "\r\n";
    }
};

TEST_F(KeptLinesInTheSet, TheEditorShowsThePacksOwnChargeAndChangesNothing)
{
    InstallCatalogueText(EditorCatalogueText());
    const std::string path = temp / "packs.csv";
    const std::string packs = app_test::ReadFile(app_test::AppDataPath("CommandPacks.csv"));
    const std::string file =
        packs.substr(0, packs.find('\n') + 1) +
        Row({"2.453",   "1", "2", "Family", "Fam",       "12.5", "0", "0", "0",          "0", "0", "0",
             "Print A", "2", "0", "1",      "Old print", "2",    "0", "0", "Gone 30x20", "1", "1", "1"});
    app_test::WriteFile(path, file);

    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.AnswerFileDialog(path);
    d.Click(IDC_OPEN);
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 1);
    d.Type(IDC_DISCOUNT, "10");
    // Two mounted Print A at 3.73 and two discontinued prints at 1.00, less 10%.
    const std::string rowCharge = d.Text(PackRowControls[0].charge);
    EXPECT_EQ(rowCharge, "8.51");

    ui.ExpectDialog(IDD_PACK_GENERATOR, [&](DialogDriver& e) {
        EXPECT_EQ(e.Text(IDC_PACK_LAB_CHARGE), rowCharge);
        e.Click(IDOK);
    });
    d.ClickItem(IDC_PACK_LIST, 0);
    d.Click(IDC_EDIT_PACK);
    EXPECT_EQ(ui.Messages().size(), 0u);
    EXPECT_EQ(d.Text(PackRowControls[0].charge), rowCharge);
    ASSERT_EQ(dlg.GetPacks().GetPack(0)->GetItems().size(), 3u);
    EXPECT_EQ(dlg.GetPacks().GetPack(0)->GetItems()[2].unknownName, "Gone 30x20");
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    EXPECT_EQ(app_test::ReadFile(path), file);
}

} // namespace
