// Start-up as the user meets it: the application object, the catalogue
// check, the settings read at start, the updater, the title and the
// information dialogs.
#include "AppFixture.h"

#include "app/MountTypesDlg.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/SafeFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <thread>

using namespace app_test;

namespace {

// Fixture for whole starts of the program; AppTest supplies app, temp, the catalogue installers
// and the settings helpers used below.
class Startup : public AppTest
{
protected:
    // Runs the program's start as the framework does; the script acts in the
    // main window, unless the window ends during its initialisation.
    BOOL RunProgram(HeadlessUi& ui, std::function<void(DialogDriver&)> script = nullptr)
    {
        // The dialog expectation has to be in place before InitInstance, which runs the main
        // window and returns only once it has ended.
        if (script)
            ui.ExpectDialog(IDD_QUILLMARK_DIALOG, std::move(script));
        // The tests expect FALSE both after the main window ran and after a start that failed.
        return app->InitInstance();
    }
};

TEST_F(Startup, NoCatalogueEndsTheProgramAfterInitialisation)
{
    // A stored template with no stored mount type is what brings the mount-type notice after the
    // catalogue's message.
    ProgramSettings::SetPackTemplate("/home/user/packs.csv");
    HeadlessUi ui;
    ui.ExpectMessage("Could not open the product details file");
    ui.ExpectMessage(MountTypeNotice);
    // No dialog expectation is given, so the main window must end inside its initialisation.
    EXPECT_EQ(RunProgram(ui), FALSE);
    // The window ended during its initialisation: it never took input.
    EXPECT_TRUE(ui.DialogsRun().empty());
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_EQ(ui.Messages()[1].Buttons(), static_cast<UINT>(MB_OK));
    // The rest of the initialisation still ran.
    EXPECT_EQ(ProgramSettings::MountType(), 1);
}

// Without a catalogue nothing says which mount types exist: the one stored
// stays, and no notice comes.
TEST_F(Startup, NoCatalogueLeavesTheStoredMountTypeAlone)
{
    ProgramSettings::SetPackTemplate("/home/user/packs.csv");
    // 30 is ten times 3, which no catalogue here has as a type, yet with no catalogue to check it
    // against it is kept as stored.
    for (const int mountType : {2, 30}) {
        SCOPED_TRACE(mountType);
        ProgramSettings::SetMountType(mountType);
        HeadlessUi ui;
        ui.ExpectMessage("Could not open the product details file");
        EXPECT_EQ(RunProgram(ui), FALSE);
        // Only the catalogue's message: the mount type is stored, so no notice comes.
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ProgramSettings::MountType(), mountType);
    }
}

