/*
 * Checks the path-text helpers, folder listing, and the copy, move, delete, read-only and
 * file-date helpers, the latter against real files. The fixture makes a fresh folder per test with
 * mkdtemp and points XDG_DATA_HOME inside it. Deleted and replaced items therefore land in
 * root_/data/Trash with a .trashinfo record each, and TearDown restores the variable and removes
 * the folder. Path, Write, Read and Exists work on names relative to root_, and SetLastWrite fixes
 * a file's time so that listing order and dates can be foreseen. HeadlessUi takes the place of
 * message boxes and pauses, so messages and waits are checked instead of shown.
 */
#include "common/FileUtils.h"

#include "platform/TestFiles.h"
#include "platform/headless/HeadlessUi.h"
#include "tests/common/DateTimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Every test works in a fresh folder under the system's temporary folder.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX in place, so the pattern goes in as writable characters and
        // afterwards holds the new folder's name.
        std::string pattern = (fs::temp_directory_path() / "qm-files-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
        // Ends in "/" so Path can add a name straight on.
        root_ = pattern + "/";
        // What is deleted goes to the trash under the test's own folder.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome_ = old;
        setenv("XDG_DATA_HOME", (root_ + "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (previousDataHome_)
            setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code error;
        // Gives the owner back every right on the root before removing it, in case a test left it
        // read-only; the error_code keeps TearDown from throwing.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(root_, error);
    }

    std::string Path(const std::string& name) const { return root_ + name; }

    void Write(const std::string& name, const std::string& text) const
    {
        // Makes the parent folders first, so names such as "job/sub/x" can be written in one step.
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const { return file_test::ReadFile(Path(name)); }
    void Folder(const std::string& name) const { fs::create_directories(Path(name)); }
    // symlink_status looks at a link itself, so a dangling link counts as there.
    bool Exists(const std::string& name) const { return fs::exists(fs::symlink_status(Path(name))); }
    void SetLastWrite(const std::string& name, std::time_t seconds) const
    {
        // Sets access and write time alike to the given second, with no fraction.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(0, utimensat(AT_FDCWD, Path(name).c_str(), times, 0));
    }
    Names List(const std::string& pattern, int order, bool titlesOnly = false) const
    {
        Names names;
        ListFolder(root_, pattern, names, titlesOnly, order);
        return names;
    }
    static Names Sorted(Names names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root_;
    std::optional<std::string> previousDataHome_;
};

TEST(PathTextTest, PartsOfAPath)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* title;
        const char* extension;
        const char* folder;
    };
    // Both "/" and "\" separate parts. The extension runs from the last "." of the file name, so
    // "job.v2/notes" has none, ".hidden" is all extension with an empty title, and "x.tar.gz"
    // keeps "x.tar" as its title.
    const Case cases[] = {
        {"/home/lab/packs.csv", "packs.csv", "packs", ".csv", "/home/lab/"},
        {"C:\\a\\b\\c.txt", "c.txt", "c", ".txt", "C:\\a\\b\\"},
        {"a\\b/c.d", "c.d", "c", ".d", "a\\b/"},
        {"noext", "noext", "noext", "", ""},
        {"job.v2/notes", "notes", "notes", "", "job.v2/"},
        {"dir/.hidden", ".hidden", "", ".hidden", "dir/"},
        {"x.tar.gz", "x.tar.gz", "x.tar", ".gz", ""},
        {"a/b/", "", "", "", "a/b/"},
        {"", "", "", "", ""},
        {"\xa3price.csv", "\xa3price.csv", "\xa3price", ".csv", ""},
    };
    for (const Case& c : cases) {
        // Starts as "old" to show that each helper replaces its output rather than adding to it.
        std::string out = "old";
        ExtractFileName(c.path, out);
        EXPECT_EQ(c.fileName, out) << c.path;
        ExtractFileTitle(c.path, out);
        EXPECT_EQ(c.title, out) << c.path;
        ExtractExtension(c.path, out);
        EXPECT_EQ(c.extension, out) << c.path;
        ExtractFolder(c.path, out);
        EXPECT_EQ(c.folder, out) << c.path;
        ExtractDriveAndFolder(c.path, out);
        EXPECT_EQ(c.folder, out) << c.path;
        ExtractPathWithoutDrive(c.path, out);
        EXPECT_EQ(c.path, out) << c.path;
        // No path here yields a drive, not even "C:\a\b\c.txt", so the path without a drive is the
        // whole path and the drive-and-folder part equals the folder.
        ExtractDrive(c.path, out);
        EXPECT_EQ("", out) << c.path;
    }
    // A part longer than 255 characters is refused.
    const std::string longName = "/tmp/" + std::string(256, 'n') + ".csv";
    std::string out = "old";
    ExtractFileName(longName, out);
    EXPECT_EQ("", out);
    ExtractFolder(longName, out);
    EXPECT_EQ("", out);
    // 255 characters is the longest part accepted; one more gives an empty result, as above.
    ExtractFileName("/tmp/" + std::string(255, 'n') + ".csv", out);
    EXPECT_EQ(std::string(255, 'n') + ".csv", out);
}

TEST(PathTextTest, TrailingSeparatorsAndJoining)
{
    struct Case
    {
        const char* path;
        const char* added;
        const char* removed;
    };
    // A separator is added only when the path ends in neither kind, and never to "". Only one is
    // removed, so "a//" keeps one and "/" becomes "".
    for (const Case& c : {Case{"", "", ""}, Case{"a", "a/", "a"}, Case{"a/", "a/", "a"}, Case{"a\\", "a\\", "a"},
                          Case{"a//", "a//", "a/"}, Case{"/", "/", ""}}) {
        std::string added = c.path;
        AddTrailingBackslash(added);
        EXPECT_EQ(c.added, added) << c.path;
        std::string removed = c.path;
        RemoveTrailingBackslash(removed);
        EXPECT_EQ(c.removed, removed) << c.path;
    }
    std::string out = "old";
    // JoinPath replaces out and puts "/" after every part, the last included; an empty first part
    // makes the path start with "/", and no parts give "".
    JoinPath(out, {"C:", "a", "b"});
    EXPECT_EQ("C:/a/b/", out);
    JoinPath(out, {"", "home", "lab"});
    EXPECT_EQ("/home/lab/", out);
    JoinPath(out, {});
    EXPECT_EQ("", out);
}

TEST(PathTextTest, SplitPathFoldersAppendsTheFolderNames)
{
    struct Case
    {
        const char* path;
        Names folders;
    };
    const Case cases[] = {
        {"C:\\a\\b\\c.txt", {"C:", "a", "b"}},
        {"a\\b\\c.txt", {"a", "b"}},
        {"/home/lab/packs.csv", {"home", "lab"}},
        {"/home//lab/", {"home", "lab"}},
        {"\\\\srv\\sh\\x\\f.txt", {"\\\\srv", "sh", "x"}},
        {"//srv/sh/f.txt", {"//srv", "sh"}},
        {"f.txt", {}},
        {"", {}},
        {"/", {}},
    };
    // Empty parts from a leading or doubled separator are dropped, but a leading pair stays on the
    // first name, as in "\\srv" and "//srv". The last part counts as a file and is left out unless
    // a separator ends the path. Results go after what out already held.
    for (const Case& c : cases) {
        Names out = {"kept"};
        SplitPathFolders(c.path, out);
        Names expected = {"kept"};
        expected.insert(expected.end(), c.folders.begin(), c.folders.end());
        EXPECT_EQ(expected, out) << c.path;
    }
}

TEST_F(FileUtilsTest, ListFolderFindsMatchingFilesInTheAskedOrder)
{
    Write("b.csv", "b");
    Write("a.csv", "a");
    Write("C.CSV", "c");
    Write("notes.txt", "n");
    Write("README", "r");
    Write(".hidden.csv", "h");
    Folder("folder.csv");
    // The write times give the order b (1000), C (2000), a (3000), .hidden (4000).
    SetLastWrite("b.csv", 1000);
    SetLastWrite("a.csv", 3000);
    SetLastWrite("C.CSV", 2000);
    SetLastWrite(".hidden.csv", 4000);

    // Name order compares bytes, so "." and upper case come before lower case. "*.csv" matches
    // C.CSV whatever its case, takes hidden files and passes over the folder folder.csv.
    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "a.csv", "b.csv"}), List("*.csv", ListByNameAscending));
    EXPECT_EQ((Names{"b.csv", "a.csv", "C.CSV", ".hidden.csv"}), List("*.csv", ListByNameDescending));
    EXPECT_EQ((Names{"b.csv", "C.CSV", "a.csv", ".hidden.csv"}), List("*.csv", ListByLastWrittenOldestFirst));
    EXPECT_EQ((Names{".hidden.csv", "a.csv", "C.CSV", "b.csv"}), List("*.csv", ListByLastWrittenNewestFirst));
    // Titles drop the extension but keep the order of the full names.
    EXPECT_EQ((Names{".hidden", "C", "a", "b"}), List("*.csv", ListByNameAscending, true));
    // Birth times are the system's own: every file is there, in some order.
    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "a.csv", "b.csv"}), Sorted(List("*.csv", ListByCreatedOldestFirst)));
    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "a.csv", "b.csv"}), Sorted(List("*.csv", ListByCreatedNewestFirst)));
    // Orders outside 1-6 keep the folder's own order.
    const Names unsorted = List("*.csv", 0);
    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "a.csv", "b.csv"}), Sorted(unsorted));
    EXPECT_EQ(unsorted, List("*.csv", 7));
    EXPECT_EQ(unsorted, List("*.csv", -1));

    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "README", "a.csv", "b.csv", "notes.txt"}),
              List("*.*", ListByNameAscending));
    // "*.*" also matches README, which has no dot, just as "*" does.
    EXPECT_EQ((Names{".hidden.csv", "C.CSV", "README", "a.csv", "b.csv", "notes.txt"}), List("*", ListByNameAscending));
    // "?" stands for exactly one character.
    EXPECT_EQ((Names{"C.CSV", "a.csv", "b.csv"}), List("?.csv", ListByNameAscending));
    // Case matters in neither the pattern nor the name.
    EXPECT_EQ((Names{"notes.txt"}), List("N*S.T?T", ListByNameAscending));
    EXPECT_EQ((Names{}), List("*.doc", ListByNameAscending));
}

