// The catalogue read that the program starts on a thread of its own before
// its main window: the window shows what the read it would have made itself
// shows, in the same order, with the same catalogue read.
#include "AppFixture.h"

#include "app/ProductCatalogLoad.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace app_test;

namespace {

class EarlyCatalogueRead : public AppTest {
protected:
    // What the user meets when the main window opens on the program folder,
    // and what the program then holds.
    struct Seen {
        bool ended = false;
        std::vector<std::string> messages;
        double fileVersion = 0;
        std::string catalogue;   // as the catalogue writes itself
    };

    Seen OpenMainWindow(bool earlyRead, const char* expectedMessage)
    {
        catalog_test::ResetGlobalCatalog();
        if (earlyRead) StartEarlyCatalogueRead(ProgramFolder());
        HeadlessUi ui;
        if (expectedMessage) ui.ExpectMessage(expectedMessage);
        CQuillmarkDlg dlg;
        Seen seen;
        {
            auto d = ui.Open(dlg);
            seen.ended = d.Ended();
        }
        for (const ShownMessage& m : ui.Messages()) seen.messages.push_back(m.text);
        seen.fileVersion = theFileVersion;
        std::ostringstream out;
        theProductCatalog.WriteCsv(out);
        seen.catalogue = out.str();
        return seen;
    }
};

TEST_F(EarlyCatalogueRead, GivesWhatTheWindowsOwnReadGives)
{
    struct Case {
        const char* name;
        std::function<void()> install;
        const char* message;   // null: accepted
    };
    const std::string catalogue = ProgramFolder() + "ProductCatalog.csv";
    const Case cases[] = {
        {"missing", [] {}, "Could not open the product details file"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(catalogue.c_str(), 0600), 0); },
         "Could not open the product details file"},
        {"later version",
         [this] { InstallCatalogText(CatalogWithHead("\"2.454\",\"ProductCatalog\"")); },
         "Product Catalog file is for a later version of the software"},
        {"not a catalogue",
         [this] { InstallCatalogText(CatalogWithHead("\"2.453\",\"productcatalog\"")); },
         "Products Details file is not a valid product catalog"},
        {"this version", [this] { InstallCatalogFile(SampleCatalog); }, nullptr},
        // An older file: its rows are read by its own version's columns.
        {"older version",
         [this] { InstallCatalogText(CatalogWithHead("\"2.0\",\"ProductCatalog\"")); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(catalogue);
        c.install();
        const Seen direct = OpenMainWindow(false, c.message);
        const Seen early = OpenMainWindow(true, c.message);
        EXPECT_EQ(direct.ended, c.message != nullptr);
        EXPECT_EQ(early.ended, direct.ended);
        EXPECT_EQ(early.messages, direct.messages);
        EXPECT_EQ(early.fileVersion, direct.fileVersion);
        EXPECT_EQ(early.catalogue, direct.catalogue);
        if (!c.message) {
            EXPECT_NE(direct.catalogue.find("Marlow Kettering Price List 2026"), std::string::npos);
        }
    }
    EXPECT_EQ(OpenMainWindow(false, nullptr).fileVersion, 2.0);
}

// The whole start with the read made early: its message comes where the
// window's own read shows it, before the mount-type notice, and the program
// ends after the window's initialisation.
TEST_F(EarlyCatalogueRead, ARefusedCatalogueEndsTheProgramAsBefore)
{
    ProgramSettings::SetPackTemplate("/home/user/packs.csv");
    InstallCatalogText(CatalogWithHead("\"3\",\"ProductCatalog\""));
    StartEarlyCatalogueRead(ProgramFolder());
    HeadlessUi ui;
    ui.ExpectMessage("Product Catalog file is for a later version of the software");
    ui.ExpectMessage(MountTypeNotice);
    EXPECT_EQ(app->InitInstance(), FALSE);
    EXPECT_TRUE(ui.DialogsRun().empty());
    EXPECT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ProgramSettings::MountType(), 1);
    EXPECT_EQ(theFileVersion, 3.0);
}

// The early read is taken by the first window; a window opened after it
// reads the file itself, as it is then.
TEST_F(EarlyCatalogueRead, IsTakenOnceAndLaterWindowsReadTheFileThemselves)
{
    InstallCatalogFile(SampleCatalog);
    StartEarlyCatalogueRead(ProgramFolder());
    {
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(theProductCatalog.GetProductIdByShortName("6x4"), 1);
    }
    InstallCatalogText(CatalogWithHead("\"2.453\",\"Pack Template\""));
    HeadlessUi ui;
    ui.ExpectMessage("Products Details file is not a valid product catalog");
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_TRUE(d.Ended());
}

// A read started for another folder is not the window's: the window reads
// its own folder's file (after the other read has ended).
TEST_F(EarlyCatalogueRead, OfAnotherFolderIsNotTheWindowsRead)
{
    const std::string other = temp / "elsewhere/";
    std::filesystem::create_directories(other);
    std::filesystem::copy_file(SampleCatalog, other + "ProductCatalog.csv");
    StartEarlyCatalogueRead(other);
    HeadlessUi ui;
    ui.ExpectMessage("Could not open the product details file");
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_TRUE(d.Ended());
}

// Only a catalogue from LargeCatalogueBytes on is read from the very start
// of the program; whatever cannot be read as a file of that size is not.
TEST_F(EarlyCatalogueRead, OnlyALargeCatalogueIsLarge)
{
    const std::string catalogue = ProgramFolder() + "ProductCatalog.csv";
    const auto sized = [&catalogue](std::uintmax_t bytes) {
        return [&catalogue, bytes] {
            std::ofstream(catalogue).put('"');
            std::filesystem::resize_file(catalogue, bytes);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> install;
        bool large;
    };
    const std::string target = temp / "large.csv";
    const Case cases[] = {
        {"missing", [] {}, false},
        {"small", sized(1000), false},
        {"just below", sized(LargeCatalogueBytes - 1), false},
        {"just large", sized(LargeCatalogueBytes), true},
        {"linked to a large file",
         [&] {
             std::ofstream(target).put('"');
             std::filesystem::resize_file(target, LargeCatalogueBytes * 2);
             std::filesystem::create_symlink(target, catalogue);
         },
         true},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(catalogue.c_str(), 0600), 0); }, false},
        {"folder", [&] { std::filesystem::create_directory(catalogue); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(catalogue);
        c.install();
        EXPECT_EQ(IsLargeCatalogue(ProgramFolder()), c.large);
    }
    EXPECT_FALSE(IsLargeCatalogue(""));
}

}  // namespace
