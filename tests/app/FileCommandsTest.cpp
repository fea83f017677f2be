// The main window's file commands as the user gives them: New, Open, a
// drop, Save, Save As and Exit, with the unsaved-changes prompt, the checks
// before writing and a save that fails.
#include "AppFixture.h"

#include "model/PackFixture.h"
#include "model/PackTemplateFile.h"
#include "platform/system/SafeFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>

using namespace app_test;

namespace {

const char* const UnsavedPrompt = "There are unsaved changes. Save now?";

class FileCommands : public WorkFileTest
{
protected:
    // A change that marks the set as unsaved: the service becomes Data Entry
    // and Return, which the file's rows then carry.
    static void ChangeService(DialogDriver& d) { d.Select(IDC_SERVICE_TYPE, 1); }

    std::string WithService(const std::string& bytes, char service)
    {
        std::string changed = bytes;
        for (std::size_t at = changed.find("\"2.453\",\"1\",\"2\""); at != std::string::npos;
             at = changed.find("\"2.453\",\"1\",\"2\"", at + 1))
            changed[at + 13] = service;
        return changed;
    }

    // A second file of one pack.
    std::string OtherFile()
    {
        PacksCollection set;
        auto pack = pack_test::MakePack("Other", {pack_test::Line(5, 1)}, 700);
        set.AddPack(pack);
        const std::string path = temp / "other.csv";
        WriteFile(path, pack_test::WriteSetBytes(set));
        return path;
    }

};

TEST_F(FileCommands, OpenShowsTheSetAndRemembersThePath)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const FileDialogRequest& request = ui.FileDialogs()[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.flags & OFN_HIDEREADONLY);
    EXPECT_EQ(request.filters,
              (std::vector<std::pair<std::string, std::string>>{{"Pack template file (*.csv)", "*.csv"}}));
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));

    // The next Open starts from the remembered name; Cancel changes nothing.
    ui.CancelFileDialog();
    d.Click(IDC_OPEN);
    EXPECT_EQ(ui.FileDialogs().back().fileName, WorkFile());
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
}

TEST_F(FileCommands, SaveThenOpenGivesBackTheSameBytes)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    const std::string copy = temp / "copy.csv";
    ui.AnswerFileDialog(copy);
    d.Click(IDC_SAVE_AS);
    const FileDialogRequest& request = ui.FileDialogs().back();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_EQ(request.fileName, WorkFile());
    EXPECT_TRUE(request.flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(request.flags & OFN_HIDEREADONLY);
    EXPECT_EQ(request.filters,
              (std::vector<std::pair<std::string, std::string>>{{"Pack Template file (*.csv)", "*.csv"}}));
    EXPECT_EQ(ReadFile(copy), original);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + copy);
    EXPECT_EQ(ProgramSettings::PackTemplate(), copy);

    OpenFile(ui, d, copy);
    const std::string second = temp / "second.csv";
    ui.AnswerFileDialog(second);
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(ReadFile(second), original);
    // Nothing but the files themselves is left in the folder.
    EXPECT_EQ(NamesIn(temp.Path()),
              (std::vector<std::string>{"config", "copy.csv", "packs.csv", "program", "second.csv"}));
}

// Lines of products that a newer catalogue has are written back as they were
// read, with their quantities and flags.
TEST_F(FileCommands, LinesOfProductsTheCatalogueLacksSurviveOpenAndSave)
{
    const std::string golden = ReadFile(std::string(QM_TEST_DATA) + "/model/data/PackTemplateUnknownProducts.csv");
    WriteFile(WorkFile(), golden);
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 2);
    const std::string copy = temp / "copy.csv";
    ui.AnswerFileDialog(copy);
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(ReadFile(copy), golden);

    // A change and its undoing, then Save over the file itself.
    d.Select(IDC_SERVICE_TYPE, 0);
    d.Select(IDC_SERVICE_TYPE, 1);
    d.Click(IDC_SAVE);
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(copy), golden);
}

