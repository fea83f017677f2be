// Reads of the catalogue and of pack templates that cannot give the whole
// file, as the user meets them: a file far larger than any real one, memory
// running out in the read, and a catalogue cut short.
#include "AppFixture.h"

#include "model/PackFixture.h"
#include "model/ProductCatalog.h"
#include "platform/system/SafeFile.h"
#include "platform/system/TextStream.h"

#include <unistd.h>

#include <cstdint>
#include <new>

using namespace app_test;

namespace {

const char* const IncompleteNotice = " is incomplete.\nSome Marlow Kettering charges may be wrong.";

class ReadFailures : public AppTest
{
protected:
    void TearDown() override
    {
        SetFileFaultProbe({});
        AppTest::TearDown();
    }

    std::string CataloguePath() const { return ProgramFolder() + "ProductCatalog.csv"; }

    // From the k-th block read of any file open as a stream on, memory runs
    // out (the blocks are 16 KB).
    void RunOutOfMemoryAtRead(int k)
    {
        SetFileFaultProbe([k, reads = 0](FileStep step) mutable -> int {
            if (step == FileStep::StreamRead && ++reads >= k)
                throw std::bad_alloc();
            return 0;
        });
    }

    static void Grow(const std::string& path, std::uint64_t size)
    {
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    }

    // A catalogue of several blocks, its products in all of them.
    void InstallLargeCatalogue()
    {
        std::vector<catalogue_test::ProductRow> rows;
        for (int id = 1; id <= 300; ++id)
            rows.push_back(catalogue_test::ProductRow()
                               .Set("ID", id)
                               .Set("Long", "Print " + std::to_string(id))
                               .Set("Short", "P" + std::to_string(id)));
        const std::string text = catalogue_test::CatalogueFileText(
            rows, catalogue_test::MountSectionText({"No Mount", "Standard"}, {{"Small", {"0", "0.3"}, {"0", "1"}}}));
        ASSERT_GT(text.size(), 3u * 16384);
        InstallCatalogueText(text);
    }
};

// A catalogue far larger than any real one is refused before it is read,
// with its name and size, and the program ends as for any catalogue that
// cannot be loaded.
TEST_F(ReadFailures, ACatalogueTooLargeToReadEndsTheStart)
{
    for (const std::uint64_t size : {TextInputFile::MaxSize + 1, std::uint64_t{4} << 30}) {
        SCOPED_TRACE(size);
        InstallCatalogueFile(SampleCatalogue);
        Grow(CataloguePath(), size);
        HeadlessUi ui;
        ui.ExpectMessage("The product details file " + CataloguePath() + " is too large to read (" +
                         std::to_string(size) + " bytes, more than 64 MB)");
        EXPECT_EQ(app->InitInstance(), FALSE);
        EXPECT_TRUE(ui.DialogsRun().empty());
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_TRUE(theProductCatalog.GetProducts().empty());
    }
}

// Memory that runs out while the catalogue is read is reported, and the
// program ends: what was read is not taken for the catalogue.
TEST_F(ReadFailures, MemoryRunningOutInTheCatalogueReadEndsTheStart)
{
    InstallLargeCatalogue();
    for (const int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        catalogue_test::ResetGlobalCatalogue();
        RunOutOfMemoryAtRead(k);
        HeadlessUi ui;
        ui.ExpectMessage("There is not enough memory to read the product details file " + CataloguePath());
        EXPECT_EQ(app->InitInstance(), FALSE);
        SetFileFaultProbe({});
        EXPECT_TRUE(ui.DialogsRun().empty());
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_TRUE(theProductCatalog.GetProducts().empty());
    }
    // Read whole, the same file starts the program.
    catalogue_test::ResetGlobalCatalogue();
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(theProductCatalog.GetProducts().size(), 300u);
}

// A catalogue cut anywhere before the end of its last mount size starts the
// program with what it holds after a notice; a whole one without one.
TEST_F(ReadFailures, ACatalogueCutShortIsUsedAfterANotice)
{
    const std::string sample = ReadFile(SampleCatalogue);
    struct Case
    {
        const char* name;
        std::string at; // the file ends where this first appears
        std::size_t shift;
        bool notice;
        int products; // -1: all the sample's
    };
    const Case cases[] = {
        {"inside the settings line", "\"disc red\"", 0, true, 0},
        {"inside the header line", "Discontinued", 0, true, 0},
        {"inside the second product row", "\"7x5 inch Print\"", 60, true, 2},
        {"after the last product row", "\r\n\r\nMount Type", 2, true, -1},
        {"after the empty row", "Mount Type", 0, true, -1},
        {"inside the mount sizes", "\"801\"", 0, true, -1},
        {"inside the last code", "\"1202\",,\r\n", 4, true, -1},
        {"before the last line end", "\"1202\",,\r\n", 8, true, -1},
        {"between CR and LF", "\"1202\",,\r\n", 9, false, -1},
        {"the whole file", "", 0, false, -1},
    };
    std::size_t all = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t at = c.at.empty() ? sample.size() : sample.find(c.at);
        ASSERT_NE(at, std::string::npos);
        InstallCatalogueText(sample.substr(0, at + c.shift));
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        if (c.notice)
            ui.ExpectMessage("The product details file " + CataloguePath() + IncompleteNotice);
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_FALSE(d.Ended());
        EXPECT_EQ(ui.Messages().size(), c.notice ? 1u : 0u);
        if (c.at.empty())
            all = theProductCatalog.GetProducts().size();
        if (c.products >= 0) {
            EXPECT_EQ(theProductCatalog.GetProducts().size(), static_cast<std::size_t>(c.products));
        }
        EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    }
    EXPECT_EQ(all, 14u);
}