TEST_F(Startup, ACatalogueThatIsNoRegularFileIsRefused)
{
    const std::string catalogue = ProgramFolder() + "ProductCatalog.csv";
    for (const char* kind : {"fifo", "device"}) {
        SCOPED_TRACE(kind);
        // The same path is reused each round, so the last round's node is removed first.
        std::filesystem::remove(catalogue);
        // For "device" the catalogue is a link to /dev/zero, a character device; either kind is
        // refused as a missing file is, and no window runs.
        if (std::string(kind) == "fifo")
            ASSERT_EQ(::mkfifo(catalogue.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", catalogue);
        HeadlessUi ui;
        ui.ExpectMessage("Could not open the product details file");
        EXPECT_EQ(RunProgram(ui), FALSE);
        EXPECT_TRUE(ui.DialogsRun().empty());
    }
}

TEST_F(Startup, SettingsThatCannotBeReadSurviveAStart)
{
    InstallCatalogueFile(SampleCatalogue);
    const std::string settings = "[Settings]\r\nVersion=245299\r\nMountType=2\r\nPackTemplate=/home/user/packs.csv\r\n"
                                 "MKDiscount=1250\r\n";
    // Writing one entry through the store creates the settings folder, so the hand-written file
    // below can take the place of what it wrote.
    app->GetSettingsStore().WriteInt("Settings", "Version", 1); // makes the folder
    // The file the store reads, under the config folder of temp.
    const std::string path = temp / "config/MarlowKettering/" + std::string(app->m_pszAppName) + ".ini";
    WriteFile(path, settings);
    {
        // A read that fails: the program starts on the defaults and the
        // file stays as it is.
        SetFileFaultProbe([](FileStep step) { return step == FileStep::Read ? EIO : 0; });
        HeadlessUi ui;
        RunProgram(ui, [](DialogDriver& d) {
            // The title names no template, so the defaults were used rather than the file's
            // PackTemplate.
            EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
            d.Click(IDOK);
        });
        // The probe is cleared before the checks, which read the file again.
        SetFileFaultProbe({});
    }
    // Byte for byte, CR LF included: the failed read did not lead the start to rewrite the file
    // with its defaults.
    EXPECT_EQ(SettingsText(), settings);
    // Readable again, every setting is there.
    int discount = 0;
    EXPECT_TRUE(StoredInt("MKDiscount", discount));
    EXPECT_EQ(discount, 1250);
}

TEST_F(Startup, AStartAfterAStartOfTheSameVersionLeavesTheSettingsFileAlone)
{
    InstallCatalogueFile(SampleCatalogue);
    // The version is already the current 245299 and the mount type is usable, so the start has
    // nothing to write.
    const std::string settings = "[Settings]\r\nVersion=245299\r\nMountType=2\r\n";
    app->GetSettingsStore().WriteInt("Settings", "Version", 1); // makes the folder
    const std::string path = temp / "config/MarlowKettering/" + std::string(app->m_pszAppName) + ".ini";
    WriteFile(path, settings);
    // The inode taken here is compared after the start; a file replaced under the same name would
    // normally have a different one.
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    HeadlessUi ui;
    RunProgram(ui, [](DialogDriver& d) { d.Click(IDOK); });
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // never replaced
    EXPECT_EQ(SettingsText(), settings);
}

TEST_F(Startup, RefusedCataloguesEachWithTheirMessage)
{
    struct Case
    {
        std::string head;
        const char* message; // null: accepted
        bool incomplete = false;
    };
    // Versions above 2.453 are refused as later ones; the name must be exactly ProductCatalog, so
    // another case, an extra letter or another file kind is no catalogue.
    const Case cases[] = {
        {"\"2.454\",\"ProductCatalog\"", "Product Catalog file is for a later version of the software"},
        {"\"3\",\"ProductCatalog\"", "Product Catalog file is for a later version of the software"},
        {"\"2.453\",\"productcatalog\"", "Products Details file is not a valid product catalog"},
        {"\"2.453\",\"ProductCatalogs\"", "Products Details file is not a valid product catalog"},
        {"\"2.453\",\"Pack Template\"", "Products Details file is not a valid product catalog"},
        {"\"2.453\",\"ProductCatalog\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // The catalogue is global and outlives each round, so it is emptied before the next read.
        catalogue_test::ResetGlobalCatalogue();
        InstallCatalogueText(CatalogueWithHead(c.head));
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        if (c.message)
            ui.ExpectMessage(c.message);
        if (c.incomplete)
            ui.ExpectMessage("The product details file " + ProgramFolder() +
                             "ProductCatalog.csv is incomplete.\nSome Marlow Kettering charges may be wrong.");
        auto d = ui.Open(dlg);
        // A refused catalogue ends the window during its initialisation, with IDOK as its result.
        EXPECT_EQ(d.Ended(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(d.Result(), IDOK);
        } else {
            EXPECT_EQ(theProductCatalog.GetName(), "Marlow Kettering Price List 2026");
            EXPECT_FALSE(theProductCatalog.GetProducts().empty());
        }
    }
}

TEST_F(Startup, TheCatalogueIsReadIntoTheGlobalCatalogue)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_FALSE(d.Ended());
    // theFileVersion holds the version read from the catalogue's head.
    EXPECT_EQ(theFileVersion, 2.453);
    EXPECT_EQ(theProductCatalog.GetProductIdByShortName("6x4"), 1);
    // The sample catalogue has three mount types.
    EXPECT_EQ(theProductCatalog.GetMountData().GetMountTypeCount(), 3u);
}

TEST_F(Startup, MountTypeNoticeOnlyWhenMountTypeMissingAndATemplateWasUsed)
{
    InstallCatalogueFile(SampleCatalogue);
    struct Case
    {
        const char* packTemplate; // null: not stored
        int mountType;            // -2: not stored
        bool notice;
        int mountTypeAfter;
    };
    // The notice comes only for a non-empty stored template with a mount type missing or stored as
    // -1; every case ends with a mount type stored, 1 where there was none usable.
    const Case cases[] = {
        {nullptr, -2, false, 1},          {"", -2, false, 1},
        {"/data/packs.csv", -2, true, 1}, {"/data/packs.csv", -1, true, 1},
        {"/data/packs.csv", 2, false, 2}, {"/data/packs.csv", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.packTemplate ? c.packTemplate : "(none)") + " " + std::to_string(c.mountType));
        // The settings of the last round are removed so each case starts from exactly its own
        // entries.
        std::filesystem::remove_all(temp / "config");
        if (c.packTemplate)
            ProgramSettings::SetPackTemplate(c.packTemplate);
        // -2 means nothing is stored; -1 is stored as it is.
        if (c.mountType != -2)
            ProgramSettings::SetMountType(c.mountType);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        if (c.notice)
            ui.ExpectMessage(MountTypeNotice);
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_EQ(ui.Messages().size(), c.notice ? 1u : 0u);
        int stored = 0;
        EXPECT_TRUE(StoredInt("MountType", stored));
        EXPECT_EQ(stored, c.mountTypeAfter);
        // The window shows the mount type that ends up stored.
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), std::to_string(c.mountTypeAfter));
    }
}