TEST_F(FileCommands, SaveWritesTheSetsOwnFile)
{
    ::chmod(WorkFile().c_str(), 0640);
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ChangeService(d);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    d.Click(IDC_SAVE);
    EXPECT_EQ(ReadFile(WorkFile()), WithService(original, '1'));
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
    EXPECT_FALSE(dlg.HasUnsavedChanges());
    // The replaced file keeps its permissions.
    struct stat st;
    ASSERT_EQ(::stat(WorkFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Enter presses Save, the default button.
    ChangeService(d);
    d.Select(IDC_SERVICE_TYPE, 2);
    d.Enter();
    EXPECT_EQ(ReadFile(WorkFile()), original);
}

// A field the window cannot take (the discount cleared, or a mount type
// typed and Enter pressed) stops Save at one message with the field
// selected; nothing is written until it is mended.
TEST_F(FileCommands, SaveStopsAtAFieldThatCannotBeTaken)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ChangeService(d);
    // Cleared to type another: checked only once the field is left.
    d.Clear(IDC_DISCOUNT);
    ui.ExpectMessage("Enter a number.");
    d.Click(IDC_SAVE);
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ReadFile(WorkFile()), original);
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    EXPECT_EQ(d.FocusId(), IDC_DISCOUNT);
    d.Type(IDC_DISCOUNT, "5");
    d.Click(IDC_SAVE);
    EXPECT_EQ(ReadFile(WorkFile()), WithService(original, '1'));

    // Enter in the mount type: Save is pressed before the field is left.
    ChangeService(d);
    d.Select(IDC_SERVICE_TYPE, 2);
    d.Focus(IDC_MOUNT_TYPE).Type(IDC_MOUNT_TYPE, "two");
    ui.ExpectMessage("Enter a positive integer.");
    d.Enter();
    EXPECT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ReadFile(WorkFile()), WithService(original, '1'));
    EXPECT_EQ(d.FocusId(), IDC_MOUNT_TYPE);
    EXPECT_EQ(d.SelectedText(IDC_MOUNT_TYPE), "two");
}

TEST_F(FileCommands, PromptMatrixForNew)
{
    for (const int answer : {IDYES, IDNO, IDCANCEL}) {
        SCOPED_TRACE(answer);
        WriteFile(WorkFile(), original);
        MainWindow w(WorkFile());
        auto& [ui, dlg, d] = w;
        ChangeService(d);
        ui.ExpectMessage(UnsavedPrompt, answer);
        d.Click(IDC_NEW);
        EXPECT_EQ(ui.Messages().back().Buttons(), static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(ui.Messages().back().Icon(), static_cast<UINT>(MB_ICONQUESTION));
        EXPECT_EQ(ReadFile(WorkFile()), answer == IDYES ? WithService(original, '1') : original);
        if (answer == IDCANCEL) {
            EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
            EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
            EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
        } else {
            EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
            EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
            EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
            EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
            // The service stays as it was.
            EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 1);
        }
    }
}

TEST_F(FileCommands, PromptMatrixForOpenAndDrop)
{
    const std::string other = OtherFile();
    for (const bool drop : {false, true}) {
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::string(drop ? "drop " : "open ") + std::to_string(answer));
            WriteFile(WorkFile(), original);
            MainWindow w(WorkFile());
            auto& [ui, dlg, d] = w;
            ChangeService(d);
            ui.ExpectMessage(UnsavedPrompt, answer);
            if (drop) {
                d.Drop({other});
            } else {
                OpenFile(ui, d, other);
            }
            EXPECT_EQ(ReadFile(WorkFile()), answer == IDYES ? WithService(original, '1') : original);
            if (answer == IDCANCEL) {
                EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
                EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
                EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
                EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
            } else {
                EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 1);
                EXPECT_EQ(d.Cell(IDC_PACK_LIST, 0, 7), "Other");
                EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
                EXPECT_EQ(d.Title(), "Quillmark V2.453: " + other);
                EXPECT_EQ(ProgramSettings::PackTemplate(), other);
            }
        }
    }
}

