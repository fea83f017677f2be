/*
 * Exercises the settings stores: IniSettingsStore over a file on disk, MemorySettingsStore held in
 * memory, plus ParseStoredInt and SettingsFilePath. Each IniStoreTest gets a fresh TempFolder and
 * a settings path one folder below it, and that folder exists only once a test or the store's
 * first write makes it. The tests check that a missing, corrupt, oversized or unusable file reads
 * as no settings and refuses writes, that a write replaces the file with a new one while keeping
 * every line it did not change, and that section and entry names match without regard to letter
 * case. Fault cases pair a spoil step with a mend step, so one store can be shown to fail and then
 * work again.
 */
#include "platform/system/SettingsStore.h"

#include "TempFolder.h"
#include "TestFiles.h"
#include "platform/system/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name)
{
    // Fixtures live in the test data folder, under platform/data/settings.
    return std::string(QM_TEST_DATA) + "/platform/data/settings/" + name;
}

using file_test::ReadFile;
using file_test::WriteFile;

// A failed read yields the fallback, so choosing a fallback that no fixture holds, such as -1 or
// 5, shows whether the entry was found.
int IntOr(const SettingsStore& store, const char* entry, int fallback, const char* section = "Settings")
{
    int value = fallback;
    return store.ReadInt(section, entry, value) ? value : fallback;
}

class IniStoreTest : public testing::Test
{
protected:
    TempFolder folder;
    // Members are built in declaration order, so folder must stay above path, which is made from
    // it.
    std::string path = folder / "MarlowKettering/Quillmark.ini";
};