TEST_F(FileUtilsTest, ListFolderAppendsAndListsNothingWithoutFiles)
{
    Folder("only/sub1");
    Folder("only/sub2.csv");
    Write("inner/x.csv", "x");
    Names out = {"kept"};
    // An empty folder path, a folder holding only subfolders and a missing folder each add
    // nothing, and what out already held is kept.
    ListFolder("", "*.csv", out, false, ListByNameAscending);
    ListFolder(Path("only"), "*", out, false, ListByNameAscending);
    ListFolder(Path("missing"), "*", out, false, ListByNameAscending);
    EXPECT_EQ((Names{"kept"}), out);
    ListFolder(Path("inner/"), "*.csv", out, false, ListByNameAscending);
    // The pattern may carry a subfolder, found as if that folder had been listed; a final
    // separator on the folder changes nothing.
    ListFolder(root_, "inner/*.csv", out, false, ListByNameAscending);
    EXPECT_EQ((Names{"kept", "x.csv", "x.csv"}), out);

    // Names come back as the file system spells them.
    Write("inner/\xc2\xa3 price.csv", "p");
    Names names;
    ListFolder(Path("inner"), "*.csv", names, true, ListByNameAscending);
    // The two-byte name sorts after "x" because its first byte is above 127.
    EXPECT_EQ((Names{"x", "\xc2\xa3 price"}), names);
}