TEST_F(FileCommands, PromptMatrixForExitEscapeAndCloseBox)
{
    for (const int way : {0, 1, 2}) {
        for (const int answer : {IDYES, IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::to_string(way) + " " + std::to_string(answer));
            WriteFile(WorkFile(), original);
            MainWindow w(WorkFile());
            auto& [ui, dlg, d] = w;
            ChangeService(d);
            ui.ExpectMessage(UnsavedPrompt, answer);
            if (way == 0)
                d.Click(IDOK);
            if (way == 1)
                d.Escape();
            if (way == 2)
                d.Close();
            EXPECT_EQ(d.Ended(), answer != IDCANCEL);
            EXPECT_EQ(ReadFile(WorkFile()), answer == IDYES ? WithService(original, '1') : original);
        }
    }
}

TEST_F(FileCommands, YesOnASetWithoutAFileAsksForAName)
{
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    ChangeService(d);
    // Cancelling the Save As dialog keeps the set and its changes.
    ui.ExpectMessage(UnsavedPrompt, IDYES);
    ui.CancelFileDialog();
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    // Naming a file saves the set and lets the program end.
    const std::string named = temp / "named.csv";
    ui.ExpectMessage(UnsavedPrompt, IDYES);
    ui.AnswerFileDialog(named);
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(ReadFile(named), PackTemplateHeader() + "\r\n");
}

TEST_F(FileCommands, FailedSaveKeepsTheOldFileAndTheProgramOpen)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ChangeService(d);

    // A full disk: writes beyond a few bytes fail.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    ui.ExpectMessage(UnsavedPrompt, IDYES);
    ui.ExpectMessage("Could not save packs template file: " + WorkFile() + "\nFile too large");
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    d.Click(IDOK);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(ReadFile(WorkFile()), original);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    EXPECT_EQ(NamesIn(temp.Path()), (std::vector<std::string>{"config", "packs.csv", "program"}));

    // With room again the same save goes through.
    ui.ExpectMessage(UnsavedPrompt, IDYES);
    d.Click(IDOK);
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(ReadFile(WorkFile()), WithService(original, '1'));
}

TEST_F(FileCommands, ASaveThatCannotOpenItsFileSaysSo)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> spoil;
        const char* reason;
    };
    // No new file may be made in the folder: as without the right to write
    // there, which the superuser always has.
    const auto noRight = [](const std::string&) {
        SetFileFaultProbe([](FileStep step) { return step == FileStep::CreateUnnamed ? EACCES : 0; });
    };
    const Case cases[] = {
        {"read-only", [](const std::string& folder) { ::chmod(folder.c_str(), 0555); }, "Permission denied"},
        {"no right", noRight, "Permission denied"},
        {"gone", [](const std::string& folder) { std::filesystem::remove_all(folder); }, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser writes into read-only folders.
        if (std::string(c.name) == "read-only" && ::geteuid() == 0)
            continue;
        const std::string folder = temp / c.name;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/packs.csv";
        WriteFile(path, original);
        MainWindow w(path);
        auto& [ui, dlg, d] = w;
        ChangeService(d);
        c.spoil(folder);
        ui.ExpectMessage("Could not open packs template file: " + path + "\n" + c.reason);
        d.Click(IDC_SAVE);
        SetFileFaultProbe({});
        EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
        EXPECT_TRUE(dlg.HasUnsavedChanges());
        if (std::filesystem::exists(folder)) {
            ::chmod(folder.c_str(), 0755);
            EXPECT_EQ(ReadFile(path), original);
            EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"packs.csv"});
        }
    }
}

TEST_F(FileCommands, SaveAsANameTooLongSaysItCannotOpenIt)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    ChangeService(d);
    const std::string named = temp / (std::string(252, 'p') + ".csv");
    ui.AnswerFileDialog(named);
    ui.ExpectMessage("Could not open packs template file: " + named + "\nFile name too long");
    d.Click(IDC_SAVE_AS);
    EXPECT_TRUE(dlg.HasUnsavedChanges());
    EXPECT_EQ(NamesIn(temp.Path()), (std::vector<std::string>{"config", "packs.csv", "program"}));
}

