// File and folder names that the program's text (Windows-1252) cannot hold,
// as the user meets them: Open, Save As, Save, a drop, the remembered
// template and the program folder all use a name exactly as the file system
// spells it; only the window's text and the messages show "?" for a
// character, while the title bar shows the name in its own characters.
#include "AppFixture.h"

#include "model/ProductCatalog.h"

#include <algorithm>

using namespace app_test;

namespace {

// Names in the file system's own bytes, as the window's text (program text)
// holds them, and as its title bar shows them (UTF-8).
struct Name
{
    std::string bytes;
    std::string shown;
    std::string inTitleBar;
};
// "Lab" with a capital L with stroke.
const std::string OddFolder = "\xC5\x81"
                              "ab";
const Name Names[] = {
    {"Cena-\xC5\x82.csv", "Cena-?.csv", "Cena-\xC5\x82.csv"}, // l with stroke
    {"Cena-\xC5\x9B.csv", "Cena-?.csv", "Cena-\xC5\x9B.csv"}, // s with acute
    {"Cena-\xB3.csv", "Cena-?.csv", "Cena-?.csv"},            // Latin-2: no UTF-8
    {"Cena-?.csv", "Cena-?.csv", "Cena-?.csv"},               // a question mark
    {OddFolder + "/Cena.csv", "?ab/Cena.csv",
     "\xC5\x81"
     "ab/Cena.csv"},                                       // in such a folder
    {"Caf\xC3\xA9.csv", "Caf\xE9.csv", "Caf\xC3\xA9.csv"}, // e acute
};

class FileNames : public WorkFileTest
{
protected:
    void SetUp() override
    {
        WorkFileTest::SetUp();
        std::filesystem::create_directories(temp / OddFolder);
    }


};

TEST_F(FileNames, EveryFileCommandUsesTheNameAsItIs)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    const std::string title = "Quillmark V2.453: " + temp.Path() + "/";
    for (const Name& n : Names) {
        SCOPED_TRACE(n.bytes);
        const std::string path = temp / n.bytes;
        OpenFile(ui, d, WorkFile());

        // Save As writes the file of that very name, and remembers it.
        ui.AnswerFileDialog(path);
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(ReadFile(path), original);
        EXPECT_EQ(d.Title(), title + n.shown);
        EXPECT_EQ(d.ShownTitle(), title + n.inTitleBar);
        EXPECT_EQ(ProgramSettings::PackTemplate(), path);

        // Save writes it again.
        d.Select(IDC_SERVICE_TYPE, 1);
        d.Click(IDC_SAVE);
        EXPECT_FALSE(dlg.HasUnsavedChanges());
        std::string changed = ReadFile(path);
        EXPECT_NE(changed, original);

        // Open starts from the remembered name and reads the file.
        OpenFile(ui, d, WorkFile());
        OpenFile(ui, d, path);
        EXPECT_EQ(ui.FileDialogs().back().fileName, WorkFile());
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
        EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 1); // the rows as saved
        EXPECT_EQ(d.Title(), title + n.shown);
        EXPECT_EQ(d.ShownTitle(), title + n.inTitleBar);
        EXPECT_EQ(ProgramSettings::PackTemplate(), path);
        ui.CancelFileDialog();
        d.Click(IDC_OPEN);
        EXPECT_EQ(ui.FileDialogs().back().fileName, path);
        ui.CancelFileDialog();
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(ui.FileDialogs().back().fileName, path);

        // A drop opens it.
        OpenFile(ui, d, WorkFile());
        d.Drop({path});
        EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 1);
        EXPECT_EQ(d.Title(), title + n.shown);
        EXPECT_EQ(d.ShownTitle(), title + n.inTitleBar);
        EXPECT_EQ(ProgramSettings::PackTemplate(), path);

        // Messages name a file as the window's text can.
        const std::string missing = temp / ("gone-" + n.bytes);
        const std::string missingShown = temp.Path() + "/gone-" + n.shown;
        ui.ExpectMessage("Could not open packs template file: " + missingShown + "\nNo such file or directory");
        OpenFile(ui, d, missing);
        EXPECT_EQ(ProgramSettings::PackTemplate(), missing);
        WriteFile(path, "Packs\r\n");
        ui.ExpectMessage(temp.Path() + "/" + n.shown + " is not a pack template file");
        d.Drop({path});
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
    }
    // Nothing but the names themselves was made.
    std::vector<std::string> expected = {"Caf\xC3\xA9.csv",   "Cena-\xB3.csv",     "Cena-?.csv",
                                         "Cena-\xC5\x82.csv", "Cena-\xC5\x9B.csv", "config",
                                         "packs.csv",         "program",           OddFolder};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(temp.Path()), expected);
    EXPECT_EQ(NamesIn(temp / OddFolder), std::vector<std::string>{"Cena.csv"});
}

