// Replacing a file so that nothing is lost, and reading only regular files.
#include "platform/system/SafeFile.h"

#include "TempFolder.h"
#include "platform/system/LastError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string, since nothing is copied from a stream that
// failed to open.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The file is truncated first, and the temporary stream is flushed and closed at the end of
    // the statement, so the text is on disk before the next line runs.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Hidden names such as a temporary file's are included; sorting makes the lists comparable,
    // since directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    // stat follows links, so for a link this is the mode of the file it leads to.
    EXPECT_EQ(0, ::stat(path.c_str(), &st)) << path;
    // 07777 keeps the permission bits with setuid, setgid and sticky, and drops the file type.
    return st.st_mode & 07777;
}

// Whether the folder's file system makes unnamed files (some do not; there
// the routine uses a short name, and what needs the unnamed file is skipped).
bool UnnamedFilesWork(const std::string& folder)
{
    // O_TMPFILE asks for a file with no name in the folder; closing it discards that file, so the
    // check leaves nothing behind.
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Installs a fault probe for the test's length.
class ProbeScope
{
public:
    // SetFileFaultProbe hands back the probe it replaces, which the destructor puts back, so
    // scopes nest and no probe outlives its test.
    explicit ProbeScope(FileFaultProbe probe) : previous_(SetFileFaultProbe(std::move(probe))) {}
    ~ProbeScope() { SetFileFaultProbe(std::move(previous_)); }

private:
    FileFaultProbe previous_;
};

// The two ways a new file is made: unnamed, and under a short temporary
// name where the file system has no unnamed files.
enum class Way
{
    Unnamed,
    Named
};

// Google Test calls PrintTo to show a Way parameter in failure messages.
void PrintTo(Way way, std::ostream* out)
{
    *out << (way == Way::Unnamed ? "unnamed" : "named");
}

// A probe answers each step with an errno to inject, or 0 to let the step run. For Named, creating
// an unnamed file reports EOPNOTSUPP before more is consulted, as a file system without unnamed
// files would; any other step is passed to more, or runs when there is none.
FileFaultProbe Forcing(Way way, FileFaultProbe more = {})
{
    return [way, more](FileStep step) {
        if (way == Way::Named && step == FileStep::CreateUnnamed)
            return EOPNOTSUPP;
        return more ? more(step) : 0;
    };
}

class SafeFileTest : public testing::TestWithParam<Way>
{
protected:
    // Members start in declaration order, so folder exists before path is formed from it; each
    // test gets its own empty folder.
    TempFolder folder;
    std::string path = folder / "packs.csv";
};

TEST_P(SafeFileTest, ReplacesTheContentKeepingOrFixingThePermissions)
{
    ProbeScope probe(Forcing(GetParam()));
    // Old content longer than the new shows that no tail of it survives the replacement.
    WriteFile(path, "old content that is longer than the new");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(ReplaceFileContent(path, "new\r\n", FilePermissions::Kept()));
    EXPECT_EQ("new\r\n", ReadFile(path));
    EXPECT_EQ(0640u, ModeOf(path));
    ASSERT_TRUE(ReplaceFileContent(path, "private", FilePermissions::Fixed(0600)));
    EXPECT_EQ("private", ReadFile(path));
    EXPECT_EQ(0600u, ModeOf(path));
    // Kept after a Fixed(0600) keeps 0600, and empty content still replaces the file.
    ASSERT_TRUE(ReplaceFileContent(path, "", FilePermissions::Kept()));
    EXPECT_EQ("", ReadFile(path));
    EXPECT_EQ(0600u, ModeOf(path));

    // A new file gets the usual permissions: 0666 less the umask.
    const mode_t mask = ::umask(027);
    const std::string fresh = folder / "fresh.csv";
    // The umask is restored before the ASSERT so a failure cannot leave it changed; 0666 less 027
    // gives 0640.
    const bool made = ReplaceFileContent(fresh, "x", FilePermissions::Kept());
    ::umask(mask);
    ASSERT_TRUE(made);
    EXPECT_EQ(0640u, ModeOf(fresh));
    // Exactly two names remain: no temporary file is left beside the targets.
    EXPECT_EQ((std::vector<std::string>{"fresh.csv", "packs.csv"}), NamesIn(folder.Path()));
}

TEST_P(SafeFileTest, EveryLegalNameLengthSaves)
{
    ProbeScope probe(Forcing(GetParam()));
    // Names run from 249 to 255 characters, 255 being the usual limit for one name; length 255 is
    // 251 n's and .csv, so any helper name built from the target has to stay within the limit.
    for (std::size_t length = 249; length <= 255; ++length) {
        const std::string name = std::string(length - 4, 'n') + ".csv";
        const std::string target = folder / name;
        WriteFile(target, "old");
        ASSERT_TRUE(ReplaceFileContent(target, "new " + std::to_string(length), FilePermissions::Kept()))
            << length << ": " << GetLastError();
        EXPECT_EQ("new " + std::to_string(length), ReadFile(target));
        // Replacing the first five characters with fresh keeps the length but names a file not
        // there yet, so creation is tried at every length too.
        ASSERT_TRUE(ReplaceFileContent(folder / ("fresh" + name.substr(5)), "made", FilePermissions::Kept())) << length;
    }
    // Seven lengths with two files each make 14.
    EXPECT_EQ(14u, NamesIn(folder.Path()).size());
}

TEST_P(SafeFileTest, TheNewContentHasNoNameOrAShortOneUntilComplete)
{
    // Where the file system has no unnamed files the Unnamed run would take the named path, and
    // its expectation could not hold.
    if (GetParam() == Way::Unnamed && !UnnamedFilesWork(folder.Path()))
        GTEST_SKIP() << "no unnamed files here";
    WriteFile(path, "old");
    std::vector<std::string> whileWriting;
    ProbeScope probe(Forcing(GetParam(), [&](FileStep step) {
        // At Sync the new content is written but has not yet taken the target's place, so this
        // listing shows what is visible midway.
        if (step == FileStep::Sync)
            whileWriting = NamesIn(folder.Path());
        return 0;
    }));
    ASSERT_TRUE(ReplaceFileContent(path, "new", FilePermissions::Kept()));
    if (GetParam() == Way::Unnamed) {
        EXPECT_EQ(std::vector<std::string>{"packs.csv"}, whileWriting);
    } else {
        ASSERT_EQ(2u, whileWriting.size());
        // The temporary is whichever name is not the target; it must start with a dot and be at
        // most 12 characters long.
        const std::string temporary = whileWriting[0] == "packs.csv" ? whileWriting[1] : whileWriting[0];
        EXPECT_EQ('.', temporary[0]);
        EXPECT_LE(temporary.size(), 12u);
    }
    EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder.Path()));
}

