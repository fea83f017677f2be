#include "platform/system/SafeFile.h"

#include "platform/system/LastError.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileFaultProbe& Probe()
{
    static FileFaultProbe probe;
    return probe;
}

// The error a test injects into a step, or 0.
int InjectedFault(FileStep step)
{
    const FileFaultProbe& probe = Probe();
    return probe ? probe(step) : 0;
}

// Keeps the last error across the clean-up after a failure.
class SavedError
{
public:
    SavedError() : code_(errno) {}
    ~SavedError()
    {
        errno = code_;
        CaptureLastError();
    }

private:
    int code_;
};

void CloseKeepingErrno(int descriptor)
{
    const int code = errno;
    ::close(descriptor);
    errno = code;
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameIn(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the name of the file they lead to, which need
// not exist. False (ELOOP) for a chain of more links than the system allows.
bool FollowLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (!IsSymbolicLink(target))
            return true;
        std::string text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), &text[0], text.size());
        if (length < 0)
            return false;
        text.resize(static_cast<std::size_t>(length));
        if (text.empty()) {
            errno = ENOENT;
            return false;
        }
        target = text[0] == '/' ? text : FolderOf(target) + "/" + text;
    }
    errno = ELOOP;
    return false;
}

// Short names for temporary files, so that a name of any legal length can
// be saved; begun with a dot, so that a file manager does not show one.
std::string TemporaryName()
{
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    // splitmix64 finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".qm";
    for (int i = 0; i < 8; ++i, x /= 36)
        name += letters[x % 36];
    return name;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    if (const int fault = InjectedFault(FileStep::Write)) {
        errno = fault;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool Sync(int descriptor)
{
    if (const int fault = InjectedFault(FileStep::Sync)) {
        errno = fault;
        return false;
    }
    return ::fsync(descriptor) == 0;
}

// Whether an unnamed file could not be made only because the file system
// (or the kernel) has no such files.
bool UnnamedFilesUnsupported(int code)
{
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL;
}

// Makes the new file in folder: unnamed where the file system can, else
// under a fresh temporary name (given back in temporary).
int CreateNewFile(int folder, mode_t mode, bool allowUnnamed, std::string& temporary)
{
    temporary.clear();
    if (allowUnnamed) {
        const int fault = InjectedFault(FileStep::CreateUnnamed);
        const int unnamed = fault ? -1 : ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fault)
            errno = fault;
        if (unnamed >= 0 || !UnnamedFilesUnsupported(errno))
            return unnamed;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName();
        const int named = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (named >= 0) {
            temporary = std::move(name);
            return named;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Gives the complete unnamed file a temporary name in folder.
bool NameUnnamedFile(int descriptor, int folder, std::string& temporary)
{
    if (const int fault = InjectedFault(FileStep::Link)) {
        errno = fault;
        return false;
    }
    const std::string self = NameOfOpenFile(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName();
        // Through /proc any user may name the file; without /proc only one
        // with the right to (AT_EMPTY_PATH).
        int result = ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)
            result = ::linkat(descriptor, "", folder, name.c_str(), AT_EMPTY_PATH);
        if (result == 0) {
            temporary = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the new file the owner and group of the file it replaces, where
// this user may (the superuser always; the group also where the user belongs
// to it). Where it may not, the new file is the saving user's, as any file
// it makes.
void KeepOwner(int descriptor, const struct stat& old)
{
    struct stat made;
    if (::fstat(descriptor, &made) != 0 || (made.st_uid == old.st_uid && made.st_gid == old.st_gid))
        return;
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        (void)::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
}

// Makes the new file in folder with the content bytes, flushed to the disk
// and named (temporary); answers its descriptor, or -1 with nothing left
// (linkFailed tells whether only naming the unnamed file failed, made
// whether the file was made at all). The new file takes the owner of old
// when there is one, then the mode (a change of owner may clear bits of
// the mode).
int WriteNewFile(int folder, mode_t createMode, bool setMode, mode_t mode, const struct stat* old,
                 const std::string& bytes, bool allowUnnamed, std::string& temporary, bool& linkFailed, bool& made)
{
    linkFailed = false;
    const int descriptor = CreateNewFile(folder, createMode, allowUnnamed, temporary);
    made = descriptor >= 0;
    if (descriptor < 0)
        return -1;
    if (old)
        KeepOwner(descriptor, *old);
    bool ok = (!setMode || ::fchmod(descriptor, mode) == 0) && WriteAll(descriptor, bytes) && Sync(descriptor);
    if (ok && temporary.empty()) {
        ok = NameUnnamedFile(descriptor, folder, temporary);
        linkFailed = !ok;
    }
    if (ok)
        return descriptor;
    SavedError keep;
    ::close(descriptor);
    if (!temporary.empty())
        ::unlinkat(folder, temporary.c_str(), 0);
    temporary.clear();
    return -1;
}

// Whether this user may write the file open (O_PATH) on place, found as
// name in folder: it is opened for writing, as a direct write would open it,
// and closed again untouched. False with the system's reason.
bool MayWrite(int place, int folder, const std::string& name)
{
    if (const int fault = InjectedFault(FileStep::OpenToWrite)) {
        errno = fault;
        return false;
    }
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int descriptor = ::open(NameOfOpenFile(place).c_str(), flags);
    if (descriptor < 0 && errno == ENOENT)
        descriptor = ::openat(folder, name.c_str(), flags);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Looks at what name in folder holds now. Nothing (exists false) may be
// made; a regular file that this user may write may be replaced (st is its
// status). Anything else stays as it is: a folder fails with EISDIR, what is
// no regular file (a FIFO, a device, a socket) with EINVAL, a file the user
// may not write with the system's reason.
bool MayReplace(int folder, const std::string& name, struct stat& st, bool& exists)
{
    exists = false;
    // A look that opens nothing, so that a FIFO is not waited on and a
    // device is not woken.
    const int place = ::openat(folder, name.c_str(), O_PATH | O_CLOEXEC);
    if (place < 0)
        return errno == ENOENT;
    exists = true;
    bool ok = ::fstat(place, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ok = false;
    }
    if (ok)
        ok = MayWrite(place, folder, name);
    CloseKeepingErrno(place);
    return ok;
}

// After the rename, so that the new name survives a crash too; a folder
// that cannot be flushed loses nothing that was there before.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

FileFaultProbe SetFileFaultProbe(FileFaultProbe probe)
{
    FileFaultProbe previous = std::move(Probe());
    Probe() = std::move(probe);
    return previous;
}

int InjectedFileFault(FileStep step)
{
    return InjectedFault(step);
}

std::string NameOfOpenFile(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

int OpenRegularFileForReading(const std::string& path)
{
    // A look at what the name leads to opens nothing, so a FIFO is not
    // waited on and a device is not woken.
    const int place = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (place < 0) {
        CaptureLastError();
        return -1;
    }
    struct stat st;
    const bool looked = ::fstat(place, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        if (looked)
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        CaptureLastError();
        ::close(place);
        return -1;
    }
    // The file looked at, opened again for reading; a name that changed
    // meanwhile cannot bring in another file. Without /proc, by its name.
    int descriptor = ::open(NameOfOpenFile(place).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT)
        descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    CloseKeepingErrno(place);
    if (descriptor < 0) {
        CaptureLastError();
        return -1;
    }
    if (::fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        CaptureLastError();
        ::close(descriptor);
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

FileReadOutcome ReadWholeFile(const std::string& path, long long maxSize, std::string& bytes)
{
    bytes.clear();
    const int descriptor = OpenRegularFileForReading(path);
    if (descriptor < 0)
        return GetLastError() == ENOENT ? FileReadOutcome::Missing : FileReadOutcome::Failed;
    struct stat st;
    bool ok = ::fstat(descriptor, &st) == 0;
    if (ok && st.st_size > maxSize) {
        errno = EFBIG;
        ok = false;
    }
    if (ok) {
        if (const int fault = InjectedFault(FileStep::Read)) {
            errno = fault;
            ok = false;
        }
    }
    char buffer[8192];
    while (ok) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (static_cast<long long>(bytes.size()) > maxSize) {
            errno = EFBIG;
            ok = false;
        }
    }
    if (!ok) {
        CaptureLastError();
        bytes.clear();
    }
    ::close(descriptor);
    return ok ? FileReadOutcome::Read : FileReadOutcome::Failed;
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes, FilePermissions permissions,
                        ReplaceStage* failedAt)
{
    ReplaceStage stage = ReplaceStage::Opening;
    ReplaceStage& reached = failedAt ? *failedAt : stage;
    reached = ReplaceStage::Opening;
    std::string target;
    if (path.empty()) {
        errno = ENOENT;
        CaptureLastError();
        return false;
    }
    if (!FollowLinks(path, target)) {
        CaptureLastError();
        return false;
    }
    const std::string name = NameIn(target);
    if (name.empty()) {
        errno = EISDIR;
        CaptureLastError();
        return false;
    }
    const std::string folderPath = FolderOf(target);
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        CaptureLastError();
        return false;
    }

    struct stat existing;
    bool exists = false;
    if (!MayReplace(folder, name, existing, exists)) {
        SavedError keep;
        ::close(folder);
        return false;
    }

    // The mode to give the new file: a fixed one, the old file's, or for a
    // new file the usual one, which creating it with 0666 gives.
    bool setMode = true;
    mode_t mode = permissions.mode;
    mode_t createMode = permissions.mode & 0777;
    if (!permissions.fixed) {
        setMode = exists;
        mode = exists ? existing.st_mode & 07777 : 0;
        createMode = exists ? 0600 : 0666;
    }

    std::string temporary;
    bool linkFailed = false;
    bool made = false;
    const struct stat* old = exists ? &existing : nullptr;
    int descriptor = WriteNewFile(folder, createMode, setMode, mode, old, bytes, true, temporary, linkFailed, made);
    // Where an unnamed file cannot be named (no /proc, and no right to name
    // it without), a named one does the same.
    if (descriptor < 0 && linkFailed)
        descriptor = WriteNewFile(folder, createMode, setMode, mode, old, bytes, false, temporary, linkFailed, made);
    if (made)
        reached = ReplaceStage::Writing;
    if (descriptor < 0) {
        SavedError keep;
        ::close(folder);
        return false;
    }
    bool ok = true;
    if (::close(descriptor) != 0)
        ok = false;
    if (ok) {
        if (const int fault = InjectedFault(FileStep::Rename)) {
            errno = fault;
            ok = false;
        } else {
            ok = ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
        }
    }
    if (!ok) {
        SavedError keep;
        ::unlinkat(folder, temporary.c_str(), 0);
        ::close(folder);
        return false;
    }
    ::close(folder);
    SyncFolder(folderPath);
    return true;
}