TEST_F(FileUtilsTest, PathExistsForFilesFoldersAndLinks)
{
    Write("file.csv", "x");
    Folder("folder");
    ASSERT_EQ(0, symlink(Path("nowhere").c_str(), Path("dangling").c_str()));
    // Path("") is root_ itself; a trailing separator and a dangling link are still found.
    for (const char* name : {"file.csv", "folder", "folder/", "dangling", ""})
        EXPECT_TRUE(PathExists(Path(name))) << name;
    EXPECT_TRUE(PathExists("/"));
    EXPECT_FALSE(PathExists(Path("missing")));
    // A file cannot act as a folder, so a path through it does not exist; the bare empty path does
    // not exist either.
    EXPECT_FALSE(PathExists(Path("file.csv/x")));
    EXPECT_FALSE(PathExists(""));
}

TEST_F(FileUtilsTest, CreateFolderMakesOneLevel)
{
    HeadlessUi ui; // fails the test on any message not expected
    EXPECT_TRUE(CreateFolder(Path("jobs"), "jobs", true));
    EXPECT_TRUE(fs::is_directory(Path("jobs")));
    // An existing folder counts as success, with or without a final separator.
    EXPECT_TRUE(CreateFolder(Path("jobs"), "jobs", true)); // already there: no message
    EXPECT_TRUE(CreateFolder(Path("jobs/"), "jobs", true));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.Sounds().empty()) << "the folder was there at once: no pause";
}