TEST_P(SafeFileTest, AFailedStepLeavesTheFileAsItWasAndNothingBeside)
{
    const FileStep steps[] = {FileStep::CreateUnnamed, FileStep::Write, FileStep::Sync, FileStep::Rename};
    for (const FileStep failing : steps) {
        // Forcing answers CreateUnnamed itself for Named, so a fault injected there could never be
        // reached.
        if (GetParam() == Way::Named && failing == FileStep::CreateUnnamed)
            continue;
        SCOPED_TRACE(static_cast<int>(failing));
        WriteFile(path, "old");
        // The scope sits inside the loop, so each pass has a probe for its own step only.
        ProbeScope probe(Forcing(GetParam(), [failing](FileStep step) { return step == failing ? EIO : 0; }));
        // The last error is cleared so that the EIO seen must come from this call.
        SetLastError(0);
        EXPECT_FALSE(ReplaceFileContent(path, "new", FilePermissions::Kept()));
        EXPECT_EQ(static_cast<std::uint32_t>(EIO), GetLastError());
        EXPECT_EQ("old", ReadFile(path));
        EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder.Path()));
    }
}

TEST_P(SafeFileTest, AnUnnamedFileThatCannotBeNamedGivesWayToANamedOne)
{
    WriteFile(path, "old");
    int creates = 0;
    ProbeScope probe(Forcing(GetParam(), [&](FileStep step) {
        if (step == FileStep::CreateUnnamed)
            ++creates;
        // Link fails with EPERM, so an unnamed file cannot be given its name; the save must still
        // succeed by way of a named file.
        return step == FileStep::Link ? EPERM : 0;
    }));
    ASSERT_TRUE(ReplaceFileContent(path, "new", FilePermissions::Kept()));
    EXPECT_EQ("new", ReadFile(path));
    // For Named, Forcing answers CreateUnnamed before more runs, so the count stays 0.
    EXPECT_EQ(GetParam() == Way::Unnamed ? 1 : 0, creates);
    EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder.Path()));
}