TEST_F(FileCommands, AFailureAfterTheFileIsOpenSaysCouldNotSave)
{
    // A full disk, or a disk that fails, once the new content is being written.
    const struct
    {
        FileStep step;
        int error;
        const char* reason;
    } cases[] = {
        {FileStep::Write, ENOSPC, "No space left on device"},
        {FileStep::Sync, EIO, "Input/output error"},
        {FileStep::Rename, ENOSPC, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        WriteFile(WorkFile(), original);
        MainWindow w(WorkFile());
        auto& [ui, dlg, d] = w;
        ChangeService(d);
        const FileStep failing = c.step;
        const int error = c.error;
        SetFileFaultProbe([failing, error](FileStep step) { return step == failing ? error : 0; });
        ui.ExpectMessage("Could not save packs template file: " + WorkFile() + "\n" + c.reason);
        d.Click(IDC_SAVE);
        SetFileFaultProbe({});
        EXPECT_TRUE(dlg.HasUnsavedChanges());
        EXPECT_EQ(ReadFile(WorkFile()), original);
        EXPECT_EQ(NamesIn(temp.Path()), (std::vector<std::string>{"config", "packs.csv", "program"}));
    }
}

TEST_F(FileCommands, OpenRefusals)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;

    // A file that cannot be opened.
    const std::string missing = temp / "missing.csv";
    ui.ExpectMessage("Could not open packs template file: " + missing + "\nNo such file or directory");
    OpenFile(ui, d, missing);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    EXPECT_EQ(ProgramSettings::PackTemplate(), missing);

    // A file whose first field is not "Pack Template" exactly.
    const std::string lower = temp / "lower.csv";
    std::string text = original;
    text.replace(0, 13, "pack template");
    WriteFile(lower, text);
    ui.ExpectMessage(lower + " is not a pack template file");
    OpenFile(ui, d, lower);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    EXPECT_EQ(ProgramSettings::PackTemplate(), lower);

    // The refused file did not become the set's: Save asks for a name.
    ChangeService(d);
    ui.CancelFileDialog();
    d.Click(IDC_SAVE);
    EXPECT_FALSE(ui.FileDialogs().back().open);
    EXPECT_EQ(ReadFile(lower), text);

    // Only the first field is compared.
    const std::string extra = temp / "extra.csv";
    WriteFile(extra, "Pack Template,anything,else\r\n" + original.substr(original.find("\r\n") + 2));
    ui.ExpectMessage(UnsavedPrompt, IDNO);
    OpenFile(ui, d, extra);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + extra);
}

TEST_F(FileCommands, OpenRefusesWhatIsNoRegularFile)
{
    const std::string fifo = temp / "fifo.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string toFifo = temp / "to-fifo.csv";
    const std::string toZero = temp / "to-zero.csv";
    std::filesystem::create_symlink(fifo, toFifo);
    std::filesystem::create_symlink("/dev/zero", toZero);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    // Neither waits for a writer nor reads without end.
    for (const std::string& path : {fifo, toFifo, toZero}) {
        SCOPED_TRACE(path);
        ui.ExpectMessage("Could not open packs template file: " + path + "\nInvalid argument");
        OpenFile(ui, d, path);
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    }
    // A link to a pack template opens as the file.
    const std::string link = temp / "link.csv";
    std::filesystem::create_symlink(WorkFile(), link);
    OpenFile(ui, d, link);
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
}