TEST_F(FileUtilsTest, CreateFolderReportsAFailureWhenAsked)
{
    HeadlessUi ui; // records the pauses instead of waiting them
    const std::string path = Path("missing/jobs");
    // The message puts the name from the second argument into its text, then the path, then the
    // system's error on its own line.
    ui.ExpectMessage("Could not create the event images folder: " + path +
                     "\nNo such file or directory\nPlease fix the problem and try again");
    EXPECT_FALSE(CreateFolder(path, "event images", true));
    // The third argument chooses whether a failure is shown; the folder is still looked for.
    EXPECT_FALSE(CreateFolder(path, "event images", false)); // no message this time
    EXPECT_EQ(1u, ui.Messages().size());
    EXPECT_FALSE(Exists("missing"));
    // Each call looked four times for the folder, a second apart.
    const HeadlessUi::Sound second{HeadlessUi::Sound::Pause, 0, 1000};
    // Four looks a second apart make three pauses for each call, six for the two calls.
    EXPECT_EQ(std::vector<HeadlessUi::Sound>(6, second), ui.Sounds());
}

TEST_F(FileUtilsTest, DuplicatePathCopiesUnderAFreeName)
{
    Write("list.csv", "packs");
    EXPECT_TRUE(DuplicatePath(Path("list.csv"), true));
    // The copy takes a "c" before the last "."; when listc.csv is already there, the next copy is
    // listcc.csv. A name with no "." gets the "c" at its end.
    EXPECT_EQ("packs", Read("listc.csv"));
    EXPECT_TRUE(DuplicatePath(Path("list.csv"), true));
    EXPECT_EQ("packs", Read("listcc.csv"));
    Write("README", "r");
    EXPECT_TRUE(DuplicatePath(Path("README"), true));
    EXPECT_EQ("r", Read("READMEc"));

    Write("Smith/order.csv", "o");
    Write("Smith/proofs/1.jpg", "j");
    // A folder is copied whole, beside itself, with "Copy of " before its name. A final separator
    // is ignored, and when "Copy of Smith" exists the next copy takes another "Copy of ".
    EXPECT_TRUE(DuplicatePath(Path("Smith"), false));
    EXPECT_EQ("o", Read("Copy of Smith/order.csv"));
    EXPECT_EQ("j", Read("Copy of Smith/proofs/1.jpg"));
    EXPECT_TRUE(DuplicatePath(Path("Smith/"), false));
    EXPECT_EQ("o", Read("Copy of Copy of Smith/order.csv"));
    EXPECT_EQ("o", Read("Smith/order.csv"));

    // The "c" goes before the last "." of the whole path, here in the folder's name.
    Write("job.v2/notes", "n");
    EXPECT_TRUE(DuplicatePath(Path("job.v2/notes"), true));
    EXPECT_EQ("n", Read("jobc.v2/notes"));

    // A missing source fails and makes nothing.
    EXPECT_FALSE(DuplicatePath(Path("missing.csv"), true));
    EXPECT_FALSE(Exists("missingc.csv"));
}