TEST_P(SafeFileTest, SymbolicLinksAreWrittenThrough)
{
    ProbeScope probe(Forcing(GetParam()));
    fs::create_directories(folder / "real");
    WriteFile(folder / "real/packs.csv", "old");
    ::chmod((folder / "real/packs.csv").c_str(), 0604);
    // A relative link to a relative link.
    fs::create_symlink("real/packs.csv", folder / "first");
    // path leads to first, which leads to real/packs.csv, each link relative to its own folder.
    fs::create_symlink("first", path);
    ASSERT_TRUE(ReplaceFileContent(path, "new", FilePermissions::Kept()));
    // Both links stay links, and the file at the end takes the content, keeps 0604 and leaves no
    // temporary beside it.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(folder / "first"));
    EXPECT_EQ("new", ReadFile(folder / "real/packs.csv"));
    EXPECT_EQ(0604u, ModeOf(folder / "real/packs.csv"));
    EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder / "real"));

    // A link whose file is not there yet makes the file.
    const std::string dangling = folder / "dangling";
    // A link whose target does not exist yet: the save creates that target through it.
    fs::create_symlink(folder / "real/later.csv", dangling);
    ASSERT_TRUE(ReplaceFileContent(dangling, "made", FilePermissions::Kept()));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ("made", ReadFile(folder / "real/later.csv"));

    // Links that lead round in a circle fail.
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    EXPECT_FALSE(ReplaceFileContent(folder / "loop-a", "x", FilePermissions::Kept()));
    // The link loop is reported as ELOOP.
    EXPECT_EQ(static_cast<std::uint32_t>(ELOOP), GetLastError());
}

TEST_P(SafeFileTest, FoldersThatTakeNoFile)
{
    ProbeScope probe(Forcing(GetParam()));
    // A missing parent folder gives ENOENT.
    EXPECT_FALSE(ReplaceFileContent(folder / "gone/packs.csv", "x", FilePermissions::Kept()));
    EXPECT_EQ(static_cast<std::uint32_t>(ENOENT), GetLastError());
    fs::create_directories(folder / "taken");
    // A folder named as the target is refused and stays a folder.
    EXPECT_FALSE(ReplaceFileContent(folder / "taken", "x", FilePermissions::Kept()));
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    // An empty path fails too, and afterwards only the folder made here is in the test folder.
    EXPECT_FALSE(ReplaceFileContent("", "x", FilePermissions::Kept()));
    EXPECT_EQ(std::vector<std::string>{"taken"}, NamesIn(folder.Path()));
}