TEST_F(IniStoreTest, AMissingFileReadsAsEmptyAndTheFirstWriteMakesItPrivately)
{
    IniSettingsStore store(path);
    std::string text;
    EXPECT_FALSE(store.ReadString("Settings", "PackTemplate", text));
    EXPECT_EQ(7, IntOr(store, "MountType", 7));
    ASSERT_TRUE(store.WriteInt("Settings", "Version", 245299));
    ASSERT_TRUE(store.WriteString("Settings", "PackTemplate", "/home/u/packs.csv"));
    // Entries follow the order of their first write, under a single header, each line ended by
    // "\n".
    EXPECT_EQ("[Settings]\nVersion=245299\nPackTemplate=/home/u/packs.csv\n", ReadFile(path));
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    // The file is made with mode 0600 and its missing parent folder with 0700.
    EXPECT_EQ(0600u, st.st_mode & 0777);
    ASSERT_EQ(0, ::stat((folder / "MarlowKettering").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    // Only the settings file is left in the folder: no temporary files.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder / "MarlowKettering")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(1, files);
}

TEST_F(IniStoreTest, ASecondStoreOverTheSameFileSeesWhatTheFirstWrote)
{
    IniSettingsStore first(path);
    first.WriteInt("Settings", "MKDiscount", 114);
    first.WriteInt("WndPos", "MainWpFlags", -3);
    IniSettingsStore restarted(path);
    EXPECT_EQ(114, IntOr(restarted, "MKDiscount", 0));
    EXPECT_EQ(-3, IntOr(restarted, "MainWpFlags", 0, "WndPos"));
    restarted.WriteInt("Settings", "MKDiscount", 1250);
    EXPECT_EQ(1250, IntOr(first, "MKDiscount", 0)); // every read reads the file afresh
    // Names match without regard to case, as registry names do.
    EXPECT_EQ(1250, IntOr(first, "mkdiscount", 0, "SETTINGS"));
}

TEST_F(IniStoreTest, EveryByteOfATextSurvives)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The pound sign is split into its own literal because "\xA312" would be read as a single hex
    // escape; the list also covers an empty text, a tab, bare spaces and a CRLF inside a value.
    const std::string texts[] = {all,
                                 " leading and trailing ",
                                 "\t",
                                 "back\\slash\\x41",
                                 "a=b[c];#d",
                                 "\xA3"
                                 "12.50",
                                 "",
                                 "line\r\nbreak"};
    IniSettingsStore store(path);
    int n = 0;
    for (const std::string& t : texts)
        ASSERT_TRUE(store.WriteString("Settings", "Text" + std::to_string(n++), t));
    // Entry and section names may hold any byte too.
    ASSERT_TRUE(store.WriteString("Odd]Section=", "Odd=Name[;#", "x"));
    IniSettingsStore again(path);
    n = 0;
    for (const std::string& t : texts) {
        std::string back;
        ASSERT_TRUE(again.ReadString("Settings", "Text" + std::to_string(n++), back));
        EXPECT_EQ(t, back);
    }
    std::string odd;
    EXPECT_TRUE(again.ReadString("Odd]Section=", "Odd=Name[;#", odd));
    EXPECT_EQ("x", odd);
    // The file is readable text: a pound sign is written as UTF-8.
    EXPECT_NE(std::string::npos, ReadFile(path).find("Text5=\xC2\xA3"
                                                     "12.50\n"));
}

TEST_F(IniStoreTest, BadLinesAreSkippedAndGoodOnesKept)
{
    fs::create_directories(folder / "MarlowKettering");
    fs::copy_file(Fixture("mixed.ini"), path);
    IniSettingsStore store(path);
    EXPECT_EQ(245299, IntOr(store, "Version", 0));
    EXPECT_EQ(20, IntOr(store, "MountType", 0));
    EXPECT_EQ(1, IntOr(store, "ServiceType", 2));    // the first of two
    EXPECT_EQ(1250, IntOr(store, "MKDiscount", 0));  // "[settings]" is the same section
    EXPECT_EQ(20, IntOr(store, "VATInclusive", 20)); // not an integer
    EXPECT_EQ(-1, IntOr(store, "Orphan", -1));       // before any section
    EXPECT_EQ(-1, IntOr(store, "Lost", -1, "Broken"));
    EXPECT_EQ(-1, IntOr(store, "Lost", -1)); // under a broken header
    std::string text;
    ASSERT_TRUE(store.ReadString("Settings", "PackTemplate", text));
    EXPECT_EQ("/home/user/Price \xA3 list\\.csv", text);

    // A write changes the one line of its entry and keeps every other line
    // as it was, the ones it cannot read too; a new entry goes at the end of
    // its section, ended as the lines around it are.
    const std::string before = ReadFile(Fixture("mixed.ini"));
    ASSERT_TRUE(store.WriteInt("Settings", "ServiceType", 0));
    std::string expected = before;
    // 15 is the length of "ServiceType=1\r\n": 13 characters plus the two of the line ending.
    expected.replace(expected.find("ServiceType=1\r\n"), 15, "ServiceType=0\r\n");
    EXPECT_EQ(expected, ReadFile(path));
    ASSERT_TRUE(store.WriteInt("settings", "Added", 7));
    // Appending to the end holds because the fixture's last lines belong to this section; the new
    // line copies the fixture's "\r\n" ending.
    expected += "Added=7\r\n";
    EXPECT_EQ(expected, ReadFile(path));
    ASSERT_TRUE(store.WriteInt("New", "Entry", 1));
    // A new section goes after a blank line, with the same "\r\n" endings as the rest of the file.
    expected += "\r\n[New]\r\nEntry=1\r\n";
    EXPECT_EQ(expected, ReadFile(path));
    IniSettingsStore again(path);
    EXPECT_EQ(0, IntOr(again, "ServiceType", 2));
    EXPECT_EQ(7, IntOr(again, "Added", 0));
    EXPECT_EQ(1, IntOr(again, "Entry", 0, "New"));
    EXPECT_EQ(-1, IntOr(again, "Lost", -1, "Broken"));
}

TEST_F(IniStoreTest, CorruptFilesReadAsEmpty)
{
    fs::create_directories(folder / "MarlowKettering");
    for (const char* name : {"garbage.ini", "nul.ini", "empty.ini"}) {
        SCOPED_TRACE(name);
        fs::copy_file(Fixture(name), path, fs::copy_options::overwrite_existing);
        IniSettingsStore store(path);
        EXPECT_EQ(-1, IntOr(store, "Version", -1));
        EXPECT_TRUE(store.WriteInt("Settings", "MountType", 1));
        EXPECT_EQ(1, IntOr(store, "MountType", -1));
    }
    // The NUL-damaged line is lost, the next one kept.
    fs::copy_file(Fixture("nul.ini"), path, fs::copy_options::overwrite_existing);
    // The loop above left its own writes in the file, so the fixture is copied again before its
    // surviving entry is read.
    EXPECT_EQ(0, IntOr(IniSettingsStore(path), "ServiceType", 2));
}

TEST_F(IniStoreTest, AnOversizedFileReadsAsEmptyAndIsNeverReplaced)
{
    fs::create_directories(folder / "MarlowKettering");
    std::string big = "[Settings]\nVersion=1\n";
    // The comment line alone is MaxFileSize bytes long, so the file is over the limit whatever the
    // rest holds.
    big += "; " + std::string(IniSettingsStore::MaxFileSize, 'x') + "\n";
    WriteFile(path, big);
    IniSettingsStore store(path);
    // Version=1 is present, yet the whole file is rejected, so the fallback 0 comes back.
    EXPECT_EQ(0, IntOr(store, "Version", 0));
    // Because the file read as empty, a rewrite would drop every entry, so the write must fail and
    // leave the file byte for byte as it was.
    EXPECT_FALSE(store.WriteInt("Settings", "Version", 2));
    EXPECT_EQ(big, ReadFile(path));

    // Nor is a file made larger than it may be.
    WriteFile(path, "[Settings]\nVersion=1\n");
    // The value alone is MaxFileSize bytes, so the new file would exceed the limit; the old one is
    // kept.
    EXPECT_FALSE(store.WriteString("Settings", "Huge", std::string(IniSettingsStore::MaxFileSize, 'x')));
    EXPECT_EQ("[Settings]\nVersion=1\n", ReadFile(path));
}

TEST_F(IniStoreTest, AFileThatCannotBeUsedGivesDefaultsAndFailedWrites)
{
    // A folder at the settings path can be neither read nor replaced.
    fs::create_directories(path); // a folder where the file should be
    IniSettingsStore store(path);
    EXPECT_EQ(5, IntOr(store, "Version", 5));
    EXPECT_FALSE(store.WriteInt("Settings", "Version", 1));
    EXPECT_FALSE(IniSettingsStore("").WriteInt("Settings", "Version", 1));
    // A folder that cannot be made.
    WriteFile(folder / "plain", "x");
    // plain is an ordinary file, so plain/sub cannot be created under it.
    EXPECT_FALSE(IniSettingsStore(folder / "plain/sub/Quillmark.ini").WriteInt("Settings", "Version", 1));
}

TEST_F(IniStoreTest, AFileThatExistsButCannotBeReadIsNeverReplaced)
{
    constexpr unsigned nobody = 65534; // user nobody, group nogroup
    fs::create_directories(folder / "MarlowKettering");
    const std::string settings = "[Settings]\nVersion=245299\nMKDiscount=1250\n";
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"an I/O error", [] { SetFileFaultProbe([](FileStep step) { return step == FileStep::Read ? EIO : 0; }); },
         [] { SetFileFaultProbe({}); }},
        {"no permission",
         [this] {
             ::chmod(path.c_str(), 0);
             // The superuser reads any file: the store then runs as a user
             // who may not, in a folder where he could replace the file.
             if (::geteuid() == 0) {
                 ::chmod(folder.Path().c_str(), 0755);
                 ::chmod((folder / "MarlowKettering").c_str(), 0777);
                 // The group is dropped first, because once the user is nobody the process may no
                 // longer change its group.
                 ASSERT_EQ(0, ::setegid(nobody)) << "cannot take the group nogroup";
                 ASSERT_EQ(0, ::seteuid(nobody)) << "cannot become the user nobody";
                 // Confirms that the drop worked and the file is now unreadable for the effective
                 // user.
                 ASSERT_NE(0, ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS));
             }
         },
         [this] {
             // The real user is still 0, so the effective user can be set back, and only then may
             // the group be restored.
             if (::getuid() == 0) {
                 ASSERT_EQ(0, ::seteuid(0));
                 ASSERT_EQ(0, ::setegid(0));
             }
             ::chmod(path.c_str(), 0600);
         }},
        {"a FIFO in its place",
         [this] {
             // The real file is moved aside so that mend can put it back unchanged.
             fs::rename(path, path + ".aside");
             ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
         },
         [this] {
             fs::remove(path);
             fs::rename(path + ".aside", path);
         }},
        {"a link to a device",
         [this] {
             fs::rename(path, path + ".aside");
             // The superuser could replace the system's own device, should a
             // write wrongly go through: he gets a device node of the test's.
             const std::string zero = folder / "zero";
             // As root, the link points at a device node made in the test folder; otherwise it
             // points at /dev/zero.
             const bool own = ::geteuid() == 0 && ::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
             fs::create_symlink(own ? zero : std::string("/dev/zero"), path);
         },
         [this] {
             fs::remove(path);
             fs::rename(path + ".aside", path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, settings);
        c.spoil();
        // symlink_status does not follow a link, so a link stays a link when compared after the
        // writes.
        const auto spoilt = fs::symlink_status(path).type();
        IniSettingsStore store(path);
        EXPECT_EQ(5, IntOr(store, "Version", 5)); // read as defaults, without waiting
        EXPECT_FALSE(store.WriteInt("Settings", "Version", 1));
        EXPECT_FALSE(store.WriteString("Settings", "PackTemplate", "x"));
        EXPECT_EQ(spoilt, fs::symlink_status(path).type()); // what is there stays
        c.mend();
        // The text is unchanged after mend, so none of the failed writes reached the file.
        EXPECT_EQ(settings, ReadFile(path));
        // Once it reads again, a write keeps every setting.
        ASSERT_TRUE(store.WriteInt("Settings", "Version", 1));
        EXPECT_EQ("[Settings]\nVersion=1\nMKDiscount=1250\n", ReadFile(path));
    }
}