// The whole start with a cut catalogue: its notice, then the mount-type
// notice, then the main window on what was read.
TEST_F(ReadFailures, TheStartGoesOnAfterTheIncompleteCatalogue)
{
    const std::string sample = ReadFile(SampleCatalogue);
    InstallCatalogueText(sample.substr(0, sample.find("Mount Type")));
    ProgramSettings::SetPackTemplate("/home/user/packs.csv");
    HeadlessUi ui;
    ui.ExpectMessage("The product details file " + CataloguePath() + IncompleteNotice);
    ui.ExpectMessage(MountTypeNotice);
    ui.ExpectDialog(IDD_QUILLMARK_DIALOG, [](DialogDriver& d) {
        EXPECT_EQ(theProductCatalog.GetProductIdByShortName("6x4"), 1);
        EXPECT_EQ(theProductCatalog.GetMountData().GetMountTypeCount(), 0u);
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
        d.Click(IDOK);
    });
    EXPECT_EQ(app->InitInstance(), FALSE);
    EXPECT_EQ(ui.DialogsRun(), std::vector<UINT>{IDD_QUILLMARK_DIALOG});
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].Buttons(), static_cast<UINT>(MB_OK));
}

class TemplateReadFailures : public ReadFailures
{
protected:
    void SetUp() override
    {
        ReadFailures::SetUp();
        InstallCommandCatalogue();
    }

    std::string TemplatePath() const { return temp / "packs.csv"; }

    // What a refused file leaves: no packs, no path, Save as for a new set.
    static void ExpectNoSet(DialogDriver& d)
    {
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
        EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
        EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 2);
    }

    // A set of packs whose file is several blocks long.
    std::string LargeSetBytes()
    {
        PacksCollection set;
        set.SetServiceType(0);
        for (int i = 0; i < 30; ++i)
            set.AddPack(
                pack_test::MakePack(std::string(1000, static_cast<char>('a' + i % 26)), {pack_test::Line(5, 1)}, 700));
        return pack_test::WriteSetBytes(set);
    }
};

// A template far larger than any real one is refused before it is read,
// with its name and size; the file stays as it is.
TEST_F(TemplateReadFailures, ATemplateTooLargeToReadIsRefused)
{
    WriteFile(TemplatePath(), ReadFile(AppDataPath("CommandPacks.csv")));
    const std::uint64_t size = TextInputFile::MaxSize + 1;
    Grow(TemplatePath(), size);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectMessage("The packs template file " + TemplatePath() + " is too large to read (" + std::to_string(size) +
                     " bytes, more than 64 MB)");
    OpenFile(ui, d, TemplatePath());
    ExpectNoSet(d);
    EXPECT_EQ(ProgramSettings::PackTemplate(), TemplatePath());
    EXPECT_EQ(std::filesystem::file_size(TemplatePath()), size);
}

// Memory that runs out while a template is read is reported; no part of the
// file becomes the set, so no Save can cut the file short.
TEST_F(TemplateReadFailures, MemoryRunningOutInTheTemplateReadIsReported)
{
    const std::string bytes = LargeSetBytes();
    ASSERT_GT(bytes.size(), 2u * 16384);
    WriteFile(TemplatePath(), bytes);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    for (const int k : {1, 2}) {
        SCOPED_TRACE(k);
        RunOutOfMemoryAtRead(k);
        ui.ExpectMessage("There is not enough memory to read the packs template file " + TemplatePath());
        OpenFile(ui, d, TemplatePath());
        SetFileFaultProbe({});
        ExpectNoSet(d);
    }
    EXPECT_EQ(ReadFile(TemplatePath()), bytes);
    // Read whole, the same file opens.
    OpenFile(ui, d, TemplatePath());
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 30);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + TemplatePath());
}

} // namespace