TEST_F(FileUtilsTest, CopyReplacesOrRenamesAndCopiesWholeFolders)
{
    Write("a.csv", "new");
    // ShellCopy copies onto a new name or over an existing file, and into a folder when the
    // destination is one.
    EXPECT_TRUE(ShellCopy(Path("a.csv"), Path("b.csv"), false, true));
    EXPECT_EQ("new", Read("b.csv"));
    Write("c.csv", "old");
    EXPECT_TRUE(ShellCopy(Path("a.csv"), Path("c.csv"), false, false));
    EXPECT_EQ("new", Read("c.csv"));

    Folder("into");
    Write("into/a.csv", "old");
    EXPECT_TRUE(ShellCopy(Path("a.csv"), Path("into"), false, false));
    EXPECT_EQ("new", Read("into/a.csv"));
    // With the third argument true, a clash gets a fresh name: "Copy of a.csv", then "Copy (2) of
    // a.csv"; the source is left as it was.
    EXPECT_TRUE(ShellCopy(Path("a.csv"), Path("into/"), true, false));
    EXPECT_EQ("new", Read("into/Copy of a.csv"));
    EXPECT_TRUE(ShellCopy(Path("a.csv"), Path("into/a.csv"), true, false));
    EXPECT_EQ("new", Read("into/Copy (2) of a.csv"));
    EXPECT_EQ("new", Read("a.csv"));

    Write("job/order.csv", "o");
    Write("job/sub/x", "x");
    // Folders are copied with their subfolders, and the folders missing from the destination path
    // are made.
    EXPECT_TRUE(ShellCopy(Path("job"), Path("deep/er/job2"), false, false)); // missing folders are made
    EXPECT_EQ("o", Read("deep/er/job2/order.csv"));
    EXPECT_EQ("x", Read("deep/er/job2/sub/x"));
    // A folder copied to an existing folder goes inside it under its own name.
    EXPECT_TRUE(ShellCopy(Path("job/"), Path("into"), false, false));
    EXPECT_EQ("x", Read("into/job/sub/x"));

    EXPECT_FALSE(ShellCopy(Path("missing"), Path("z"), false, false));
    EXPECT_FALSE(Exists("z"));
    // Copying a folder into itself or a file onto itself fails and changes nothing; so do an empty
    // source and a destination with a 263-character name.
    EXPECT_FALSE(ShellCopy(Path("job"), Path("job/sub"), false, false)); // into itself
    EXPECT_FALSE(Exists("job/sub/job"));
    EXPECT_FALSE(ShellCopy(Path("a.csv"), Path("a.csv"), false, false)); // onto itself
    EXPECT_EQ("new", Read("a.csv"));
    EXPECT_FALSE(ShellCopy("", Path("z"), false, false));
    const std::string tooLong = Path(std::string(263, 'x'));
    EXPECT_FALSE(ShellCopy(Path("a.csv"), tooLong, false, false));
}

TEST_F(FileUtilsTest, CopyTakesFrameworkStringsAlike)
{
    Write("a.csv", "new");
    Write("b.csv", "old");
    const CString from(Path("a.csv"));
    // The CString overloads behave as the std::string ones do.
    EXPECT_TRUE(ShellCopy(from, CString(Path("b.csv")), false, true));
    EXPECT_EQ("new", Read("b.csv"));
    EXPECT_TRUE(ShellCopy(from, CString(Path("b.csv")), true, false));
    EXPECT_EQ("new", Read("Copy of b.csv"));
    // Folders are copied whole; a final separator is ignored.
    Write("job/sub/x", "x");
    EXPECT_TRUE(ShellCopy(CString(Path("job/")), CString(Path("job2")), false, false));
    EXPECT_EQ("x", Read("job2/sub/x"));
    EXPECT_FALSE(ShellCopy(CString(Path("missing")), CString(Path("z")), false, false));
    EXPECT_FALSE(ShellCopy(CString(""), CString(Path("z")), false, false));
    EXPECT_FALSE(ShellCopy(from, CString(Path(std::string(263, 'x'))), false, false));
    EXPECT_FALSE(Exists("z"));
}

TEST_F(FileUtilsTest, MoveRenamesReplacesAndMovesIntoFolders)
{
    Write("a.csv", "a");
    // A move renames the file and leaves no source behind.
    EXPECT_TRUE(ShellMove(Path("a.csv"), Path("b.csv"), false, true));
    EXPECT_FALSE(Exists("a.csv"));
    EXPECT_EQ("a", Read("b.csv"));

    Write("c.csv", "c");
    EXPECT_TRUE(ShellMove(Path("c.csv"), Path("b.csv"), false, false));
    EXPECT_EQ("c", Read("b.csv"));
    EXPECT_FALSE(Exists("c.csv"));

    Write("d.csv", "d");
    // With the third argument true, the moved file takes "Copy of b.csv" and b.csv keeps its text.
    EXPECT_TRUE(ShellMove(Path("d.csv"), Path("b.csv"), true, false));
    EXPECT_EQ("d", Read("Copy of b.csv"));
    EXPECT_EQ("c", Read("b.csv"));

    Write("job/order.csv", "o");
    Folder("archive");
    // A folder moved to an existing folder goes inside it.
    EXPECT_TRUE(ShellMove(Path("job"), Path("archive"), false, false));
    EXPECT_EQ("o", Read("archive/job/order.csv"));
    EXPECT_FALSE(Exists("job"));

    // A folder of the same name is merged into.
    Write("job/new.csv", "n");
    Write("job/order.csv", "o2");
    // When the destination already holds a folder of the same name, the two are merged: files of
    // the same name are replaced and the rest are kept.
    EXPECT_TRUE(ShellMove(Path("job"), Path("archive"), false, false));
    EXPECT_EQ("o2", Read("archive/job/order.csv"));
    EXPECT_EQ("n", Read("archive/job/new.csv"));
    EXPECT_FALSE(Exists("job"));

    EXPECT_FALSE(ShellMove(Path("missing"), Path("z"), false, false));
    // Moving a folder into its own subfolder fails and leaves the folder whole.
    EXPECT_FALSE(ShellMove(Path("archive"), Path("archive/job"), false, false));
    EXPECT_TRUE(Exists("archive/job/order.csv"));
}