TEST_F(IniStoreTest, ASettingsFileThatIsALinkIsWrittenThroughIt)
{
    fs::create_directories(folder / "MarlowKettering");
    fs::create_directories(folder / "dotfiles");
    WriteFile(folder / "dotfiles/Quillmark.ini", "; kept with my other settings\n[Settings]\nVersion=1\n");
    // The relative target is resolved from the link's own folder, MarlowKettering.
    fs::create_symlink("../dotfiles/Quillmark.ini", path);
    IniSettingsStore store(path);
    ASSERT_TRUE(store.WriteInt("Settings", "MountType", 2));
    // The write went into the target file, comment line included, and the link itself was not
    // replaced.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ("; kept with my other settings\n[Settings]\nVersion=1\nMountType=2\n",
              ReadFile(folder / "dotfiles/Quillmark.ini"));
    EXPECT_EQ(2, IntOr(IniSettingsStore(path), "MountType", 0));
}

TEST_F(IniStoreTest, AWriteOfTheStoredValueLeavesTheFileUntouched)
{
    const std::string stored = "[Settings]\nVersion=245299\nPackTemplate=/home/u/packs.csv\n";
    struct Case
    {
        const char* section;
        const char* entry;
        bool isInt;
        int number;
        const char* text;
        bool replaced;
        const char* after; // the file after the write, when it was replaced
    };
    // The first three cases store exactly what is there, one of them with names in other letter
    // case; writing an empty text over a filled entry counts as a change.
    const Case cases[] = {
        {"Settings", "Version", true, 245299, "", false, ""},
        {"Settings", "PackTemplate", false, 0, "/home/u/packs.csv", false, ""},
        {"SETTINGS", "version", true, 245299, "", false, ""},
        {"Settings", "Version", true, 245300, "", true, "[Settings]\nVersion=245300\nPackTemplate=/home/u/packs.csv\n"},
        {"Settings", "PackTemplate", false, 0, "/home/u/other.csv", true,
         "[Settings]\nVersion=245299\nPackTemplate=/home/u/other.csv\n"},
        {"Settings", "PackTemplate", false, 0, "", true, "[Settings]\nVersion=245299\nPackTemplate=\n"},
        {"Settings", "MountType", true, 1, "", true,
         "[Settings]\nVersion=245299\nPackTemplate=/home/u/packs.csv\nMountType=1\n"},
    };
    fs::create_directories(folder / "MarlowKettering");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.isInt ? "=" + std::to_string(c.number) : "=" + std::string(c.text)));
        WriteFile(path, stored);
        struct stat before;
        ASSERT_EQ(0, ::stat(path.c_str(), &before));
        IniSettingsStore store(path);
        ASSERT_TRUE(c.isInt ? store.WriteInt(c.section, c.entry, c.number)
                            : store.WriteString(c.section, c.entry, c.text));
        struct stat after;
        ASSERT_EQ(0, ::stat(path.c_str(), &after));
        // The file is replaced by a new one, never rewritten in place.
        EXPECT_EQ(c.replaced, before.st_ino != after.st_ino);
        EXPECT_EQ(c.replaced ? c.after : stored, ReadFile(path));
    }
}

