// File names that the program's text (Windows-1252) cannot hold: every file
// operation of the platform uses a path exactly as the file system spells
// it, and only a text shown to the user stands in "?" for a character.
#include "TempFolder.h"
#include "platform/drawing/PrinterSurface.h"
#include "platform/framework/FileDialog.h"
#include "platform/headless/HeadlessUi.h"
#include "platform/system/CodePage.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ProcessStart.h"
#include "platform/system/TextStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Names in the file system's own bytes, and as a text shown to the user
// gives them.
struct Name
{
    const char* bytes;
    const char* shown;
};
const Name Names[] = {
    {"Cena-\xC5\x82.csv", "Cena-?.csv"}, // l with stroke
    {"Cena-\xC5\x9B.csv", "Cena-?.csv"}, // s with acute: shown as the one above
    {"Cena-\xB3.csv", "Cena-?.csv"},     // l with stroke in Latin-2: no UTF-8
    {"Cena-?.csv", "Cena-?.csv"},        // what the other three would fold to
    {"Caf\xC3\xA9.csv", "Caf\xE9.csv"},  // e acute, which the program's text has
};
// A folder that the program's text cannot name either: "Lab" with a
// capital L with stroke.
const std::string OddFolder = "\xC5\x81"
                              "ab";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PathForDisplay, ShowsWhatTheProgramsTextHoldsAndAQuestionMarkForTheRest)
{
    for (const Name& n : Names)
        EXPECT_EQ(n.shown, PathForDisplay(n.bytes)) << n.bytes;
    EXPECT_EQ("/home/ann/?ab/", PathForDisplay("/home/ann/" + OddFolder + "/"));
    EXPECT_EQ("", PathForDisplay(""));
}

// Each name is written, read, listed, tested, copied and trashed by its own
// bytes in a folder that the program's text cannot name, and no other name
// appears beside it.
TEST(ExactPaths, EveryFileOperationUsesTheNameAsTheSystemSpellsIt)
{
    TempFolder temp;
    const std::optional<std::string> dataHome =
        std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME")) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    const std::string folder = temp / OddFolder;
    for (const Name& n : Names) {
        SCOPED_TRACE(n.bytes);
        fs::remove_all(folder);
        fs::remove_all(temp / "data");
        ASSERT_TRUE(MakeFolder(folder));
        EXPECT_EQ(NamesIn(temp.Path()), std::vector<std::string>{OddFolder});
        const std::string path = folder + "/" + n.bytes;

        {
            TextOutputFile out(path);
            ASSERT_TRUE(out.is_open());
            out << "Pack Template\n";
        }
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{n.bytes});
        EXPECT_EQ(ReadBytes(path), "Pack Template\r\n");
        TextInputFile in(path);
        ASSERT_TRUE(in.is_open());
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "Pack Template");

        std::vector<FolderEntry> entries;
        ASSERT_TRUE(ReadFolder(folder, entries));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, n.bytes);
        EXPECT_TRUE(PathEntryExists(path));
        EXPECT_TRUE(PathTargetExists(path));
        EXPECT_TRUE(IsRegularFile(path));
        EXPECT_TRUE(IsFolder(folder));
        FileTimes times;
        EXPECT_TRUE(ReadFileTimes(path, times));
        EXPECT_TRUE(WriteReadOnlyState(path, true));
        bool readOnly = false;
        EXPECT_TRUE(ReadReadOnlyState(path, readOnly));
        EXPECT_TRUE(readOnly);
        EXPECT_TRUE(WriteReadOnlyState(path, false));

        const std::string copy = folder + "/copy-" + n.bytes;
        EXPECT_TRUE(CopyFileOrFolder(path, copy, false));
        EXPECT_EQ(ReadBytes(copy), "Pack Template\r\n");
        EXPECT_TRUE(MoveFileOrFolder(copy, folder + "/moved-" + n.bytes, false));
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{n.bytes, std::string("moved-") + n.bytes}));

        // The trash keeps the name, and its record the path, byte for byte.
        EXPECT_TRUE(MoveToTrash(path));
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{std::string("moved-") + n.bytes});
        EXPECT_EQ(ReadBytes(temp / "data/Trash/files/" + n.bytes), "Pack Template\r\n");
        const std::string record = ReadBytes(temp / "data/Trash/info/" + n.bytes + ".trashinfo");
        std::string encoded;
        for (unsigned char b : path) {
            static const char hex[] = "0123456789ABCDEF";
            const bool plain = std::isalnum(b) || b == '-' || b == '_' || b == '.' || b == '~' || b == '/';
            encoded +=
                plain && b < 0x80 ? std::string(1, static_cast<char>(b)) : std::string{'%', hex[b >> 4], hex[b & 0xF]};
        }
        EXPECT_NE(record.find("\nPath=" + encoded + "\n"), std::string::npos) << record;
        EXPECT_TRUE(MoveFolderContentsToTrash(folder));
        EXPECT_TRUE(NamesIn(folder).empty());
    }
    if (dataHome)
        ::setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// The chooser's answer is the path the program uses; the overwrite question
