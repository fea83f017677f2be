// The file and folder helpers with names that the program's text
// (Windows-1252) cannot hold: each works on the name as the file system
// spells it, names that would look alike stay apart, and only the messages
// stand in "?" for a character.
#include "common/FileUtils.h"
#include "common/PrintingFixture.h"
#include "platform/TempFolder.h"
#include "platform/TestFiles.h"
#include "platform/headless/HeadlessUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// A folder "Lab" with a capital L with stroke, and in it three names that
// the program's text shows alike: l with stroke, s with acute, and l with
// stroke in Latin-2 (no UTF-8).
const std::string Folder = "\xC5\x81"
                           "ab";
const std::string L = "Cena-\xC5\x82.csv";
const std::string S = "Cena-\xC5\x9B.csv";
const std::string Latin2 = "Cena-\xB3.csv";

// Each test points XDG_DATA_HOME at temp/data so trashed files land under the test's own folder;
// TearDown puts back the old value or unsets the variable.
class FileNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome_ = old;
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        fs::create_directories(folder);
        // Each file holds its own name as its text, so a later read shows whether one name was
        // written over another.
        for (const std::string& name : {L, S, Latin2})
            Write(name, name);
    }
    void TearDown() override
    {
        if (previousDataHome_)
            ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // Joins the bytes as they are, so the helpers get each name exactly as the file system spells
    // it.
    std::string In(const std::string& name) const { return folder + "/" + name; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(In(name), std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) { return file_test::ReadFile(path); }
    static Names Sorted(Names names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
    // Lists with std::filesystem rather than ListFolder, so the helpers' results are checked
    // against the folder itself.
    Names NamesIn(const std::string& path) const
    {
        Names names;
        for (const auto& entry : fs::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder temp;
    // Declared after temp, since members are built in declaration order and folder is made from
    // temp.
    const std::string folder = temp / Folder;
    std::optional<std::string> previousDataHome_;
};

TEST_F(FileNames, ListingGivesEachNameAsTheSystemSpellsIt)
{
    struct Case
    {
        std::string pattern;
        bool titlesOnly;
        Names names;
    };
    // Ascending order compares bytes, so the Latin-2 name (first differing byte 0xB3) comes before
    // the two UTF-8 names (0xC5). The upper-case pattern still finds only S: ASCII letters match
    // whatever their case, but the other bytes must agree.
    const Case cases[] = {
        {"*.csv", false, {Latin2, L, S}},
        {"*", true, {"Cena-\xB3", "Cena-\xC5\x82", "Cena-\xC5\x9B"}},
        {"Cena-\xC5\x82.*", false, {L}},
        {"CENA-\xC5\x9B.CSV", false, {S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Names names;
        // With titlesOnly set, the names come back without ".csv".
        ListFolder(folder, c.pattern, names, c.titlesOnly, ListByNameAscending);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(FileNames, EveryHelperWorksOnTheNameItIsGiven)
{
    HeadlessUi ui;
    struct Case
    {
        const char* what;
        std::function<bool()> run;
        Names left;    // what the folder then holds
        Names trashed; // what the trash then holds
    };
    // Each case runs on a freshly made folder; left and trashed are sorted before they are
    // compared.
    const Case cases[] = {
        {"exists", [&] { return PathExists(In(L)) && PathExists(folder + "/"); }, {Latin2, L, S}, {}},
        {"copy", [&] { return ShellCopy(In(L), In("copy-" + L), false, true); }, {"copy-" + L, Latin2, L, S}, {}},
        {"copy as a string of the framework",
         [&] { return ShellCopy(CString(In(S)), CString(In("copy-" + S)), false, true); },
         {"copy-" + S, Latin2, L, S},
         {}},
        {"move", [&] { return ShellMove(In(S), In("moved-" + S), false, true); }, {Latin2, L, "moved-" + S}, {}},
        {"copy under a wait cursor",
         [&] { return ShellCopyWithWaitCursor(In(Latin2), In("sub/" + Latin2), true); },
         {Latin2, L, S, "sub"},
         {}},
        {"duplicate",
         [&] { return DuplicatePath(In(L), true); },
         {Latin2, L,
          "Cena-\xC5\x82"
          "c.csv",
          S},
         {}},
        {"duplicate a folder",
         [&] { return DuplicatePath(folder, false) && Read(temp / ("Copy of " + Folder) + "/" + L) == L; },
         {Latin2, L, S},
         {}},
        {"delete", [&] { return ShellDelete(In(L), true, false); }, {Latin2, S}, {L}},
        {"delete silently", [&] { return ShellDeleteSilently(In(Latin2), true); }, {L, S}, {Latin2}},
        {"delete the contents", [&] { return ShellDelete(folder, true, true); }, {}, {Latin2, L, S}},
        {"make a folder", [&] { return CreateFolder(In(Folder), "packs", true); }, {Latin2, L, S, Folder}, {}},
        {"read-only",
         [&] {
             // Sets, reads and clears the read-only state through the name's own bytes; the case
             // passes only if both reads agree.
             SetReadOnly(In(L));
             const bool set = IsReadOnly(In(L));
             ClearReadOnly(In(L));
             return set && !IsReadOnly(In(L));
         },
         {Latin2, L, S},
         {}},
        {"times", [&] { return !GetFileLastWritten(In(S)).Date().IsNull(); }, {Latin2, L, S}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the whole temp tree also empties the trash, so each case's trashed list starts
        // from nothing.
        fs::remove_all(temp.Path());
        fs::create_directories(folder);
        for (const std::string& name : {L, S, Latin2})
            Write(name, name);
        EXPECT_TRUE(c.run());
        EXPECT_EQ(NamesIn(folder), Sorted(c.left));
        // The trash folder is made only by the first deletion, so its absence stands for an empty
        // list.
        EXPECT_EQ(fs::exists(temp / "data/Trash/files") ? NamesIn(temp / "data/Trash/files") : Names(),
                  Sorted(c.trashed));
        // Each file still holds its own name: none was written over another.
        for (const std::string& name : NamesIn(folder)) {
            // Folders that a case makes, such as sub, are skipped.
            if (fs::is_regular_file(In(name))) {
                EXPECT_NE(Read(In(name)).find("Cena-"), std::string::npos) << name;
            }
        }
    }
    // No case may raise a message.
    EXPECT_TRUE(ui.Messages().empty());
}

// A message names the path as the program's text can show it.
TEST_F(FileNames, MessagesShowAQuestionMarkForWhatTheirTextLacks)
{
    HeadlessUi ui;
    // The first character of the folder's name shows as a single "?", as does the last character
    // of each missing file's name.
    const std::string shownFolder = temp.Path() + "/?ab";
    // Each ExpectMessage announces the message that the next failing call must show.
    ui.ExpectMessage("Cannot copy " + shownFolder + "/missing-?.csv\nNo such file or directory");
    EXPECT_FALSE(ShellCopyWithWaitCursor(In("missing-\xC5\x82.csv"), In("x"), true));
    ui.ExpectMessage("Cannot move " + shownFolder + "/missing-?.csv\nNo such file or directory");
    EXPECT_FALSE(ShellMoveWithWaitCursor(In("missing-\xC5\x9B.csv"), In("x"), true));
    ui.ExpectMessage("Cannot delete " + shownFolder + "/missing-?.csv\nNo such file or directory");
    EXPECT_FALSE(ShellDelete(In("missing-\xB3.csv"), true, false));

    // A table is printed from the file of that name; a missing one is named
    // as the text can.
    RecordingPrinter printer(200, 100);
    // The cell's first byte lies above 127 and must reach the printer unchanged.
    Write(L, "Cena,\xA3"
             "1\r\n");
    const double widths[] = {50, 50};
    const int alignments[] = {0, 0};
    const BYTE clips[] = {0, 0};
    // The file is found through the CString form of its name, byte for byte.
    EXPECT_TRUE(PrintCsvTable(printer.dc, 120, CString(In(L)), 2, widths, alignments, clips));
    ASSERT_EQ(printer.Pages().size(), 1u);
    const std::vector<TextRequest> texts = printer.Pages()[0].texts;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TextRequest& t) {
        return t.text == "\xA3"
                         "1";
    }));
    // A missing file is named with "?" in the message, and PrintCsvTable answers false.
    ui.ExpectMessage("Failed to open " + shownFolder + "/missing-?.csv\nNo such file or directory");
    EXPECT_FALSE(PrintCsvTable(printer.dc, 120, CString(In("missing-\xC5\x82.csv")), 2, widths, alignments, clips));
}

} // namespace