// Settings edited by hand: a value the program cannot use is taken as the
// setting's default, as a missing one is, and is neither shown nor used. A
// mount type must be one of the catalogue's mount-type codes: 0, a type of
// its table, or ten times a non-zero one (the catalogue here has the types
// 0, 1 and 2). The service is 0, 1 or 2; the discount from -100 to 100
// percent (-10000 to 10000 hundredths).
TEST_F(Startup, StoredSettingsTheProgramCannotUseReadAsTheirDefaults)
{
    // The command catalogue has the mount types 0, 1 and 2.
    InstallCommandCatalogue();
    WriteFile(temp / "packs.csv", ReadFile(AppDataPath("CommandPacks.csv")));
    struct Case
    {
        const char* entry;
        int stored;
        const char* shown; // the mount type's or the discount's text, or the service chosen
        bool isDefault;    // the default is used
    };
    // 30 is ten times 3, not a type, and 100 is ten times 10, not a non-zero type, so both are
    // refused although multiples of ten; services 0 to 2 show as Return Only, Data Entry and
    // Return, and Full Service.
    const Case cases[] = {
        {"MountType", -5, "1", true},
        {"MountType", -1, "1", true},
        {"MountType", -2147483647 - 1, "1", true},
        {"MountType", 2147483647, "1", true},
        {"MountType", 3, "1", true},
        {"MountType", 7, "1", true},
        {"MountType", 30, "1", true},
        {"MountType", 100, "1", true},
        {"MountType", 0, "0", false},
        {"MountType", 1, "1", false},
        {"MountType", 2, "2", false},
        {"MountType", 10, "10", false},
        {"MountType", 20, "20", false},
        {"ServiceType", -1, "Full Service", true},
        {"ServiceType", 3, "Full Service", true},
        {"ServiceType", 2147483647, "Full Service", true},
        {"ServiceType", -2147483647 - 1, "Full Service", true},
        {"ServiceType", 0, "Return Only", false},
        {"ServiceType", 1, "Data Entry and Return", false},
        {"ServiceType", 2, "Full Service", false},
        {"MKDiscount", 2147483647, "0", true},
        {"MKDiscount", -2147483647 - 1, "0", true},
        {"MKDiscount", 10001, "0", true},
        {"MKDiscount", -10001, "0", true},
        {"MKDiscount", 10000, "100", false},
        {"MKDiscount", -10000, "-100", false},
        {"MKDiscount", 1250, "12.5", false},
    };
    // What the window shows and charges with the defaults.
    std::vector<std::string> defaultCharges;
    {
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        // The template is opened under the defaults to record the charges of its first four rows
        // for comparison.
        ui.AnswerFileDialog(temp / "packs.csv");
        d.Click(IDC_OPEN);
        for (int r = 0; r < 4; ++r)
            defaultCharges.push_back(d.Text(PackRowControls[r].charge));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.stored));
        std::filesystem::remove_all(temp / "config");
        // Mount type 1 is stored first; in the MountType cases the next line writes over it.
        ProgramSettings::SetMountType(1);
        // Written straight through the store so no setter can refuse the value.
        app->GetSettingsStore().WriteInt(ProgramSettings::Section, c.entry, c.stored);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        // No message in any case: no template is stored, and an unusable value is taken silently.
        EXPECT_TRUE(ui.Messages().empty());
        const std::string entry = c.entry;
        if (entry == "MountType") {
            EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), c.shown);
            // The set's mount type follows what is shown.
            EXPECT_EQ(dlg.GetPacks().GetMountType(), std::stoi(c.shown));
            // An unusable one is replaced as a missing one is.
            int stored = 0;
            EXPECT_TRUE(StoredInt("MountType", stored));
            // An unusable mount type is replaced in the store by 1; a usable one stays as it was.
            EXPECT_EQ(stored, c.isDefault ? 1 : c.stored);
        } else if (entry == "ServiceType") {
            EXPECT_EQ(d.SelectedText(IDC_SERVICE_TYPE), c.shown);
            EXPECT_EQ(dlg.GetPacks().GetServiceType(), d.Selection(IDC_SERVICE_TYPE));
        } else {
            EXPECT_EQ(d.Text(IDC_DISCOUNT), c.shown);
            // The charges of a set opened now are those of the discount shown.
            ui.AnswerFileDialog(temp / "packs.csv");
            d.Click(IDC_OPEN);
            std::vector<std::string> charges;
            for (int r = 0; r < 4; ++r)
                charges.push_back(d.Text(PackRowControls[r].charge));
            // Only the default 0 or a stored 0 gives the default charges; 100, -100 and 12.5
            // percent all change them.
            EXPECT_EQ(charges == defaultCharges, c.isDefault || c.stored == 0);
        }
    }
}