// A failure tells whether the file could not be opened for writing at all,
// or failed once the new file was there.
TEST_P(SafeFileTest, AFailureTellsHowFarItCame)
{
    WriteFile(path, "old");
    struct Case
    {
        const char* name;
        std::string target;
        std::optional<FileStep> failing; // with EIO
        int error;
        ReplaceStage stage;
    };
    const Case cases[] = {
        {"no folder", folder / "gone/packs.csv", std::nullopt, ENOENT, ReplaceStage::Opening},
        {"name too long", folder / (std::string(252, 'n') + ".csv"), std::nullopt, ENAMETOOLONG, ReplaceStage::Opening},
        {"no new file", path, FileStep::CreateUnnamed, EIO, ReplaceStage::Opening},
        {"write", path, FileStep::Write, EIO, ReplaceStage::Writing},
        {"sync", path, FileStep::Sync, EIO, ReplaceStage::Writing},
        {"rename", path, FileStep::Rename, EIO, ReplaceStage::Writing},
    };
    for (const Case& c : cases) {
        if (GetParam() == Way::Named && c.failing == FileStep::CreateUnnamed)
            continue;
        SCOPED_TRACE(c.name);
        const std::optional<FileStep> failing = c.failing;
        ProbeScope probe(Forcing(GetParam(), [failing](FileStep step) { return failing == step ? EIO : 0; }));
        // stage starts at the opposite of the expected value, so a routine that never set it would
        // fail the check.
        ReplaceStage stage = c.stage == ReplaceStage::Opening ? ReplaceStage::Writing : ReplaceStage::Opening;
        SetLastError(0);
        EXPECT_FALSE(ReplaceFileContent(c.target, "new", FilePermissions::Kept(), &stage));
        EXPECT_EQ(static_cast<std::uint32_t>(c.error), GetLastError());
        EXPECT_EQ(c.stage, stage);
        EXPECT_EQ("old", ReadFile(path));
        EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder.Path()));
    }

    // A folder without the right to write in it (which the superuser has).
    if (::geteuid() != 0) {
        ProbeScope probe(Forcing(GetParam()));
        ::chmod(folder.Path().c_str(), 0555);
        ReplaceStage stage = ReplaceStage::Writing;
        EXPECT_FALSE(ReplaceFileContent(path, "new", FilePermissions::Kept(), &stage));
        ::chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(static_cast<std::uint32_t>(EACCES), GetLastError());
        EXPECT_EQ(ReplaceStage::Opening, stage);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SafeFileTest, testing::Values(Way::Unnamed, Way::Named),
                         [](const testing::TestParamInfo<Way>& info) {
                             // The instantiations are named Unnamed and Named in test names.
                             return info.param == Way::Unnamed ? std::string("Unnamed") : std::string("Named");
                         });

TEST(SafeFileKill, ASaveKilledMidwayLeavesNothingBehind)
{
    TempFolder folder;
    // Without unnamed files a killed save would leave its named temporary behind, and this test
    // allows no leftover name.
    if (!UnnamedFilesWork(folder.Path()))
        GTEST_SKIP() << "no unnamed files here";
    const std::string path = folder / "packs.csv";
    WriteFile(path, "old");
    for (const FileStep at : {FileStep::Write, FileStep::Sync}) {
        SCOPED_TRACE(static_cast<int>(at));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The probe is set only in the child, which kills itself at the chosen step as a crash
            // mid-save would.
            SetFileFaultProbe([at](FileStep step) {
                if (step == at)
                    ::raise(SIGKILL);
                return 0;
            });
            // The content is 1 MiB, so the kill comes while a large write is under way.
            ReplaceFileContent(path, std::string(1 << 20, 'n'), FilePermissions::Kept());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        // The child must have died from the signal; a normal exit would mean the chosen step was
        // never reached.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ("old", ReadFile(path));
        EXPECT_EQ(std::vector<std::string>{"packs.csv"}, NamesIn(folder.Path()));
    }
}

class RegularFiles : public testing::Test
{
protected:
    TempFolder folder;
};