// What may follow the last row: blank lines, or a row cut after its version
// (quoted or not) with or without a line end. The file opens as it is and
// saves as it was, without the tail.
TEST_F(FileCommands, ATailOfBlankLinesOrACutRowOpensAsTheFileAndSaves)
{
    for (const std::string tail : {"\r\n", "\r\n\r\n", "\r", " \r\n\r", "\"2.453\"", "\"2.453\"\r\n", "\"2.453\"\n",
                                   "\"2.453\"\r", "2.453", "2.453\r\n", "2.453\n", "2.453\r"}) {
        SCOPED_TRACE(::testing::PrintToString(tail));
        WriteFile(WorkFile(), original + tail);
        MainWindow w(WorkFile());
        auto& [ui, dlg, d] = w;
        EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
        EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
        // The set's service is the file's own: Save writes its rows as they were.
        EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 2);
        ChangeService(d);
        d.Click(IDC_SAVE);
        EXPECT_FALSE(dlg.HasUnsavedChanges());
        EXPECT_EQ(ReadFile(WorkFile()), WithService(original, '1'));
    }
}

TEST_F(FileCommands, EveryLegalNameLengthSaves)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    for (std::size_t length = 249; length <= 255; ++length) {
        SCOPED_TRACE(length);
        const std::string named = temp / (std::string(length - 4, 'p') + ".csv");
        ui.AnswerFileDialog(named);
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(ReadFile(named), original);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: " + named);
        // And once more over the file now there.
        ChangeService(d);
        d.Click(IDC_SAVE);
        EXPECT_EQ(ReadFile(named), WithService(original, '1'));
        d.Select(IDC_SERVICE_TYPE, 2);
        d.Click(IDC_SAVE);
    }
    EXPECT_EQ(NamesIn(temp.Path()).size(), 3u + 7u);
}

TEST_F(FileCommands, OpenTakesTheSetsMountTypeAndServiceFromTheFile)
{
    ProgramSettings::SetMountType(2);
    ProgramSettings::SetServiceType(0);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "2");
    OpenFile(ui, d, WorkFile());
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 2);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE_DESCRIPTION), "Standard");
    // The settings are not written from the file.
    EXPECT_EQ(ProgramSettings::MountType(), 2);
    EXPECT_EQ(ProgramSettings::ServiceType(), 0);
}

TEST_F(FileCommands, Drops)
{
    const std::string other = OtherFile();
    const std::string folder = temp / "folder";
    std::filesystem::create_directories(folder);
    HeadlessUi ui;
    CQuillmarkDlg dlg;
    auto d = ui.Open(dlg);

    // A name that is no longer there does nothing.
    d.Drop({temp / "vanished.csv"});
    EXPECT_TRUE(ui.Messages().empty());

    // Two files: refused.
    ui.ExpectMessage("Only a single file can be dropped into Quillmark");
    d.Drop({WorkFile(), other});
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);

    // A folder with one file: the folder's message, then the file opens.
    ui.ExpectMessage("Folders(Directories) cannot be dropped into Quillmark");
    d.Drop({folder, WorkFile()});
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
    EXPECT_FALSE(ui.WaitCursorOn());
    EXPECT_GE(ui.WaitCursorShows(), 3);

    // Two folders: two messages.
    ui.ExpectMessage("Folders(Directories) cannot be dropped into Quillmark");
    ui.ExpectMessage("Folders(Directories) cannot be dropped into Quillmark");
    d.Drop({folder, temp.Path()});
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 4);
}

TEST_F(FileCommands, NewOnACleanSetAsksNothing)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    d.Select(IDC_SERVICE_TYPE, 0);
    d.Click(IDC_SAVE);
    ProgramSettings::SetMountType(2);
    d.Click(IDC_NEW);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(d.RowCount(IDC_PACK_LIST), 0);
    EXPECT_EQ(d.Text(IDC_MOUNT_TYPE), "1");
    EXPECT_EQ(d.Selection(IDC_SERVICE_TYPE), 0);
    EXPECT_EQ(d.Title(), "Quillmark V2.453: ");
    EXPECT_FALSE(d.IsEnabled(IDC_NEW));
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE_AS));
    // "MountType" keeps its stored value.
    EXPECT_EQ(ProgramSettings::MountType(), 2);
}