// is asked only for a file of that very name, and shows the name as the
// program's text can.
TEST(ExactPaths, TheSaveChooserAsksAboutTheFileItGives)
{
    TempFolder temp;
    HeadlessUi ui;
    const std::string l = temp / "Cena-\xC5\x82.csv";
    const std::string s = temp / "Cena-\xC5\x9B.csv";
    const std::string folded = temp / "Cena-?.csv";
    const char* const question = "Cena-?.csv already exists.\nDo you want to replace it?";

    CFileDialog open(TRUE, "csv", l.c_str(), OFN_HIDEREADONLY, "Pack template file (*.csv)|*.csv||");
    ui.AnswerFileDialog(s);
    ASSERT_EQ(IDOK, open.DoModal());
    EXPECT_EQ(ui.FileDialogs().back().fileName, l);
    EXPECT_EQ(open.GetPathName().str(), s);
    EXPECT_EQ(open.GetFileName().str(), "Cena-\xC5\x9B.csv");
    EXPECT_EQ(open.GetFileTitle().str(), "Cena-\xC5\x9B");
    EXPECT_EQ(open.GetFolderPath().str(), temp.Path());

    struct Case
    {
        std::vector<std::string> existing;
        std::string chosen;
        bool asked;
    };
    const Case cases[] = {
        {{}, l, false},           {{l}, l, true},
        {{l}, s, false},      // another name that the program's text shows alike
        {{folded}, l, false}, // the name that l would fold to
        {{folded}, folded, true}, {{l, s}, s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + " " + std::to_string(c.existing.size()));
        for (const std::string& name : {l, s, folded})
            fs::remove(name);
        for (const std::string& name : c.existing)
            WriteBytes(name, "x");
        CFileDialog save(FALSE, "csv", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "Pack Template file (*.csv)|*.csv||");
        ui.AnswerFileDialog(c.chosen.substr(0, c.chosen.size() - 4)); // the extension is added
        if (c.asked)
            ui.ExpectMessage(question, IDYES);
        const std::size_t shown = ui.Messages().size();
        ASSERT_EQ(IDOK, save.DoModal());
        EXPECT_EQ(ui.Messages().size(), shown + (c.asked ? 1u : 0u));
        EXPECT_EQ(save.GetPathName().str(), c.chosen);
    }
}

// A program is started, and a printed document written, by the exact path.
TEST(ExactPaths, ProgramsStartAndPagesPrintToFileByTheNameAsItIs)
{
    TempFolder temp;
    const std::string folder = temp / OddFolder + "/";
    fs::create_directories(folder);
    const std::string program = folder + "Updater-\xC5\x82.sh";
    WriteBytes(program, "#!/bin/sh\npwd > \"$1\"\n");
    fs::permissions(program, fs::perms::owner_all);
    // The program reports its working folder through a FIFO, whose reading
    // waits until the program has written.
    const std::string report = folder + "Cena-\xC5\x82.fifo";
    ASSERT_EQ(::mkfifo(report.c_str(), 0600), 0);
    ASSERT_TRUE(StartProgram({program, {report}, folder}));
    EXPECT_EQ(ReadBytes(report), temp / OddFolder + "\n");

    PrinterSettings settings;
    settings.paper = PaperSize{"iso_a4_210x297mm", 21000, 29700, 0, 0, 0, 0};
    PrinterSurface pages("Studio", settings, 300);
    const std::string pdf = folder + "Cena-\xC5\x9B.pdf";
    ASSERT_GT(pages.StartDoc("Packs", pdf), 0);
    ASSERT_GT(pages.StartPage(), 0);
    ASSERT_GT(pages.EndDoc(), 0);
    EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
}

// The program folder comes from the program file's own path: a copy of a
// small program that tells its folder, in folders of names that the
// program's text lacks.
TEST(ExactPaths, TheProgramFolderIsTheFolderOfTheProgramFileAsItIs)
{
    TempFolder temp;
    for (const std::string& name : {OddFolder, std::string("Cena-\xB3"), std::string("?ab")}) {
        SCOPED_TRACE(name);
        const std::string folder = temp / name + "/";
        fs::create_directories(folder);
        fs::copy_file(QM_PROGRAM_FOLDER_PROBE, folder + "probe", fs::copy_options::overwrite_existing);
        const std::string out = temp / "out.txt";
        const int status = std::system(("'" + folder + "probe' > '" + out + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(ReadBytes(out), folder + "\nprobe\n");
    }
}

} // namespace