TEST_F(RegularFiles, OnlyRegularFilesOpenForReading)
{
    WriteFile(folder / "plain", "text");
    ASSERT_EQ(0, ::mkfifo((folder / "fifo").c_str(), 0600));
    fs::create_symlink(folder / "fifo", folder / "to-fifo");
    fs::create_symlink("/dev/zero", folder / "to-zero");
    fs::create_symlink("plain", folder / "to-plain");
    fs::create_directories(folder / "sub");
    struct Case
    {
        std::string path;
        int error; // 0: opens
    };
    // Only a regular file, directly or through a link, opens; a fifo, a device or a link to either
    // gives EINVAL, a folder EISDIR, a missing name ENOENT.
    const Case cases[] = {
        {folder / "plain", 0}, {folder / "to-plain", 0},     {folder / "fifo", EINVAL}, {folder / "to-fifo", EINVAL},
        {"/dev/zero", EINVAL}, {folder / "to-zero", EINVAL}, {folder / "sub", EISDIR},  {folder / "missing", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetLastError(0);
        const int descriptor = OpenRegularFileForReading(c.path);
        if (c.error == 0) {
            ASSERT_GE(descriptor, 0);
            // The buffer is zeroed and twice the content's size, so a read of exactly 4 leaves a
            // terminator and any longer content would show.
            char text[8] = {};
            EXPECT_EQ(4, ::read(descriptor, text, sizeof text));
            EXPECT_EQ("text", std::string(text));
            ::close(descriptor);
        } else {
            EXPECT_EQ(-1, descriptor);
            EXPECT_EQ(static_cast<std::uint32_t>(c.error), GetLastError());
        }
    }
}

TEST_F(RegularFiles, ReadWholeFileTellsMissingFromUnreadable)
{
    std::string bytes = "stale";
    // Missing is told apart from a failure, and bytes is emptied even then: stale is gone.
    EXPECT_EQ(FileReadOutcome::Missing, ReadWholeFile(folder / "missing", 100, bytes));
    EXPECT_EQ("", bytes);
    WriteFile(folder / "plain", "0123456789");
    EXPECT_EQ(FileReadOutcome::Read, ReadWholeFile(folder / "plain", 10, bytes));
    EXPECT_EQ("0123456789", bytes);
    // The limit is inclusive: 10 bytes read with limit 10 but fail with 9, giving EFBIG and an
    // empty result.
    EXPECT_EQ(FileReadOutcome::Failed, ReadWholeFile(folder / "plain", 9, bytes));
    EXPECT_EQ(static_cast<std::uint32_t>(EFBIG), GetLastError());
    EXPECT_EQ("", bytes);
    ASSERT_EQ(0, ::mkfifo((folder / "fifo").c_str(), 0600));
    // A fifo and a device fail as with OpenRegularFileForReading.
    EXPECT_EQ(FileReadOutcome::Failed, ReadWholeFile(folder / "fifo", 100, bytes));
    EXPECT_EQ(FileReadOutcome::Failed, ReadWholeFile("/dev/zero", 100, bytes));
    {
        // An injected EIO at the read step makes the read fail with that error.
        ProbeScope probe([](FileStep step) { return step == FileStep::Read ? EIO : 0; });
        EXPECT_EQ(FileReadOutcome::Failed, ReadWholeFile(folder / "plain", 100, bytes));
        EXPECT_EQ(static_cast<std::uint32_t>(EIO), GetLastError());
    }
}

// ---- What a save may replace ----

// The kinds of things that are not regular files, as a table: each is made
// in folder by make; device nodes only by the superuser (elsewhere a link
// to the system's null device stands in, which a plain user cannot replace).
struct SpecialFile
{
    const char* name;
    std::function<bool(const std::string& path)> make;
    // kind is given fs::status, which follows links, so it also tells what a link leads to.
    bool (*kind)(const fs::file_status&);
};

bool MakeSocket(const std::string& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must keep room for a terminating zero: address was zeroed and copy adds none, so a
    // path filling sun_path is refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    // bind creates the socket's file at path, and the file stays after the descriptor is closed.
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    return bound;
}

std::vector<SpecialFile> SpecialFiles()
{
    std::vector<SpecialFile> files = {
        {"fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; },
         [](const fs::file_status& s) { return fs::is_fifo(s); }},
        {"socket", MakeSocket, [](const fs::file_status& s) { return fs::is_socket(s); }},
    };
    if (::geteuid() == 0)
        files.push_back(
            {"device",
             [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; },
             [](const fs::file_status& s) { return fs::is_character_file(s); }});
    else
        files.push_back({"device",
                         [](const std::string& path) {
                             // fs::status follows this link to the null device, so kind still sees
                             // a character device.
                             fs::create_symlink("/dev/null", path);
                             return true;
                         },
                         [](const fs::file_status& s) { return fs::is_character_file(s); }});
    return files;
}

TEST_P(SafeFileTest, OnlyARegularFileOrALinkToOneIsReplaced)
{
    ProbeScope probe(Forcing(GetParam()));
    for (const SpecialFile& special : SpecialFiles()) {
        const std::string node = folder / special.name;
        ASSERT_TRUE(special.make(node)) << special.name;
        const std::string link = folder / (std::string("to-") + special.name);
        fs::create_symlink(node, link);
        // Each special file is tried directly and through a link to it.
        for (const std::string& path : {node, link}) {
            SCOPED_TRACE(path);
            const std::vector<std::string> before = NamesIn(folder.Path());
            SetLastError(0);
            EXPECT_FALSE(ReplaceFileContent(path, "new", FilePermissions::Kept()));
            // The refusal is EINVAL, the node keeps its kind, and no name appears or disappears.
            EXPECT_EQ(static_cast<std::uint32_t>(EINVAL), GetLastError());
            EXPECT_TRUE(special.kind(fs::status(path)));
            EXPECT_EQ(before, NamesIn(folder.Path()));
        }
    }
    // A link to a regular file still is one.
    WriteFile(path, "old");
    fs::create_symlink(path, folder / "to-plain");
    // A link to a regular file is written through.
    ASSERT_TRUE(ReplaceFileContent(folder / "to-plain", "new", FilePermissions::Kept()));
    EXPECT_EQ("new", ReadFile(path));
}

// Runs check in a child process as a user to whom file rights apply: as
// nobody when the tests run as the superuser, else as the user itself. The
// child's exit code is check's answer.
class PlainUser
{
public:
    PlainUser()
    {
        // When not the superuser, file rights already apply to the current user, so it is used as
        // it is; otherwise nobody is looked up, and if absent Found stays false.
        if (::geteuid() != 0) {
            uid_ = ::geteuid();
            gid_ = ::getegid();
            return;
        }
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody) {
            uid_ = nobody->pw_uid;
            gid_ = nobody->pw_gid;
        }
    }
    // An id of -1 marks that no user was found.
    bool Found() const { return uid_ != static_cast<uid_t>(-1); }
    uid_t Uid() const { return uid_; }
    gid_t Gid() const { return gid_; }
    // Makes path the plain user's own.
    void Own(const std::string& path) const { EXPECT_EQ(0, ::lchown(path.c_str(), uid_, gid_)) << path; }

    int Run(const std::function<int()>& check) const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            // Supplementary groups, then the group, then the user are dropped in that order,
            // because once the user id is plain the others can no longer be changed; 100 reports
            // that dropping failed.
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0))
                ::_exit(100);
            ::_exit(check());
        }
        int status = 0;
        // 101 reports a failed fork or wait or a child that did not exit normally; since an exit
        // code holds 0 to 255, check has to answer in that range.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return 101;
        return WEXITSTATUS(status);
    }

