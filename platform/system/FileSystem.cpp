/*
 * Carries out file and folder operations on std::filesystem and POSIX calls, and reports each
 * failure through the last-error value. Copies and moves share Transfer: it resolves the target,
 * refuses a copy onto or into the source itself, and falls back from rename to CopyTree when a
 * move crosses file systems. Whatever is replaced or deleted goes through TrashItem. TrashItem
 * claims a name by creating its .trashinfo record exclusively, then renames or copies the item
 * into the trash's files folder. Paths are used as their raw bytes throughout.
 */
#include "platform/system/FileSystem.h"

#include "platform/system/LastError.h"
#include "platform/system/LocalTime.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The path as a path of the library, its bytes as they are.
fs::path SystemPath(const std::string& path)
{
    // A path made from a std::string keeps its bytes as given on this platform, so names that are
    // not UTF-8 still open.
    return fs::path(path);
}

void Fail(const std::error_code& error)
{
    // The error code's value is stored whatever its category. For the generic and system
    // categories used here, that value is an errno number.
    SetLastError(static_cast<std::uint32_t>(error.value()));
}

void Fail(int code)
{
    SetLastError(static_cast<std::uint32_t>(code));
}

bool IsAsciiLetterOrDigit(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code error;
    // weakly_canonical resolves links and '..' in the parts that exist, so a link leading into the
    // trash still counts; any failure answers false.
    const fs::path a = fs::weakly_canonical(inner, error);
    if (error)
        return false;
    const fs::path b = fs::weakly_canonical(outer, error);
    if (error)
        return false;
    // inner lies within outer when every component of outer leads inner's components, and equal
    // paths count too: for /a/b against /a, the mismatch reaches the end of /a.
    auto mismatch = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return mismatch.first == b.end();
}

// A free name beside target: "Copy of <name>", then "Copy (2) of <name>", ...
bool FreeName(fs::path& target)
{
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
    // Up to 999 names are tried. A candidate is taken when anything already has that name, even a
    // dangling link.
    for (int i = 1; i < 1000; ++i) {
        const std::string prefix = i == 1 ? "Copy of " : "Copy (" + std::to_string(i) + ") of ";
        fs::path candidate = folder / (prefix + name);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            target = candidate;
            return true;
        }
    }
    Fail(EEXIST);
    return false;
}

// ---- The user's trash ----

// What is deleted goes to the desktop's trash (the freedesktop.org layout:
// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash) with a record of where it
// came from and when, so that a file manager can put it back.
fs::path TrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only absolute settings are used. A relative XDG_DATA_HOME falls back to HOME, and with
    // neither set, the empty path tells TrashItem there is no trash.
    if (data && data[0] == '/')
        return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return fs::path(home) / ".local" / "share" / "Trash";
    return {};
}

// A path as the trash record holds it: every byte but letters, digits,
// "-_.~/" percent-encoded.
std::string EncodeTrashPath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char ch : path) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        // For example, '/home/a b' becomes '/home/a%20b'; each byte of a multi-byte character is
        // encoded on its own as %XX in capitals.
        if (IsAsciiLetterOrDigit(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~' || ch == '/') {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0xf];
        }
    }
    return encoded;
}

std::string TrashDeletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    char text[32] = "";
    // When the local time cannot be had, the date stays empty instead of failing the deletion.
    if (ToLocalTime(now, fields))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return text;
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A write cut short by a signal is retried, and a short write carries on from where it
        // stopped; zero or any other error gives up.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The name of an item in the trash, for the number-th item of that name