// A remembered template with an unusable mount type brings the notice, as
// one with no mount type does.
TEST_F(Startup, AnUnusableMountTypeIsTakenAsAMissingOne)
{
    InstallCatalogueFile(SampleCatalogue);
    ProgramSettings::SetPackTemplate("/data/packs.csv");
    // -5 is stored with a template, so the start meets an unusable mount type where the case table
    // met a missing one.
    ProgramSettings::SetMountType(-5);
    HeadlessUi ui;
    ui.ExpectMessage(MountTypeNotice);
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    // The unusable -5 was replaced by 1 in the store as well as in the window.
    EXPECT_EQ(ProgramSettings::MountType(), 1);
}

TEST_F(Startup, NoticeIsShownOnceAcrossStarts)
{
    InstallCatalogueFile(SampleCatalogue);
    ProgramSettings::SetPackTemplate("/data/packs.csv");
    {
        HeadlessUi ui;
        ui.ExpectMessage(MountTypeNotice);
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
    }
    // Only the global catalogue is reset between starts; the settings, now holding mount type 1,
    // carry over, so the second start has no mount type to supply.
    catalogue_test::ResetGlobalCatalogue();
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Startup, UpdaterStartedOnceUnlessSwitchedOff)
{
    InstallCatalogueFile(SampleCatalogue);
    InstallUpdater();
    struct Case
    {
        int updater; // -2: not stored
        bool started;
    };
    // Only 0 switches the updater off; a missing entry, 1 and 7 all start it.
    for (const Case c : {Case{-2, true}, Case{1, true}, Case{7, true}, Case{0, false}}) {
        SCOPED_TRACE(c.updater);
        std::filesystem::remove_all(temp / "config");
        if (c.updater != -2)
            app->GetSettingsStore().WriteInt("Settings", "Updater", c.updater);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        // ASSERT, since the first program's details are read below only when one was started.
        ASSERT_EQ(ui.Programs().size(), c.started ? 1u : 0u);
        if (c.started) {
            const ProgramStart& start = ui.Programs()[0];
            EXPECT_EQ(start.path, ProgramFolder() + "Updater.exe");
            // The updater gets the single argument -quiet and runs in the program folder.
            EXPECT_EQ(start.arguments, std::vector<std::string>{"-quiet"});
            EXPECT_EQ(start.workingFolder, ProgramFolder());
        }
        // The program never writes the switch.
        int stored = 0;
        // The entry exists exactly when the test wrote it.
        EXPECT_EQ(StoredInt("Updater", stored), c.updater != -2);
    }
}