private:
    uid_t uid_ = static_cast<uid_t>(-1);
    gid_t gid_ = static_cast<gid_t>(-1);
};

TEST_P(SafeFileTest, AFileTheUserMayNotWriteIsRefusedWithTheSystemsReason)
{
    const PlainUser user;
    if (!user.Found())
        GTEST_SKIP() << "no user nobody to run as";
    ::chmod(folder.Path().c_str(), 0777);
    struct Case
    {
        const char* name;
        mode_t mode;
        bool usersOwn; // else the superuser's, when the tests run as it
        bool replaced;
    };
    const Case cases[] = {
        {"own.csv", 0644, true, true},
        {"read-only.csv", 0444, true, false},
        {"no-rights.csv", 0000, true, false},
        {"others.csv", 0644, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.usersOwn && ::geteuid() != 0)
            continue; // a plain user has no other's file to hand
        const std::string target = folder / c.name;
        WriteFile(target, "old");
        ::chmod(target.c_str(), c.mode);
        if (c.usersOwn)
            user.Own(target);
        const std::string link = folder / (std::string("to-") + c.name);
        fs::create_symlink(target, link);
        if (c.usersOwn)
            user.Own(link);
        for (const std::string& path : {target, link}) {
            SCOPED_TRACE(path);
            const std::vector<std::string> before = NamesIn(folder.Path());
            const Way way = GetParam();
            const int answer = user.Run([&] {
                // The child installs its own probe and clears the last error, so its answer
                // depends only on this save.
                SetFileFaultProbe(Forcing(way));
                SetLastError(0);
                const bool replaced = ReplaceFileContent(path, "new", FilePermissions::Kept());
                if (replaced != c.replaced)
                    return 1;
                if (!replaced && GetLastError() != static_cast<std::uint32_t>(EACCES))
                    return 2;
                return 0;
            });
            EXPECT_EQ(0, answer) << "1: wrong outcome, 2: not \"Permission denied\"";
            // A refused or successful save leaves the target's mode exactly as it was set.
            EXPECT_EQ(c.mode, ModeOf(target));
            EXPECT_EQ(before, NamesIn(folder.Path()));
            ::chmod(target.c_str(), 0644);
            EXPECT_EQ(c.replaced ? "new" : "old", ReadFile(target));
            WriteFile(target, "old");
            ::chmod(target.c_str(), c.mode);
        }
    }
}