TEST_F(FileUtilsTest, WaitCursorFormsShowFailuresWhenAsked)
{
    HeadlessUi ui;
    Write("a.csv", "a");
    // The wait cursor forms also make the missing folders on the destination path.
    EXPECT_TRUE(ShellCopyWithWaitCursor(Path("a.csv"), Path("new/b.csv"), true));
    EXPECT_EQ("a", Read("new/b.csv"));
    EXPECT_TRUE(ShellMoveWithWaitCursor(Path("new/b.csv"), Path("c.csv"), true));
    EXPECT_EQ("a", Read("c.csv"));
    EXPECT_TRUE(ui.Messages().empty());

    // With the last argument false, a failure shows no message.
    EXPECT_FALSE(ShellCopyWithWaitCursor(Path("missing"), Path("x"), false));
    EXPECT_FALSE(ShellMoveWithWaitCursor(Path("missing"), Path("x"), false));
    EXPECT_FALSE(ShellDelete(Path("missing"), false, false));
    EXPECT_TRUE(ui.Messages().empty());

    // A shown failure reads "Cannot copy", "Cannot move" or "Cannot delete", then the path, then
    // the system's error on a new line.
    ui.ExpectMessage("Cannot copy " + Path("missing") + "\nNo such file or directory");
    EXPECT_FALSE(ShellCopyWithWaitCursor(Path("missing"), Path("x"), true));
    ui.ExpectMessage("Cannot move " + Path("missing") + "\nNo such file or directory");
    EXPECT_FALSE(ShellMoveWithWaitCursor(Path("missing"), Path("x"), true));
    ui.ExpectMessage("Cannot delete " + Path("missing") + "\nNo such file or directory");
    EXPECT_FALSE(ShellDelete(Path("missing"), true, false));
    EXPECT_EQ(3u, ui.Messages().size());
}

TEST_F(FileUtilsTest, DeleteRemovesItemsOrOnlyAFoldersContents)
{
    Write("a.csv", "a");
    EXPECT_TRUE(ShellDelete(Path("a.csv"), false, false));
    EXPECT_FALSE(Exists("a.csv"));

    Write("job/order.csv", "o");
    Write("job/sub/x", "x");
    // A folder is deleted whole; a final separator makes no difference.
    EXPECT_TRUE(ShellDelete(Path("job/"), false, false));
    EXPECT_FALSE(Exists("job"));

    Write("tmp/order.csv", "o");
    Write("tmp/.hidden", "h");
    Write("tmp/sub/x", "x");
    // With the third argument true, only the contents go, hidden files and subfolders included,
    // and the folder stays, even when it is already empty.
    EXPECT_TRUE(ShellDelete(Path("tmp"), false, true));
    EXPECT_TRUE(fs::is_directory(Path("tmp")));
    EXPECT_TRUE(fs::is_empty(Path("tmp")));
    EXPECT_TRUE(ShellDelete(Path("tmp/"), false, true)); // an empty folder's contents
    EXPECT_TRUE(fs::is_directory(Path("tmp")));

    EXPECT_FALSE(ShellDelete(Path("missing"), false, true));
    // An empty path is refused both ways, so it never stands for the current folder; so is a path
    // with a 258-character name.
    EXPECT_FALSE(ShellDelete("", false, true)); // not the current folder's contents
    EXPECT_FALSE(ShellDelete("", false, false));
    const std::string tooLong = Path(std::string(258, 'x'));
    EXPECT_FALSE(ShellDelete(tooLong, false, false));

    Write("ro/inner/x", "x");
    SetReadOnly(Path("ro/inner"));
    // A silent delete still removes a read-only folder; deleting it again fails because it is
    // gone.
    EXPECT_TRUE(ShellDeleteSilently(Path("ro/inner"), true));
    EXPECT_FALSE(Exists("ro/inner"));
    EXPECT_FALSE(ShellDeleteSilently(Path("ro/inner"), false));
}