TEST_F(Startup, NoUpdaterInTheProgramFolderStartsNothing)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    // Without the updater file nothing starts, and no message is shown about it.
    EXPECT_TRUE(ui.Programs().empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Startup, WindowAfterStartUp)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    EXPECT_EQ(d.FocusId(), IDC_OPEN);
    // The last two system-menu entries are a separator, whose text is empty, and the About item.
    const std::vector<std::string> menu = d.SystemMenu();
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[menu.size() - 2], "");
    EXPECT_EQ(menu.back(), "&About Quillmark...");
    EXPECT_TRUE(dlg.Window()->acceptFiles);
    EXPECT_TRUE(dlg.Window()->toolTips);
    // Checked before bigIcon is dereferenced below.
    ASSERT_NE(dlg.Window()->bigIcon, nullptr);
    EXPECT_EQ(dlg.Window()->bigIcon->id, IDR_MAINFRAME);
    EXPECT_EQ(dlg.Window()->smallIcon->id, IDR_MAINFRAME);

    // Settings as a first start leaves them: mount type 1, Full Service, no
    // discount, VAT off (the stored 20 of a missing entry is shown as off).
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_EQ(d.Entries(IDC_SERVICE_TYPE),
              (std::vector<std::string>{"Return Only", "Data Entry and Return", "Full Service"}));
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 2);
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "0");
    EXPECT_FALSE(d.IsChecked(IDC_VAT_INCLUSIVE));
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), "Standard Mount");
    // The defaults shown at a first start are not written to the settings.
    EXPECT_FALSE(IsStored("VATInclusive"));
    EXPECT_FALSE(IsStored("ServiceType"));
    EXPECT_FALSE(IsStored("MKDiscount"));
    EXPECT_FALSE(IsStored("PackTemplate"));

    // An empty set: nothing listed, rows empty with both edits hidden, no headings.
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
    // Every pack row shows an empty label, with its retail and charge edits hidden.
    for (int r = 0; r < PackRowCount; ++r) {
        EXPECT_TRUE(d.IsVisible(PackRowControls[r].label));
        EXPECT_EQ(d.Text(PackRowControls[r].label), "");
        EXPECT_FALSE(d.IsVisible(PackRowControls[r].retail));
        EXPECT_FALSE(d.IsVisible(PackRowControls[r].charge));
    }
    // Covers every integer id from the first retail heading to the last charge heading, inclusive.
    for (int id = IDC_RETAIL_HEADING_0; id <= IDC_CHARGE_HEADING_2; ++id)
        EXPECT_FALSE(d.IsVisible(id));
    // With no set, only Add pack and Open are of use.
    for (int id : {IDC_SAVE, IDC_SAVE_AS, IDC_NEW, IDC_DELETE_PACK, IDC_EDIT_PACK, IDC_MOVE_UP, IDC_MOVE_DOWN})
        EXPECT_FALSE(d.IsEnabled(id)) << id;
    EXPECT_TRUE(d.IsEnabled(IDC_ADD_PACK));
    EXPECT_TRUE(d.IsEnabled(IDC_OPEN));
}