// (".2" and on after it from the second). Its record is named after it with
// ".trashinfo", so a name too long for that within the system's limit is
// cut, keeping its extension and whole UTF-8 characters; the record keeps
// the whole original path.
std::string TrashName(const std::string& name, int number)
{
    static const std::string recordExtension = ".trashinfo";
    const std::string suffix = number == 1 ? std::string() : "." + std::to_string(number);
    // The record name must fit in NAME_MAX, so the item name plus suffix gets NAME_MAX less the 10
    // bytes of '.trashinfo'. Where NAME_MAX is 255, that leaves 245 for the first item and 243 for
    // one with '.2'.
    const std::size_t room = NAME_MAX - recordExtension.size() - suffix.size();
    if (name.size() <= room)
        return name + suffix;
    std::string extension;
    const std::size_t dot = name.find_last_of('.');
    // An extension is kept only when it is at most 16 bytes, dot included, and the dot is not the
    // name's first character.
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= 16)
        extension = name.substr(dot);
    std::size_t keep = room - extension.size();
    // Stepping back over continuation bytes puts the cut at the start of a character, so no
    // partial UTF-8 sequence is left.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + extension + suffix;
}

bool TrashItem(const fs::path& given, std::error_code& error)
{
    // A folder named with final separators is the folder of that name.
    std::string text = given.string();
    // For example, 'docs//' becomes 'docs', so filename() gives 'docs' instead of an empty name;
    // '/' alone is kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const fs::path item(text);
    const fs::path trash = TrashFolder();
    if (trash.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // Trashing the trash, or a folder that holds it, would move the trash into itself.
    if (IsWithin(trash, item)) { // the trash itself, or a folder that holds it
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    const fs::path files = trash / "files";
    const fs::path infos = trash / "info";
    fs::create_directories(files, error);
    if (!error)
        fs::create_directories(infos, error);
    if (error)
        return false;
    // The record needs an absolute path; lexically_normal drops '.' and '..' without following
    // links.
    const fs::path absolute = fs::absolute(item, error).lexically_normal();
    if (error)
        return false;
    const std::string name = item.filename().string();
    for (int i = 1; i < 10000; ++i) {
        // The record is made first, exclusively: it claims the name.
        const std::string candidate = TrashName(name, i);
        const fs::path info = infos / (candidate + ".trashinfo");
        // With O_EXCL, creation fails with EEXIST when the record already exists, so two items of
        // the same name end up with different numbers.
        const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        const bool written = WriteAll(fd, "[Trash Info]\nPath=" + EncodeTrashPath(absolute.string()) +
                                              "\nDeletionDate=" + TrashDeletionDate() + "\n");
        const bool closed = close(fd) == 0;
        std::error_code ignored;
        const fs::path target = files / candidate;
        // A stray entry in files/ under the candidate name also makes the name unusable: its
        // record is removed and the next number is tried. A failure to write or close ends with an
        // I/O error instead.
        if (!written || !closed || fs::exists(fs::symlink_status(target, ignored))) {
            fs::remove(info, ignored);
            if (!written || !closed) {
                error = std::make_error_code(std::errc::io_error);
                return false;
            }
            continue;
        }
        // rename moves the item in one step on the same file system; EXDEV means the trash is on
        // another one.
        fs::rename(item, target, error);
        if (error && error.value() == EXDEV) {
            // Another file system: copied into the trash, then removed here.
            error.clear();
            fs::copy(item, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
            if (!error)
                fs::remove_all(item, error);
            // The partial copy is removed so that the trash holds no item without a record, and
            // the record is removed just below.
            if (error)
                fs::remove_all(target, ignored);
        }
        if (error) {
            fs::remove(info, ignored);
            return false;
        }
        return true;
    }
    error = std::make_error_code(std::errc::file_exists);
    return false;
}

// Copies from as target, folders with everything in them. A file (or link)
// that it replaces goes to the trash first; a folder is merged into.
bool CopyTree(const fs::path& from, const fs::path& target, std::error_code& error)
{
    // symlink_status looks at a link itself, so links are copied as links and never followed.
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        return false;
    std::error_code ignored;
    const fs::file_status existing = fs::symlink_status(target, ignored);
    if (fs::is_directory(status)) {
        if (fs::exists(existing) && !fs::is_directory(existing)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        // create_directory(target, from) gives the new folder the attributes of from.
        if (!fs::exists(existing) && !fs::create_directory(target, from, error))
            return false;
        fs::directory_iterator it(from, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            if (!CopyTree(it->path(), target / it->path().filename(), error))
                return false;
        }
        return !error;
    }
    if (fs::is_directory(existing)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    // An existing file or link at target goes to the trash first, because copy_file is given no
    // overwrite option and would otherwise fail.
    if (fs::exists(existing) && !TrashItem(target, error))
        return false;
    if (fs::is_symlink(status))
        fs::copy_symlink(from, target, error);
    else
        fs::copy_file(from, target, error);
    return !error;
}

// Copies (or moves) from into to: into it when to is a folder, else as it.
bool Transfer(const std::string& fromPath, const std::string& toPath, bool move, bool renameOnCollision)
{
    const fs::path from = SystemPath(fromPath);
    std::error_code error;
    const fs::file_status fromStatus = fs::symlink_status(from, error);
    if (!fs::exists(fromStatus)) {
        Fail(ENOENT);
        return false;
    }
    fs::path target = SystemPath(toPath);
    // A folder as target means 'into': /x/a.txt to /y gives /y/a.txt.
    if (fs::is_directory(target, error))
        target /= from.filename();
    const bool collides = fs::exists(fs::symlink_status(target, error));
    // With renameOnCollision, a taken target moves to a free 'Copy of' name. Otherwise a target
    // that is the source itself is refused, and other collisions are left to be replaced or merged
    // later.
    if (collides && renameOnCollision) {
        if (!FreeName(target))
            return false;
    } else if (collides && fs::equivalent(from, target, error)) {
        Fail(EEXIST); // onto itself
        return false;
    }
    // A folder copied into its own subtree would recurse without end.
    if (fs::is_directory(fromStatus) && IsWithin(target, from)) {
        Fail(EINVAL); // into itself
        return false;
    }
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
        if (error) {
            Fail(error);
            return false;
        }
    }
    if (move) {
        // A file that the move replaces goes to the trash; a folder in the
        // way is merged into below.
        const fs::file_status existing = fs::symlink_status(target, error);
        // Only a file replacing a file is trashed here. A folder onto a folder is merged by
        // CopyTree, and a folder onto a file, or a file onto a folder, fails there.
        const bool replacesFile = fs::exists(existing) && !fs::is_directory(existing) && !fs::is_directory(fromStatus);
        if (replacesFile && !TrashItem(target, error)) {
            Fail(error);
            return false;
        }
        // rename is tried only when nothing is left at target; if a folder remains, the move goes
        // through copying and removal so that the contents merge.
        if (!fs::exists(fs::symlink_status(target, error))) {
            fs::rename(from, target, error);
            if (!error)
                return true;
            if (error.value() != EXDEV) {
                Fail(error);
                return false;
            }
        }
    }
    if (!CopyTree(from, target, error)) {
        Fail(error);
        return false;
    }
    if (move) {
        // The source is removed only after the whole copy has succeeded.
        fs::remove_all(from, error);
        if (error) {
            Fail(error);
            return false;
        }
    }
    return true;
}

bool SystemFileTimes(const fs::path& path, FileTimes& times)
{
    times = FileTimes();
    struct statx status
    {};
    // statx reports a birth time only where the file system keeps one. The returned mask says
    // which times came back, and each missing time leaves its flag false.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) {
        CaptureLastError();
        return false;
    }
    times.hasCreated = (status.stx_mask & STATX_BTIME) != 0;
    times.hasLastWritten = (status.stx_mask & STATX_MTIME) != 0;
    if (times.hasCreated)
        times.created = status.stx_btime.tv_sec;
    if (times.hasLastWritten)
        times.lastWritten = status.stx_mtime.tv_sec;
    return true;
}

bool ReadMode(const std::string& path, mode_t& mode)
{
    struct stat status
    {};
    if (stat(path.c_str(), &status) != 0) {
        CaptureLastError();
        return false;
    }
    mode = status.st_mode;
    return true;
}

} // namespace

bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries)
{
    std::error_code error;
    fs::directory_iterator it(SystemPath(folder), error);
    if (error) {
        Fail(error);
        return false;
    }
    // Stepping on with an error code: a folder that changes while it is
    // read ends the listing instead of throwing.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        FolderEntry item;
        item.name = entry.path().filename().string();
        if (item.name == "." || item.name == "..")
            continue;
        std::error_code entryError;
        // When an entry's type or times cannot be read, the entry keeps its defaults and the
        // listing goes on.
        item.isFolder = entry.is_directory(entryError);
        FileTimes times;
        if (SystemFileTimes(entry.path(), times)) {
            if (times.hasCreated)
                item.created = times.created;
            if (times.hasLastWritten)
                item.lastWritten = times.lastWritten;
        }
        entries.push_back(std::move(item));
    }
    return true;
}