TEST_F(FileUtilsTest, DeletedItemsGoToTheTrashWithARecordOfWhereFrom)
{
    Write("a.csv", "first");
    Write("sub/a.csv", "second");
    Write("job/order.csv", "o");
    Write("my file\xc2\xa3.csv", "pound");
    EXPECT_TRUE(ShellDelete(Path("a.csv"), false, false));
    EXPECT_TRUE(ShellDelete(Path("sub/a.csv"), false, false));
    EXPECT_TRUE(ShellDeleteSilently(Path("job/"), false));
    EXPECT_TRUE(ShellDelete(Path("my file\xc2\xa3.csv"), false, false));

    EXPECT_EQ("first", Read("data/Trash/files/a.csv"));
    // A second item named like one already in the trash gets ".2" added to its name.
    EXPECT_EQ("second", Read("data/Trash/files/a.csv.2"));
    EXPECT_EQ("o", Read("data/Trash/files/job/order.csv"));
    EXPECT_EQ("pound", Read("data/Trash/files/my file\xc2\xa3.csv"));
    auto record = [this](const std::string& name) {
        std::istringstream info(Read("data/Trash/info/" + name + ".trashinfo"));
        std::string header, path, date;
        std::getline(info, header);
        std::getline(info, path);
        std::getline(info, date);
        EXPECT_EQ("[Trash Info]", header) << name;
        // The date line is "DeletionDate=" (13 characters) followed by a date and time to the
        // second (19 more), 32 in all.
        EXPECT_TRUE(date.rfind("DeletionDate=", 0) == 0 && date.size() == 32) << date;
        return path;
    };
    EXPECT_EQ("Path=" + root_ + "a.csv", record("a.csv"));
    EXPECT_EQ("Path=" + root_ + "sub/a.csv", record("a.csv.2"));
    // A folder's record names it without a final separator.
    EXPECT_EQ("Path=" + root_ + "job", record("job"));
    // In the recorded path the space becomes %20 and each byte above 127 becomes a % with two hex
    // digits, while the trashed file keeps its name as it was.
    EXPECT_EQ("Path=" + root_ + "my%20file%C2%A3.csv", record("my file\xc2\xa3.csv"));

    // Files that a copy or a move replaces go there too.
    Write("new.csv", "new");
    Write("old.csv", "old");
    Write("from/inner/b.csv", "new b");
    Write("to/from/inner/b.csv", "old b");
    Write("to/from/keep.csv", "kept");
    EXPECT_TRUE(ShellCopy(Path("new.csv"), Path("old.csv"), false, false));
    EXPECT_EQ("new", Read("old.csv"));
    // A file that a copy replaces goes to the trash first.
    EXPECT_EQ("old", Read("data/Trash/files/old.csv"));
    EXPECT_TRUE(ShellMove(Path("from"), Path("to"), false, false));
    EXPECT_EQ("new b", Read("to/from/inner/b.csv"));
    EXPECT_EQ("kept", Read("to/from/keep.csv"));
    // A move into an existing folder merges. Replaced files go to the trash under their file name
    // alone, and untouched ones such as keep.csv stay.
    EXPECT_EQ("old b", Read("data/Trash/files/b.csv"));
    Write("newer.csv", "newer");
    EXPECT_TRUE(ShellMove(Path("newer.csv"), Path("old.csv"), false, false));
    EXPECT_EQ("newer", Read("old.csv"));
    // The second old.csv in the trash becomes old.csv.2.
    EXPECT_EQ("new", Read("data/Trash/files/old.csv.2"));
    EXPECT_FALSE(Exists("newer.csv"));
    // A folder does not replace a file, nor a file a folder.
    Write("f2/item", "file");
    Write("t2/f2/item/deep", "d");
    // A file will not replace a folder of its name, nor a folder a file; the call fails and the
    // existing item stays.
    EXPECT_FALSE(ShellCopy(Path("f2"), Path("t2"), false, false));
    EXPECT_EQ("d", Read("t2/f2/item/deep"));
    Write("x/y", "file");
    Write("z/y/inner", "i");
    EXPECT_FALSE(ShellCopy(Path("z/y"), Path("x/y"), false, false));
    EXPECT_EQ("file", Read("x/y"));

    // Nothing may put the trash inside itself.
    EXPECT_FALSE(ShellDelete(Path("data"), false, false));
    EXPECT_FALSE(ShellDelete(root_, false, false));
    EXPECT_TRUE(Exists("data/Trash/files/a.csv"));
}