TEST_P(SafeFileTest, ASaveByTheSuperuserKeepsTheFilesOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser writes another's file";
    const PlainUser user;
    if (!user.Found())
        GTEST_SKIP() << "no user nobody to own the file";
    ProbeScope probe(Forcing(GetParam()));
    struct Case
    {
        mode_t mode;
        FilePermissions permissions;
        mode_t after;
    };
    const Case cases[] = {
        {0640, FilePermissions::Kept(), 0640},
        {02664, FilePermissions::Kept(), 02664}, // the group's bit survives the change of owner
        {0644, FilePermissions::Fixed(0600), 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WriteFile(path, "old");
        user.Own(path);
        ::chmod(path.c_str(), c.mode);
        ASSERT_TRUE(ReplaceFileContent(path, "new", c.permissions));
        struct stat st;
        ASSERT_EQ(0, ::stat(path.c_str(), &st));
        // The superuser's save keeps the plain user as the file's owner and group.
        EXPECT_EQ(user.Uid(), st.st_uid);
        EXPECT_EQ(user.Gid(), st.st_gid);
        EXPECT_EQ(c.after, st.st_mode & 07777);
        EXPECT_EQ("new", ReadFile(path));
    }
    // A new file is the saving user's.
    const std::string fresh = folder / "fresh.csv";
    ASSERT_TRUE(ReplaceFileContent(fresh, "made", FilePermissions::Kept()));
    struct stat st;
    ASSERT_EQ(0, ::stat(fresh.c_str(), &st));
    // A file that did not exist before belongs to the saving superuser, id 0.
    EXPECT_EQ(0u, st.st_uid);
}

} // namespace