bool PathEntryExists(const std::string& path)
{
    struct stat status
    {};
    // lstat does not follow links, so a dangling link counts as existing, unlike in
    // PathTargetExists.
    return lstat(path.c_str(), &status) == 0;
}

bool PathTargetExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(SystemPath(path), error);
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(SystemPath(path), error);
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat first
    {};
    struct stat second
    {};
    // The same device and inode mean the same file, whatever links or spellings lead to it; either
    // stat failing answers false.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(SystemPath(path), error);
}

bool MakeFolder(const std::string& path)
{
    // An existing entry of that name counts as success, even if it is a file.
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    CaptureLastError();
    return false;
}

bool ReadFileTimes(const std::string& path, FileTimes& times)
{
    return SystemFileTimes(SystemPath(path), times);
}

bool ReadReadOnlyState(const std::string& path, bool& readOnly)
{
    mode_t mode = 0;
    if (!ReadMode(path, mode))
        return false;
    // Only the owner's write bit decides.
    readOnly = !(mode & S_IWUSR);
    return true;
}

bool WriteReadOnlyState(const std::string& path, bool readOnly)
{
    mode_t mode = 0;
    if (!ReadMode(path, mode))
        return false;
    // Making a file read-only clears all three write bits, and making it writable sets only the
    // owner's: 0664 becomes 0444, and 0444 becomes 0644. The 07777 mask keeps only the permission
    // and special bits for chmod.
    const mode_t wanted =
        readOnly ? (mode & 07777) & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH) : (mode & 07777) | S_IWUSR;
    if (chmod(path.c_str(), wanted) != 0) {
        CaptureLastError();
        return false;
    }
    return true;
}