TEST_F(FileUtilsTest, ReadOnlyStateIsTheOwnersWriteRight)
{
    Write("a.csv", "a");
    // Starts from a known 0664, so the results below do not depend on the permissions a new file
    // gets.
    ASSERT_EQ(0, chmod(Path("a.csv").c_str(), 0664));
    EXPECT_FALSE(IsReadOnly(Path("a.csv")));
    // SetReadOnly takes away every write right, 0664 to 0444; ClearReadOnly gives back only the
    // owner's, 0444 to 0644. Each can be repeated with no further change.
    SetReadOnly(Path("a.csv"));
    EXPECT_TRUE(IsReadOnly(Path("a.csv")));
    EXPECT_EQ(fs::perms(0444), fs::status(Path("a.csv")).permissions());
    SetReadOnly(Path("a.csv"));
    EXPECT_EQ(fs::perms(0444), fs::status(Path("a.csv")).permissions());
    ClearReadOnly(Path("a.csv"));
    EXPECT_FALSE(IsReadOnly(Path("a.csv")));
    EXPECT_EQ(fs::perms(0644), fs::status(Path("a.csv")).permissions());
    ClearReadOnly(Path("a.csv"));
    EXPECT_EQ(fs::perms(0644), fs::status(Path("a.csv")).permissions());

    // A missing path is never read-only, and neither call creates it.
    ClearReadOnly(Path("missing"));
    SetReadOnly(Path("missing"));
    EXPECT_FALSE(IsReadOnly(Path("missing")));
    EXPECT_FALSE(Exists("missing"));
}

TEST_F(FileUtilsTest, FileDatesInLocalTime)
{
    // Sets the zone to UTC so the date does not rest on the machine's zone.
    TimeZone utc("UTC0");
    Write("a.csv", "a");
    SetLastWrite("a.csv", May14th2005At123045);
    PackedDateTime written = GetFileLastWritten(Path("a.csv"));
    EXPECT_EQ("14/05/2005 12:30:45", written.Format(DateNumeric | TimeAll, DayMonthYear));
    {
        // Twelve hours east, 12:30:45 on the 14th becomes 00:30:45 on the 15th.
        TimeZone east("XYZ-12");
        written = GetFileLastWritten(Path("a.csv"));
        EXPECT_EQ("15/05/2005 00:30:45", written.Format(DateNumeric | TimeAll, DayMonthYear));
    }
    // The date of a moment past 2100 comes back null, but its time of day is kept: five seconds
    // after midnight gives 00:00:05.
    SetLastWrite("a.csv", January1st2101 + 5); // past the dates that can be stored
    written = GetFileLastWritten(Path("a.csv"));
    EXPECT_TRUE(written.Date().IsNull());
    EXPECT_EQ("00:00:05", written.Time().Format(TimeAll));

    // A missing file, or an empty path, gives a null date and a packed time of 0.
    const PackedDateTime missing = GetFileLastWritten(Path("missing"));
    EXPECT_TRUE(missing.Date().IsNull());
    EXPECT_EQ(0u, missing.Time().PackedValue());
    EXPECT_TRUE(GetFileCreated(Path("missing")).Date().IsNull());
    EXPECT_TRUE(GetFileLastWritten("").Date().IsNull());

    // The birth time is the system's own (null where it keeps none).
    const PackedDateTime created = GetFileCreated(Path("a.csv"));
    // The file was just written, so a birth time, where one is kept, falls in 2024 or later.
    if (!created.Date().IsNull()) {
        EXPECT_GE(created.Date().Year(), 2024);
        EXPECT_TRUE(created.Date().IsValid());
    }
}

} // namespace