TEST_F(Startup, SettingsReadAtStart)
{
    InstallCatalogueFile(SampleCatalogue);
    // 20 is ten times the Gold Slip type 2, so it reads as Gold Slip mounts supplied by the
    // client.
    ProgramSettings::SetMountType(20);
    ProgramSettings::SetServiceType(0);
    // Written in hundredths: 1250 shows as 12.5.
    app->GetSettingsStore().WriteInt("Settings", "MKDiscount", 1250);
    ProgramSettings::SetVatInclusive(1);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "20");
    EXPECT_EQ(dlg.GetPacks().GetMountType(), 20);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), "Gold Slip Mount mounts supplied by client");
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 0);
    EXPECT_EQ(dlg.GetPacks().GetServiceType(), 0);
    EXPECT_EQ(d.Text(IDC_DISCOUNT), "12.5");
    EXPECT_TRUE(d.IsChecked(IDC_VAT_INCLUSIVE));
}

TEST_F(Startup, MountTypeDescriptions)
{
    InstallCatalogueFile(SampleCatalogue);
    // 10 and 20 are the client-supplied forms of the types 1 and 2.
    const std::pair<int, const char*> cases[] = {
        {1, "Standard Mount"},
        {2, "Gold Slip Mount"},
        {0, "No Mount"},
        {10, "Standard Mount mounts supplied by client"},
        {20, "Gold Slip Mount mounts supplied by client"},
    };
    for (const auto& [mountType, description] : cases) {
        SCOPED_TRACE(mountType);
        ProgramSettings::SetMountType(mountType);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg);
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), description);
    }
    // Types the table lacks, typed into the field: a tenth of a multiple of
    // 10 is taken twice for the description.
    const std::pair<const char*, const char*> typed[] = {
        {"100", "Standard Mount mounts supplied by client"},
        {"7", ""},
    };
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    // One window takes both typed values; Tab leaves the field, so its text is taken as the mount
    // type.
    for (const auto& [mountType, description] : typed) {
        SCOPED_TRACE(mountType);
        d.Type(IDC_MOUNT_TYPE, mountType).Tab();
        // 100 goes to 10 and then to 1, Standard Mount; 7 is neither a type nor a multiple of ten,
        // so the description is empty.
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), description);
    }
}

TEST_F(Startup, ApplicationWritesTheVersionAndRunsTheMainWindow)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    // The main window runs once and closes on Exit, and InitInstance then gives FALSE.
    EXPECT_EQ(RunProgram(ui,
                         [](DialogDriver& d) {
                             EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
                             d.Click(IDOK);
                         }),
              FALSE);
    EXPECT_EQ(ui.DialogsRun(), std::vector<UINT>{IDD_QUILLMARK_DIALOG});
    int version = 0;
    EXPECT_TRUE(StoredInt("Version", version));
    // 2.453 is stored truncated as 245299.
    EXPECT_EQ(version, 245299);
    // A first start stores the version and the mount type, and nothing else.
    EXPECT_FALSE(IsStored("PackTemplate"));
    EXPECT_FALSE(IsStored("ServiceType"));
    EXPECT_FALSE(IsStored("MKDiscount"));
    EXPECT_FALSE(IsStored("VATInclusive"));
    EXPECT_FALSE(IsStored("Updater"));
    // MountType is stored only because it was missing; the order of these writes is checked below.
    EXPECT_TRUE(IsStored("MountType"));
}