bool CopyFileOrFolder(const std::string& from, const std::string& to, bool renameOnCollision)
{
    return Transfer(from, to, false, renameOnCollision);
}

bool MoveFileOrFolder(const std::string& from, const std::string& to, bool renameOnCollision)
{
    return Transfer(from, to, true, renameOnCollision);
}

bool MoveToTrash(const std::string& path)
{
    std::error_code error;
    const fs::path item = SystemPath(path);
    // symlink_status sees a dangling link as existing, so such a link can still be trashed.
    if (!fs::exists(fs::symlink_status(item, error))) {
        Fail(ENOENT);
        return false;
    }
    if (!TrashItem(item, error)) {
        Fail(error);
        return false;
    }
    return true;
}

bool MoveFolderContentsToTrash(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator it(SystemPath(folder), error);
    if (error) {
        Fail(error);
        return false;
    }
    // The whole listing is taken before any item is trashed, so moving items does not disturb the
    // iteration.
    std::vector<fs::path> items;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        items.push_back(it->path());
    }
    if (error) {
        Fail(error);
        return false;
    }
    for (const fs::path& item : items) {
        // The loop stops at the first item that fails, and the items trashed before it stay in the
        // trash.
        TrashItem(item, error);
        if (error) {
            Fail(error);
            return false;
        }
    }
    return true;
}