TEST_F(IniStoreTest, AWriteWithoutASectionOrEntryNameFails)
{
    IniSettingsStore store(path);
    MemorySettingsStore memory;
    for (SettingsStore* s : {static_cast<SettingsStore*>(&store), static_cast<SettingsStore*>(&memory)}) {
        EXPECT_FALSE(s->WriteInt("", "Version", 1));
        EXPECT_FALSE(s->WriteInt("Settings", "", 1));
        EXPECT_FALSE(s->WriteString("", "", "x"));
        EXPECT_FALSE(s->WriteString("Settings", "", "x"));
        std::string text;
        EXPECT_FALSE(s->ReadString("Settings", "", text));
    }
    // Failed writes must not leave behind even an empty file.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(memory.Document().Sections().empty());
}

TEST(StoredIntTest, DecimalThirtyTwoBitValues)
{
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    };
    // Unsigned values up to 4294967295 are accepted and wrap into 32 bits: 4294967295 gives -1 and
    // 2147483648 gives INT32_MIN. A leading plus, trailing space, hex and anything outside the two
    // ranges are refused.
    for (const Case& c : {Case{"0", true, 0}, Case{"-2147483648", true, INT32_MIN}, Case{"4294967295", true, -1},
                          Case{"2147483648", true, INT32_MIN}, Case{"4294967296", false, 0},
                          Case{"-2147483649", false, 0}, Case{"", false, 0}, Case{"-", false, 0}, Case{"+1", false, 0},
                          Case{"1 ", false, 0}, Case{"0x10", false, 0}}) {
        int value = 0;
        EXPECT_EQ(c.ok, ParseStoredInt(c.text, value)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST(MemoryStoreTest, KeepsValuesLikeTheFileStore)
{
    MemorySettingsStore store;
    int value = 0;
    EXPECT_FALSE(store.ReadInt("Settings", "Version", value));
    store.WriteInt("Settings", "Version", 245299);
    store.WriteString("Settings", "VATInclusive", "on");
    EXPECT_TRUE(store.ReadInt("settings", "VERSION", value));
    EXPECT_EQ(245299, value);
    // "on" is stored as text, so reading it as an integer fails.
    EXPECT_FALSE(store.ReadInt("Settings", "VATInclusive", value));
}

// Sets or clears an environment variable for the life of the object and restores its earlier state
// on destruction; had_ tells an unset variable apart from an empty one.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv, since a later setenv or unsetenv may invalidate
        // the pointer that getenv returned.
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    bool had_;
    std::string old_;
};

TEST(SettingsPathTest, FollowsTheXdgConfigFolder)
{
    {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ("/tmp/cfg/MarlowKettering/Quillmark.ini", SettingsFilePath("MarlowKettering", "Quillmark"));
        // An empty first name leaves out the folder level.
        EXPECT_EQ("/tmp/cfg/Quillmark.ini", SettingsFilePath("", "Quillmark"));
    }
    {
        // A relative XDG_CONFIG_HOME is ignored and the path falls back to .config under HOME.
        EnvironmentVariable xdg("XDG_CONFIG_HOME", "relative/ignored");
        EnvironmentVariable home("HOME", "/home/user");
        EXPECT_EQ("/home/user/.config/MarlowKettering/Quillmark.ini", SettingsFilePath("MarlowKettering", "Quillmark"));
    }
    {
        EnvironmentVariable xdg("XDG_CONFIG_HOME", nullptr);
        EnvironmentVariable home("HOME", nullptr);
        // With neither variable set there is no path at all, and a store given an empty path
        // refuses every write.
        EXPECT_EQ("", SettingsFilePath("MarlowKettering", "Quillmark"));
    }
}

} // namespace