TEST_F(FileCommands, GeneralIsAReservedName)
{
    MainWindow w(WorkFile());
    auto& [ui, dlg, d] = w;
    for (const char* name : {"general.csv", "General.csv", "GENERAL.CSV", "general"}) {
        SCOPED_TRACE(name);
        ui.AnswerFileDialog(temp / name);
        ui.ExpectMessage("Sorry but 'General' is a reserved word please choose another name.");
        d.Click(IDC_SAVE_AS);
        EXPECT_EQ(d.Title(), "Quillmark V2.453: " + WorkFile());
        EXPECT_EQ(ProgramSettings::PackTemplate(), WorkFile());
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "general.csv"));
    ui.AnswerFileDialog(temp / "general2.csv");
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(ReadFile(temp / "general2.csv"), original);
}

TEST_F(FileCommands, AClientProductInTwoPacksIsNotSaved)
{
    // Two packs with product 101; one pack may hold 79 and 97 together.
    std::string text = original;
    const std::string header = text.substr(0, text.find("\r\n") + 2);
    const std::string client = text.substr(text.rfind("\"2.453\""));
    std::string twice = client;
    twice.replace(twice.find("\"ClientA\""), 9, "\"ClientE\"");
    const std::string path = temp / "clients.csv";
    WriteFile(path, header + twice + twice);

    MainWindow w(path);
    auto& [ui, dlg, d] = w;
    ASSERT_EQ(d.RowCount(IDC_PACK_LIST), 2);
    ChangeService(d);
    ui.ExpectMessage("There is more than one pack in the normal packs with different\n"
                     "prices and containing the same Client Product. This is not permitted");
    d.Click(IDC_SAVE);
    EXPECT_EQ(ReadFile(path), header + twice + twice);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));
    // Save As checks before it asks for a name.
    ui.ExpectMessage("There is more than one pack in the normal packs with different\n"
                     "prices and containing the same Client Product. This is not permitted");
    d.Click(IDC_SAVE_AS);
    EXPECT_EQ(ui.FileDialogs().size(), 1u);
}

TEST_F(FileCommands, PacksWithoutAStandAloneProductMustBeAddOns)
{
    // Three packs of Print B alone, none of them Add-On.
    PacksCollection set;
    {
        HeadlessUi ui;
        CQuillmarkDlg dlg;
        auto d = ui.Open(dlg); // loads the catalogue for the writer
    }
    for (const char* name : {"One", "Two \"B\"", "Three"})
        set.AddPack(pack_test::MakePack(name, {pack_test::Line(7, 2)}, 300));
    const std::string path = temp / "b.csv";
    const std::string bytes = pack_test::WriteSetBytes(set);
    WriteFile(path, bytes);

    MainWindow w(path);
    auto& [ui, dlg, d] = w;
    ChangeService(d);
    for (const char* name : {"One", "Two \"B\"", "Three"})
        ui.ExpectMessage(std::string("Pack \"") + name +
                         "\" pack has not got any stand alone products\n"
                         "in it. Some very low price products such as passport photos\n"
                         "are only designed to be used as add-ons to packs containing\n"
                         "other \"normal\" stand alone products. Please consult the\n"
                         "price list which identifies these products.\n\n"
                         "Note: such packs are permitted but only as \"Add On\" packs\n"
                         "and if an order is allowed through with such a pack on its\n"
                         "own there will be a \xA3"
                         "1 surcharge.");
    d.Click(IDC_SAVE);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_TRUE(d.IsEnabled(IDC_SAVE));

    // As Add-On packs they are saved.
    for (const auto& pack : set.GetPacks())
        pack->SetAddOn(true);
    WriteFile(path, pack_test::WriteSetBytes(set));
    ui.ExpectMessage(UnsavedPrompt, IDNO);
    OpenFile(ui, d, path);
    ChangeService(d);
    d.Click(IDC_SAVE);
    EXPECT_FALSE(d.IsEnabled(IDC_SAVE));
}

} // namespace
