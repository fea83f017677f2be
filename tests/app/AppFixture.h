#pragma once
// Test support for the application and its dialogs: a program folder and a
// settings folder of the test's own, the catalogue reset around each case,
// and the main window opened as the user meets it at start-up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/QuillmarkApp.h"
#include "app/QuillmarkDlg.h"
#include "app/ProgramSettings.h"
#include "app/SoftwareChangesDlg.h"
#include "model/CatalogueFixture.h"
#include "platform/TempFolder.h"
#include "platform/TestFiles.h"
#include "platform/headless/HeadlessUi.h"
#include "platform/system/ProgramFolder.h"
#include "res/Resource.h"

namespace app_test {

// The sample catalogue that ships beside the program.
inline const char* const SampleCatalogue = QM_SOURCE_DIR "/res/ProductCatalog.csv";

// The notice shown at start-up when a pack template is remembered but no
// mount type is.
inline const char* const MountTypeNotice =
    "IMPORTANT - PLEASE READ THIS BEFORE CONTINUING\n\n"
    "Please note there has been a very important change in this new version of Quillmark:\n"
    "You must now specify the service and mount types required for each pack CSV.\n"
    "This gives you greater flexibility to have different mounts and or services for different jobs\n"
    "and also allows Quillmark to report the Marlow Kettering charge to you for each of your packs.\n"
    "If you are in any doubt about which mount type and service you should use please contact\n"
    "Marlow Kettering for advice.";

// The names in a folder, sorted.
using file_test::NamesIn;

inline std::string AppDataPath(const std::string& name)
{
    return std::string(QM_TEST_DATA) + "/app/data/" + name;
}

using file_test::ReadFile;
using file_test::WriteFile;

// The sample catalogue with its first two fields (version and kind)
// replaced by head.
inline std::string CatalogueWithHead(const std::string& head)
{
    const std::string sample = ReadFile(SampleCatalogue);
    const std::size_t second = sample.find(',', sample.find(',') + 1);
    return head + sample.substr(second);
}

// Opens a pack-template file in the main window as the user does: Open, then
// the file chosen in the file dialog.
inline void OpenFile(HeadlessUi& ui, DialogDriver& d, const std::string& path)
{
    ui.AnswerFileDialog(path);
    d.Click(IDC_OPEN);
}

// The main window open on the headless backend with a file opened in it:
//   MainWindow w(WorkFile());
//   auto& [ui, dlg, d] = w;
struct MainWindow
{
    explicit MainWindow(const std::string& file) : d(ui.Open(dlg)) { OpenFile(ui, d, file); }

    HeadlessUi ui;
    CQuillmarkDlg dlg;
    DialogSession d;
};

// Every case has its own program folder (where the catalogue and the
// updater are looked for) and settings folder, an application object whose
// settings live there, and the global catalogue as static initialisation
// leaves it.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue_test::ResetGlobalCatalogue();
        theSoftwareChanges.Empty();
        std::filesystem::create_directories(ProgramFolder());
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        SetProgramFolderOverride(ProgramFolder());
        app = std::make_unique<CQuillmarkApp>();
        app->SetRegistryKey("MarlowKettering");
    }

    void TearDown() override
    {
        app.reset();
        SetProgramFolderOverride("");
        theSoftwareChanges.Empty();
        catalogue_test::ResetGlobalCatalogue();
    }

    std::string ProgramFolder() const { return temp / "program/"; }

    // The catalogue of the program folder, from a fixture file or from text.
    void InstallCatalogueFile(const std::string& source)
    {
        std::filesystem::copy_file(source, ProgramFolder() + "ProductCatalog.csv",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void InstallCatalogueText(const std::string& text) { WriteFile(ProgramFolder() + "ProductCatalog.csv", text); }
    void InstallUpdater() { WriteFile(ProgramFolder() + "Updater.exe", "#!/bin/sh\n"); }

    // The catalogue of the pack tests (products A, B, M... with known
    // charges), and the main window opened on it as at start-up.
    void InstallPackTestCatalogue()
    {
        InstallCatalogueFile(std::string(QM_TEST_DATA) + "/model/data/PackTestCatalogue.csv");
    }

    // A catalogue for the commands: A (5, "Print A", stand-alone, one mount
    // in the small size), B (7, "Print B", not stand-alone), L (9, "Large
    // print", stand-alone, one mount in the large size, which has no type 2
    // mount) and the client products 79, 97 and 101 (stand-alone).
    // Mount types 0 "No Mount", 1 "Standard", 2 "Deluxe".
    void InstallCommandCatalogue()
    {
        using catalogue_test::ProductRow;
        auto product = [](int id, const std::string& shortName, const std::string& medium, const std::string& full) {
            return ProductRow()
                .Set("ID", id)
                .Set("Long", medium)
                .Set("Medium", medium)
                .Set("Short", shortName)
                .Set("Order", id)
                .Set("Full", full);
        };
        const std::vector<ProductRow> rows = {
            product(5, "A", "Print A", "4").Set("Mounts", 1).Set("MountsPossible", 1).Set("S Alone", 1),
            product(7, "B", "Print B", "2.5").Set("MountsPossible", 0),
            product(9, "L", "Large print", "3")
                .Set("Mounts", 1)
                .Set("MountsPossible", 1)
                .Set("MntSize", 1)
                .Set("S Alone", 1),
            product(79, "Client", "Client product", "0").Set("S Alone", 1),
            product(97, "ClientA", "Client product A", "0").Set("S Alone", 1),
            product(101, "ClientE", "Client product E", "0").Set("S Alone", 1),
        };
        InstallCatalogueText(catalogue_test::CatalogueFileText(
            rows, catalogue_test::MountSectionText({"No Mount", "Standard", "Deluxe"},
                                                   {{"Small", {"0", "0.3", "0.8"}, {"0", "1", "2"}},
                                                    {"Large", {"0", "0.5", "0"}, {"0", "3", "4"}}})));
    }

    // The settings file's own text, to see what was stored.
    std::string SettingsText() const
    {
        return ReadFile(temp / "config/MarlowKettering/" + std::string(app->m_pszAppName) + ".ini");
    }

    // Whether an entry of section "Settings" is stored, and its value.
    bool StoredInt(const std::string& entry, int& value) const
    {
        return app->GetSettingsStore().ReadInt(ProgramSettings::Section, entry, value);
    }
    bool IsStored(const std::string& entry) const
    {
        std::string text;
        return app->GetSettingsStore().ReadString(ProgramSettings::Section, entry, text);
    }

    TempFolder temp;
    std::unique_ptr<CQuillmarkApp> app;
};

// The command catalogue installed and a pack template to work on,
// "packs.csv" in the test's folder, holding the command packs.
class WorkFileTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        InstallCommandCatalogue();
        original = ReadFile(AppDataPath("CommandPacks.csv"));
        WriteFile(WorkFile(), original);
    }

    std::string WorkFile() const { return temp / "packs.csv"; }

    // The work file's text as it was written.
    std::string original;
};

} // namespace app_test
