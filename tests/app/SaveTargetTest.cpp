// What Save and Save As may write over: never the lab's catalogue, never
// what is not a regular file, never a file the user may not write; and the
// question before a file is replaced is answered No by Enter alone.
#include "AppFixture.h"

#include "platform/TestFiles.h"
#include "platform/system/SafeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace app_test;

namespace {

namespace fs = std::filesystem;

std::string ReplaceQuestion(const std::string& name)
{
    return name + " already exists.\nDo you want to replace it?";
}

std::string CatalogueRefusal(const std::string& path)
{
    return path + " is the product catalog file and cannot be used as a pack template file.\n"
                  "Please choose another name.";
}

std::string NotAFileRefusal(const std::string& path)
{
    return path + " is not a regular file and cannot be used as a pack template file.\n"
                  "Please choose another name.";
}

class SaveTargets : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        InstallCommandCatalogue();
        catalogue = ReadFile(Catalogue());
        original = ReadFile(AppDataPath("CommandPacks.csv"));
        WriteFile(WorkFile(), original);
    }

    std::string Catalogue() const { return ProgramFolder() + "ProductCatalog.csv"; }
    std::string WorkFile() const { return temp / "packs.csv"; }

    void OpenWorkFile(HeadlessUi& ui, DialogDriver& d)
    {
        ui.AnswerFileDialog(WorkFile());
        d.Click(IDC_OPEN);
        ASSERT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    }

    // Save As refuses path with message after the question about replacing
    // it: nothing is written, and the set keeps its path and the setting.
    void ExpectSaveAsRefused(HeadlessUi& ui, DialogDriver& d, const std::string& path, const std::string& message)
    {
        ui.AnswerFileDialog(path);
        ui.ExpectMessage(ReplaceQuestion(fs::path(path).filename().string()), IDYES);
        ui.ExpectMessage(message);
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
        EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    }

    std::string catalogue;
    std::string original;
};

TEST_F(SaveTargets, TheCatalogueIsNeverSavedOverByAnyName)
{
    const std::string symbolic = temp / "catalogue-link.csv";
    fs::create_symlink(Catalogue(), symbolic);
    const std::string hard = temp / "catalogue-hard.csv";
    fs::create_hard_link(Catalogue(), hard);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d);
    d.Select(IDC_SERVICE_TYPE, 1);
    for (const std::string& path : {Catalogue(), ProgramFolder() + "./ProductCatalog.csv", symbolic, hard}) {
        SCOPED_TRACE(path);
        ExpectSaveAsRefused(ui, d, path, CatalogueRefusal(path));
        EXPECT_EQ(ReadFile(Catalogue()), catalogue);
        EXPECT_TRUE(fs::is_symlink(symbolic));
        EXPECT_TRUE(dlg.HasUnsavedChanges());
    }

    // The set's own file that has become the catalogue since it was opened.
    fs::remove(WorkFile());
    fs::create_hard_link(Catalogue(), WorkFile());
    ui.ExpectMessage(CatalogueRefusal(WorkFile()));
    d.Click(IDC_SAVE);
    EXPECT_EQ(ReadFile(Catalogue()), catalogue);
    EXPECT_TRUE(dlg.HasUnsavedChanges());

    // A file of the same name elsewhere, or a new name beside the catalogue,
    // is no catalogue.
    for (const std::string& path : {temp / "ProductCatalog.csv", ProgramFolder() + "ProductCatalog2.csv"}) {
        SCOPED_TRACE(path);
        ui.AnswerFileDialog(path);
        d.Click(IDC_SAVE_AS);
        EXPECT_FALSE(dlg.HasUnsavedChanges());
        EXPECT_EQ(d.Title(), "Quillmark V2.453: " + path);
        EXPECT_EQ(ReadFile(path).substr(0, 13), "Pack Template");
        d.Select(IDC_SERVICE_TYPE, 2);
    }
    EXPECT_EQ(ReadFile(Catalogue()), catalogue);
}

TEST_F(SaveTargets, EnterAloneNeverReplacesAFile)
{
    const std::string other = temp / "other.csv";
    WriteFile(other, "kept");
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d);
    // Enter on the question shows the file dialog again.
    ui.AnswerFileDialog(other);
    ui.ExpectMessage(ReplaceQuestion("other.csv"), HeadlessUi::PressEnter);
    ui.CancelFileDialog();
    d.Click(IDC_SAVE_AS);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].DefaultAnswer(), IDNO);
    EXPECT_EQ(ui.Messages()[0].answer, IDNO);
    EXPECT_EQ(ui.FileDialogs().size(), 3u);
    EXPECT_EQ(ReadFile(other), "kept");
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    // Yes replaces it.
    ui.AnswerFileDialog(other);
    ui.ExpectMessage(ReplaceQuestion("other.csv"), IDYES);
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(ReadFile(other), original);
}

// Injects error into the check that the user may write an existing file.
class WriteRightProbe
{
public:
    explicit WriteRightProbe(int error)
        : previous_(SetFileFaultProbe([error](FileStep step) { return step == FileStep::OpenToWrite ? error : 0; }))
    {}
    ~WriteRightProbe() { SetFileFaultProbe(std::move(previous_)); }

private:
    FileFaultProbe previous_;
};

TEST_F(SaveTargets, AFileTheUserMayNotWriteStaysAsItIs)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d);
    d.Select(IDC_SERVICE_TYPE, 1);
    {
        // The superuser may write any file: the refusal that a plain user
        // meets is given to the check.
        WriteRightProbe refused(EACCES);
        ui.ExpectMessage("Could not open packs template file: " + WorkFile() + "\nPermission denied");
        d.Click(IDC_SAVE);
    }
    EXPECT_EQ(ReadFile(WorkFile()), original);
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    EXPECT_EQ(std::vector<std::string>({"config", "packs.csv", "program"}), [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }());
    // With the right to write the same save goes through.
    d.Click(IDC_SAVE);
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    EXPECT_NE(ReadFile(WorkFile()), original);
}

TEST_F(SaveTargets, OnlyARegularFileOrALinkToOneIsSavedOver)
{
    // Besides a FIFO, a socket and a device: a folder.
    std::vector<file_test::SpecialFile> cases = file_test::SpecialFiles(".csv");
    cases.insert(cases.begin() + 2, {"folder.csv", [](const std::string& p) { return fs::create_directory(p); },
                                     [](const fs::file_status& s) { return fs::is_directory(s); }});
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    OpenWorkFile(ui, d);
    for (const file_test::SpecialFile& c : cases) {
        const std::string node = temp / c.name;
        ASSERT_TRUE(c.make(node)) << c.name;
        const std::string link = temp / (std::string("to-") + c.name);
        fs::create_symlink(node, link);
        for (const std::string& path : {node, link}) {
            SCOPED_TRACE(path);
            ExpectSaveAsRefused(ui, d, path, NotAFileRefusal(path));
            EXPECT_TRUE(c.kind(fs::status(path)));
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }

    // The set's own file that has become a FIFO since it was opened.
    d.Select(IDC_SERVICE_TYPE, 1);
    fs::remove(WorkFile());
    ASSERT_EQ(::mkfifo(WorkFile().c_str(), 0666), 0);
    ui.ExpectMessage(NotAFileRefusal(WorkFile()));
    d.Click(IDC_SAVE);
    EXPECT_TRUE(fs::is_fifo(WorkFile()));
    EXPECT_TRUE(dlg.HasUnsavedChanges());
}

} // namespace