// The overwrite question of Save As is asked for the file that the save
// replaces, and only then: never for another name that the window shows
// alike. Yes lets the save replace that file and no other.
TEST_F(FileNames, TheOverwriteQuestionIsAskedForTheFileThatIsReplaced)
{
    const std::string l = temp / "Cena-\xC5\x82.csv";
    const std::string s = temp / "Cena-\xC5\x9B.csv";
    const std::string folded = temp / "Cena-?.csv";
    struct Case
    {
        std::vector<std::string> existing;
        std::string chosen;
        bool asked;
    };
    const Case cases[] = {
        {{}, l, false},           {{l}, l, true},          {{l}, s, false},
        {{folded}, l, false},     {{s, folded}, l, false}, {{l, s, folded}, s, true},
        {{folded}, folded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + " over " + std::to_string(c.existing.size()));
        for (const std::string& name : {l, s, folded})
            std::filesystem::remove(name);
        for (const std::string& name : c.existing)
            WriteFile(name, "kept");
        MainWindow w(WorkFile());
        auto& [ui, dlg, d] = w;
        ui.AnswerFileDialog(c.chosen);
        if (c.asked)
            ui.ExpectMessage("Cena-?.csv already exists.\nDo you want to replace it?", IDYES);
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(ui.Messages().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(ReadFile(c.chosen), original);
        for (const std::string& name : {l, s, folded}) {
            if (name == c.chosen)
                continue;
            if (std::find(c.existing.begin(), c.existing.end(), name) != c.existing.end()) {
                EXPECT_EQ(ReadFile(name), "kept") << name;
            } else {
                EXPECT_FALSE(std::filesystem::exists(name)) << name;
            }
        }
    }
}

// "PackTemplate" keeps the name byte for byte from one start to the next.
TEST_F(FileNames, TheRememberedTemplateComesBackExactlyAtTheNextStart)
{
    const std::string path = temp / (OddFolder + "/Cena-\xC5\x82.csv");
    {
        MainWindow w(WorkFile());
        auto& [ui, dlg, d] = w;
        ui.AnswerFileDialog(path);
        d.Click(IDC_SAVE_AS);
        d.Click(IDOK);
    }
    app.reset();
    app = std::make_unique<CQuillmarkApp>();
    app->SetRegistryKey("MarlowKettering");
    std::string stored;
    ASSERT_TRUE(app->GetSettingsStore().ReadString(ProgramSettings::Section, "PackTemplate", stored));
    EXPECT_EQ(stored, path);
    catalogue_test::ResetGlobalCatalogue();
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.CancelFileDialog();
    d.Click(IDC_OPEN);
    EXPECT_EQ(ui.FileDialogs().back().fileName, path);
    OpenFile(ui, d, ui.FileDialogs().back().fileName);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
}

// The catalogue is read from, and the updater started in, the program
// folder of that very name, never from another that the window's text
// would show alike.
TEST_F(FileNames, TheProgramFolderIsUsedAsItIs)
{
    const std::string updaterScript = "#!/bin/sh\n";
    const std::string laterCatalogue = CatalogueWithHead("2.454,ProductCatalog");
    for (const std::string& name : {OddFolder, std::string("Cena-\xB3"),
                                    std::string("\xC5\x9B"
                                                "ab")}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(temp / name);
        std::filesystem::remove_all(temp / "?ab");
        const std::string folder = temp / name + "/";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(temp / "?ab");
        WriteFile(folder + "ProductCatalog.csv", ReadFile(SampleCatalogue));
        WriteFile(folder + "Updater.exe", updaterScript);
        // The folder the name would fold to holds a catalogue that the
        // program refuses, and an updater of its own.
        WriteFile(temp / "?ab/ProductCatalog.csv", laterCatalogue);
        WriteFile(temp / "?ab/Updater.exe", updaterScript);
        SetProgramFolderOverride(folder);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_FALSE(d.Ended());
        EXPECT_FALSE(theProductCatalog.GetProducts().empty());
        ASSERT_EQ(ui.Programs().size(), 1u);
        EXPECT_EQ(ui.Programs()[0].path, folder + "Updater.exe");
        EXPECT_EQ(ui.Programs()[0].arguments, std::vector<std::string>{"-quiet"});
        EXPECT_EQ(ui.Programs()[0].workingFolder, folder);
    }
}

} // namespace