// The settings a start writes reach their file in the start's order: the
// version before the main window, and a missing mount type only after the
// catalogue's message and the notice that follows it.
TEST_F(Startup, TheSettingsOfAStartAreWrittenInItsOrder)
{
    InstallCatalogueFile(SampleCatalogue);
    {
        HeadlessUi ui;
        // While the main window shows, the file already holds the version and then the mount type,
        // with LF line ends.
        RunProgram(ui, [this](DialogDriver& d) {
            EXPECT_EQ(SettingsText(), "[Settings]\nVersion=245299\nMountType=1\n");
            d.Click(IDOK);
        });
    }
    // A catalogue head of version 3 makes each start below end on the later-version message.
    InstallCatalogueText(CatalogueWithHead("\"3\",\"ProductCatalog\""));
    struct Case
    {
        const char* name;
        const char* packTemplate; // null: none used before
        std::string whileShown;   // the file while each message shows
        std::string after;
    };
    // While each message shows, the version is in the file but the mount type is not yet; it is
    // added once the messages are gone, and a template stored before keeps its line ahead of the
    // version.
    const Case cases[] = {
        {"no template used before", nullptr, "[Settings]\nVersion=245299\n",
         "[Settings]\nVersion=245299\nMountType=1\n"},
        {"a template used before", "/home/user/packs.csv",
         "[Settings]\nPackTemplate=/home/user/packs.csv\nVersion=245299\n",
         "[Settings]\nPackTemplate=/home/user/packs.csv\nVersion=245299\nMountType=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp / "config");
        if (c.packTemplate)
            ProgramSettings::SetPackTemplate(c.packTemplate);
        HeadlessUi ui;
        // WhileShown checks the file at the moment the message is on screen.
        ui.ExpectMessage("Product Catalog file is for a later version of the software").WhileShown([&] {
            EXPECT_EQ(SettingsText(), c.whileShown);
        });
        if (c.packTemplate)
            ui.ExpectMessage(MountTypeNotice).WhileShown([&] { EXPECT_EQ(SettingsText(), c.whileShown); });
        EXPECT_EQ(RunProgram(ui), FALSE);
        EXPECT_EQ(ui.Messages().size(), c.packTemplate ? 2u : 1u);
        EXPECT_EQ(SettingsText(), c.after);
    }
}

// The start runs on the one thread the program has: every file step of
// the settings it reads and writes is taken on it, and no other thread is
// there while the main window shows.
TEST_F(Startup, TheStartRunsOnOneThread)
{
    InstallCatalogueFile(SampleCatalogue);
    ProgramSettings::SetPackTemplate("/home/user/packs.csv");
    // Each entry of /proc/self/task is one thread of this process.
    const auto threadCount = [] {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    // The test process itself must run a single thread for the counts below to mean anything.
    ASSERT_EQ(threadCount(), 1);
    std::set<std::thread::id> stepThreads;
    // Records the thread of every file step the start takes.
    SetFileFaultProbe([&](FileStep) {
        stepThreads.insert(std::this_thread::get_id());
        return 0;
    });
    HeadlessUi ui;
    ui.ExpectMessage(MountTypeNotice).WhileShown([&] { EXPECT_EQ(threadCount(), 1); });
    RunProgram(ui, [&](DialogDriver& d) {
        EXPECT_EQ(threadCount(), 1);
        d.Click(IDOK);
    });
    SetFileFaultProbe({});
    // Only the test's own thread took any file step.
    EXPECT_EQ(stepThreads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(SettingsText(), "[Settings]\nPackTemplate=/home/user/packs.csv\nVersion=245299\nMountType=1\n");
}

TEST_F(Startup, RecentChangesShownOnceAfterAnUpgradeWhenThereAreAny)
{
    InstallCatalogueFile(SampleCatalogue);
    const auto exitAtOnce = [](DialogDriver& d) { d.Click(IDOK); };
    {
        // No change notes: no dialog whatever the stored version.
        HeadlessUi ui;
        RunProgram(ui, exitAtOnce);
        EXPECT_EQ(ui.DialogsRun(), std::vector<UINT>{IDD_QUILLMARK_DIALOG});
    }
    theSoftwareChanges = "Charges shown with VAT.";
    struct Case
    {
        int stored; // -2: not stored
        bool shown;
    };
    // Shown when the stored version is missing or below 245299, not at it or above; either way the
    // start stores 245299, even over the higher 300000.
    for (const Case c : {Case{-2, true}, Case{0, true}, Case{245200, true}, Case{245299, false}, Case{245300, false},
                         Case{300000, false}}) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove_all(temp / "config");
        if (c.stored != -2)
            app->GetSettingsStore().WriteInt("Settings", "Version", c.stored);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        if (c.shown)
            ui.ExpectDialog(IDD_SOFTWARE_CHANGES, [](DialogDriver& d) {
                EXPECT_EQ(d.Title(), "Recent Changes");
                // A heading line with the version, CR LF, then the notes.
                EXPECT_EQ(d.Text(IDC_SOFTWARE_CHANGES_TEXT), "Software Version 2.453\r\nCharges shown with VAT.");
                d.Click(IDOK);
            });
        RunProgram(ui, exitAtOnce);
        // Two dialogs when the notes show: the notes and the main window.
        EXPECT_EQ(ui.DialogsRun().size(), c.shown ? 2u : 1u);
        int version = 0;
        EXPECT_TRUE(StoredInt("Version", version));
        EXPECT_EQ(version, 245299);
    }
}

TEST_F(Startup, ExitEscapeAndCloseBoxEndTheProgram)
{
    InstallCatalogueFile(SampleCatalogue);
    // 0 is Exit, 1 is Escape, 2 is the close box.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        catalogue_test::ResetGlobalCatalogue();
        HeadlessUi ui;
        RunProgram(ui, [way](DialogDriver& d) {
            if (way == 0)
                d.Click(IDOK);
            if (way == 1)
                d.Escape();
            if (way == 2)
                d.Close();
            EXPECT_TRUE(d.Ended());
        });
    }
}

TEST_F(Startup, AboutBoxFromTheSystemMenu)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectDialog(IDD_ABOUTBOX, [](DialogDriver& about) {
        EXPECT_EQ(about.Title(), "About Quillmark");
        about.Click(IDOK);
    });
    // The About item of the system menu opens the About box, and the main window stays open.
    d.SysCommand(IDM_ABOUTBOX);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(ui.DialogsRun().back(), IDD_ABOUTBOX);
}

