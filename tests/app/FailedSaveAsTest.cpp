// A Save As that did not write leaves the set's file as it was: its path,
// the title and the setting "PackTemplate"; the next Save writes the set's
// own file.
#include "AppFixture.h"

#include "res/CodeGeneratorTemplate.h"

using namespace app_test;

namespace {

const char* const Title = "Quillmark V2.453: ";

class FailedSaveAs : public WorkFileTest
{
protected:
    std::string MissingFolderFile() const { return temp / "missing/packs.csv"; }
};

TEST_F(FailedSaveAs, AFileThatCannotBeWrittenLeavesTheSetsFile)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.AnswerFileDialog(WorkFile());
    d.Click(IDC_OPEN);
    d.Select(IDC_SERVICE_TYPE, 1);

    ui.AnswerFileDialog(MissingFolderFile());
    ui.ExpectMessage("Could not open packs template file: " + MissingFolderFile() + "\nNo such file or directory");
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(d.Title(), Title + WorkFile());
    EXPECT_EQ(dlg.GetTemplatePath(), WorkFile());
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    EXPECT_TRUE(dlg.HasUnsavedChanges());

    // Save writes the set's own file, without asking for a name.
    d.Click(IDC_SAVE);
    EXPECT_EQ(ui.FileDialogs().size(), 2u);
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    EXPECT_NE(ReadFile(WorkFile()), original);
    EXPECT_FALSE(std::filesystem::exists(MissingFolderFile()));
}

// A set without a file stays without one, and Save asks for a name again.
TEST_F(FailedSaveAs, ASetWithoutAFileStaysWithoutOne)
{
    ProgramSettings::SetPackTemplate(WorkFile());
    ProgramSettings::SetMountType(1);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        e.Select(ProductRowControls[0].product, "Print A");
        e.Type(ProductRowControls[0].quantity, "1");
        e.Type(IDC_PACK_PRICE, "5");
        e.Type(IDC_MAIN_DESCRIPTION, "Portrait");
        e.Click(IDOK);
    });
    d.Click(IDC_ADD_PACK);
    ASSERT_TRUE(dlg.HasUnsavedChanges());

    ui.AnswerFileDialog(MissingFolderFile());
    ui.ExpectMessage("Could not open packs template file: " + MissingFolderFile() + "\nNo such file or directory");
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(d.Title(), Title);
    EXPECT_EQ(dlg.GetTemplatePath(), "");
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());

    ui.CancelFileDialog();
    d.Click(IDC_SAVE);
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    EXPECT_FALSE(ui.FileDialogs()[1].open);
    EXPECT_EQ(ReadFile(WorkFile()), original);
}

// A check that refuses the set after the name was chosen leaves the same.
TEST_F(FailedSaveAs, ACheckThatRefusesTheSetLeavesTheSetsFile)
{
    const std::string other = temp / "other.csv";
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.AnswerFileDialog(WorkFile());
    d.Click(IDC_OPEN);
    // Pack 3 holds only Print B, which is no stand-alone product, once it is
    // no Add-On pack.
    ui.ExpectDialog(IDD_PACK_GENERATOR, [](DialogDriver& e) {
        e.Click(IDC_ADD_ON);
        e.Click(IDOK);
    });
    d.ClickItem(IDC_PACK_LIST, 2);
    d.Click(IDC_EDIT_PACK);
    ASSERT_TRUE(dlg.HasUnsavedChanges());

    ui.AnswerFileDialog(other);
    ui.ExpectMessage("Pack \"Extras\" pack has not got any stand alone products\n"
                     "in it. Some very low price products such as passport photos\n"
                     "are only designed to be used as add-ons to packs containing\n"
                     "other \"normal\" stand alone products. Please consult the\n"
                     "price list which identifies these products.\n\n"
                     "Note: such packs are permitted but only as \"Add On\" packs\n"
                     "and if an order is allowed through with such a pack on its\n"
                     "own there will be a \xA3"
                     "1 surcharge.");
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(d.Title(), Title + WorkFile());
    EXPECT_EQ(dlg.GetTemplatePath(), WorkFile());
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(ReadFile(WorkFile()), original);
}

} // namespace