TEST_F(Startup, InformationDialogsFromTheirButtons)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ui.ExpectDialog(IDD_CHARGES_DISCLAIMER, [](DialogDriver& t) {
        EXPECT_EQ(t.Title(), "Marlow Kettering Quillmark Conditions of Use");
        t.Click(IDOK);
    });
    // Each button opens its own dialog; the main window outlasts both.
    d.Click(IDC_TERMS_AND_CONDITIONS);
    ui.ExpectDialog(IDD_MOUNT_TYPES, [](DialogDriver& m) {
        EXPECT_EQ(m.Title(), "Mount Types");
        m.Escape();
    });
    d.Click(IDC_VIEW_MOUNT_TYPES);
    EXPECT_FALSE(d.Ended());
}

TEST_F(Startup, ToolTips)
{
    InstallCatalogueFile(SampleCatalogue);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.ToolTip(IDC_ADD_PACK), "Add a new pack to the set");
    EXPECT_EQ(d.ToolTip(IDC_SERVICE_TYPE), "The Marlow Kettering service to use on jobs using this set of packs");
    EXPECT_EQ(d.ToolTip(IDC_DISCOUNT),
              "If you have a discount with Marlow Kettering enter it here in order to get the correct Marlow "
              "Kettering charges for your packs");
    EXPECT_EQ(d.ToolTip(PackRowControls[0].retail), "The price to be charged to your customers for this pack");
    // Both edits of a pack row have tips: one row's retail edit and another row's charge edit are
    // checked.
    EXPECT_EQ(d.ToolTip(PackRowControls[32].charge),
              "The charge from Marlow Kettering for this pack (any multiple product discount has been applied)");
    // Controls without a tip give an empty text.
    EXPECT_EQ(d.ToolTip(IDOK), "");
    EXPECT_EQ(d.ToolTip(IDC_PACK_LIST), "");
    EXPECT_EQ(d.ToolTip(PackRowControls[0].label), "");
}

} // namespace
