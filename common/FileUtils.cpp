#include "common/FileUtils.h"

#include "common/SystemErrorMessages.h"
#include "common/TextUtils.h"
#include "platform/framework/Window.h"
#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Longest paths the copy and move operations, and the delete operations,
// take (the lengths of the lab's Windows path buffers, less their two NULs).
constexpr std::size_t MaxCopyPath = 262;
constexpr std::size_t MaxDeletePath = 258;
// Longest part of a split path.
constexpr std::size_t MaxPathPart = 255;

bool IsSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

bool EndsWithSeparator(const std::string& path)
{
    return !path.empty() && IsSeparator(path.back());
}

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// The system path of a program path.
fs::path SystemPath(const std::string& path)
{
    return fs::path(ToSystemPath(path));
}

void Fail(const std::error_code& error)
{
    SetLastError(static_cast<std::uint32_t>(error.value()));
}

void Fail(int code)
{
    SetLastError(static_cast<std::uint32_t>(code));
}

// ---- Path parts ----

struct PathParts {
    std::string folder;      // up to and including the last separator
    std::string name;
    std::string extension;   // from the last "." of the rest
};

// False when a part is longer than a part may be.
bool SplitPath(const std::string& path, PathParts& parts)
{
    const std::size_t separator = LastSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    parts.folder = path.substr(0, nameStart);
    const std::size_t dot = path.rfind('.');
    const std::size_t nameEnd = dot == std::string::npos || dot < nameStart ? path.size() : dot;
    parts.name = path.substr(nameStart, nameEnd - nameStart);
    parts.extension = path.substr(nameEnd);
    return parts.folder.size() <= MaxPathPart && parts.name.size() <= MaxPathPart &&
           parts.extension.size() <= MaxPathPart;
}

// ---- Listing ----

// A Windows file mask: "*" any run, "?" any one character, letter case
// ignored; "*.*" matches every name, with or without a ".".
bool MatchesMask(const std::string& name, const std::string& mask)
{
    if (mask == "*.*") return true;
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || ToUpperChar(mask[m]) == ToUpperChar(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

struct FileListEntry {
    std::string name;
    std::int64_t created = 0;
    std::int64_t lastWritten = 0;
};

// Seconds of the file's birth and last write; 0 for a time the system does
// not keep.
void FileTimes(const fs::path& path, std::int64_t& created, std::int64_t& lastWritten)
{
    created = lastWritten = 0;
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) return;
    if (status.stx_mask & STATX_BTIME) created = status.stx_btime.tv_sec;
    if (status.stx_mask & STATX_MTIME) lastWritten = status.stx_mtime.tv_sec;
}

void SortEntries(std::vector<FileListEntry>& entries, int sortOrder)
{
    auto by = [&entries](auto less) { std::stable_sort(entries.begin(), entries.end(), less); };
    switch (sortOrder) {
    case ListByNameAscending: by([](const FileListEntry& a, const FileListEntry& b) { return a.name < b.name; }); break;
    case ListByNameDescending: by([](const FileListEntry& a, const FileListEntry& b) { return a.name > b.name; }); break;
    case ListByCreatedOldestFirst:
        by([](const FileListEntry& a, const FileListEntry& b) { return a.created < b.created; });
        break;
    case ListByCreatedNewestFirst:
        by([](const FileListEntry& a, const FileListEntry& b) { return a.created > b.created; });
        break;
    case ListByLastWrittenOldestFirst:
        by([](const FileListEntry& a, const FileListEntry& b) { return a.lastWritten < b.lastWritten; });
        break;
    case ListByLastWrittenNewestFirst:
        by([](const FileListEntry& a, const FileListEntry& b) { return a.lastWritten > b.lastWritten; });
        break;
    default: break;
    }
}

// ---- Copy, move, delete ----

// The path without one final separator, as the operations hand it on.
std::string WithoutFinalSeparator(std::string path)
{
    RemoveTrailingBackslash(path);
    return path;
}

bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code error;
    const fs::path a = fs::weakly_canonical(inner, error);
    if (error) return false;
    const fs::path b = fs::weakly_canonical(outer, error);
    if (error) return false;
    auto mismatch = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return mismatch.first == b.end();
}

// A free name beside target: "Copy of <name>", then "Copy (2) of <name>", ...
bool FreeName(fs::path& target)
{
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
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
    if (data && data[0] == '/') return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "Trash";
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
        if (IsAlphaChar(ch) || IsDigitChar(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~' || ch == '/') {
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
    std::tm fields{};
    char text[32] = "";
    if (ToLocalTime(std::time(nullptr), fields)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
    return text;
}

bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool MoveToTrash(const fs::path& item, std::error_code& error)
{
    const fs::path trash = TrashFolder();
    if (trash.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    if (IsWithin(trash, item)) {   // the trash itself, or a folder that holds it
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    const fs::path files = trash / "files";
    const fs::path infos = trash / "info";
    fs::create_directories(files, error);
    if (!error) fs::create_directories(infos, error);
    if (error) return false;
    const fs::path absolute = fs::absolute(item, error).lexically_normal();
    if (error) return false;
    const std::string name = item.filename().string();
    for (int i = 1; i < 10000; ++i) {
        // The record is made first, exclusively: it claims the name.
        const std::string candidate = i == 1 ? name : name + "." + std::to_string(i);
        const fs::path info = infos / (candidate + ".trashinfo");
        const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        const bool written = WriteAll(fd, "[Trash Info]\nPath=" + EncodeTrashPath(absolute.string()) +
                                              "\nDeletionDate=" + TrashDeletionDate() + "\n");
        const bool closed = close(fd) == 0;
        std::error_code ignored;
        const fs::path target = files / candidate;
        if (!written || !closed || fs::exists(fs::symlink_status(target, ignored))) {
            fs::remove(info, ignored);
            if (!written || !closed) {
                error = std::make_error_code(std::errc::io_error);
                return false;
            }
            continue;
        }
        fs::rename(item, target, error);
        if (error && error.value() == EXDEV) {
            // Another file system: copied into the trash, then removed here.
            error.clear();
            fs::copy(item, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
            if (!error) fs::remove_all(item, error);
            if (error) fs::remove_all(target, ignored);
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
    const fs::file_status status = fs::symlink_status(from, error);
    if (error) return false;
    std::error_code ignored;
    const fs::file_status existing = fs::symlink_status(target, ignored);
    if (fs::is_directory(status)) {
        if (fs::exists(existing) && !fs::is_directory(existing)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return false;
        }
        if (!fs::exists(existing) && !fs::create_directory(target, from, error)) return false;
        fs::directory_iterator it(from, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            if (!CopyTree(it->path(), target / it->path().filename(), error)) return false;
        }
        return !error;
    }
    if (fs::is_directory(existing)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    if (fs::exists(existing) && !MoveToTrash(target, error)) return false;
    if (fs::is_symlink(status))
        fs::copy_symlink(from, target, error);
    else
        fs::copy_file(from, target, error);
    return !error;
}

// Copies (or moves) from into to: into it when to is a folder, else as it.
// Missing target folders are made; files of the same name are replaced, or
// the item takes a free name with renameOnCollision.
bool Transfer(const std::string& fromText, const std::string& toText, bool move, bool renameOnCollision)
{
    if (fromText.size() > MaxCopyPath || toText.size() > MaxCopyPath) {
        Fail(ENAMETOOLONG);
        return false;
    }
    const std::string fromPath = WithoutFinalSeparator(fromText);
    const std::string toPath = WithoutFinalSeparator(toText);
    if (fromPath.empty() || toPath.empty()) {
        Fail(ENOENT);
        return false;
    }
    const fs::path from = SystemPath(fromPath);
    std::error_code error;
    const fs::file_status fromStatus = fs::symlink_status(from, error);
    if (!fs::exists(fromStatus)) {
        Fail(ENOENT);
        return false;
    }
    fs::path target = SystemPath(toPath);
    if (fs::is_directory(target, error)) target /= from.filename();
    const bool collides = fs::exists(fs::symlink_status(target, error));
    if (collides && renameOnCollision) {
        if (!FreeName(target)) return false;
    } else if (collides && fs::equivalent(from, target, error)) {
        Fail(EEXIST);   // onto itself
        return false;
    }
    if (fs::is_directory(fromStatus) && IsWithin(target, from)) {
        Fail(EINVAL);   // into itself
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
        const bool replacesFile = fs::exists(existing) && !fs::is_directory(existing) && !fs::is_directory(fromStatus);
        if (replacesFile && !MoveToTrash(target, error)) {
            Fail(error);
            return false;
        }
        if (!fs::exists(fs::symlink_status(target, error))) {
            fs::rename(from, target, error);
            if (!error) return true;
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
        fs::remove_all(from, error);
        if (error) {
            Fail(error);
            return false;
        }
    }
    return true;
}

bool Delete(const std::string& pathText, bool contentsOnly)
{
    std::string path = pathText;
    if (contentsOnly) {
        // The folder's contents go and the folder stays. An empty path would
        // mean the current folder's contents: refused.
        if (path.empty() || path.size() + (EndsWithSeparator(path) ? 1 : 2) > MaxDeletePath) {
            Fail(path.empty() ? ENOENT : ENAMETOOLONG);
            return false;
        }
        std::error_code error;
        fs::directory_iterator it(SystemPath(path), error);
        if (error) {
            Fail(error);
            return false;
        }
        std::vector<fs::path> items;
        for (; it != fs::directory_iterator(); it.increment(error)) {
            if (error) break;
            items.push_back(it->path());
        }
        if (error) {
            Fail(error);
            return false;
        }
        for (const fs::path& item : items) {
            MoveToTrash(item, error);
            if (error) {
                Fail(error);
                return false;
            }
        }
        return true;
    }
    if (path.size() > MaxDeletePath) {
        Fail(ENAMETOOLONG);
        return false;
    }
    path = WithoutFinalSeparator(path);
    if (path.empty()) {
        Fail(ENOENT);
        return false;
    }
    std::error_code error;
    const fs::path item = SystemPath(path);
    if (!fs::exists(fs::symlink_status(item, error))) {
        Fail(ENOENT);
        return false;
    }
    if (!MoveToTrash(item, error)) {
        Fail(error);
        return false;
    }
    return true;
}

bool Reported(bool ok, bool showErrors, const std::string& what)
{
    if (!ok && showErrors) ShowLastError(what, "");
    return ok;
}

bool ReadMode(const std::string& path, mode_t& mode)
{
    struct stat status {};
    if (stat(ToSystemPath(path).c_str(), &status) != 0) return false;
    mode = status.st_mode;
    return true;
}

PackedDateTime FileTime(const std::string& path, bool created)
{
    PackedDateTime result;
    if (path.empty()) return result;
    struct statx status {};
    const unsigned wanted = created ? STATX_BTIME : STATX_MTIME;
    if (statx(AT_FDCWD, ToSystemPath(path).c_str(), 0, wanted, &status) != 0 || !(status.stx_mask & wanted))
        return result;
    const std::time_t seconds = static_cast<std::time_t>(created ? status.stx_btime.tv_sec : status.stx_mtime.tv_sec);
    std::tm fields{};
    if (ToLocalTime(seconds, fields)) {
        result.Time().Set(fields.tm_hour, fields.tm_min, fields.tm_sec);
        result.Date().Set(fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
    } else {
        result.Time().Set(-1, -1, -1);
        result.Date().Set(0, 0, 0);
    }
    return result;
}

}  // namespace

// ---- Listing and names ----

void ListFolder(const std::string& folder, const std::string& pattern, std::vector<std::string>& out,
                bool titlesOnly, int sortOrder)
{
    if (folder.empty()) return;
    std::string search = folder;
    if (!EndsWithSeparator(search)) search += PathSeparator;
    search += pattern;
    // The pattern may name a subfolder too: the mask is the last part.
    const std::size_t separator = LastSeparator(search);
    const std::string searchFolder = search.substr(0, separator + 1);
    const std::string mask = search.substr(separator + 1);

    std::vector<FileListEntry> entries;
    std::error_code error;
    fs::directory_iterator it(SystemPath(searchFolder), error);
    if (error) return;
    // Stepping on with an error code: a folder that changes while it is
    // read ends the listing instead of throwing.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        if (entry.is_directory(entryError)) continue;
        const std::string name = FromSystemPath(entry.path().filename().string());
        if (name == "." || name == ".." || !MatchesMask(name, mask)) continue;
        FileListEntry item;
        if (titlesOnly)
            ExtractFileTitle(name, item.name);
        else
            item.name = name;
        FileTimes(entry.path(), item.created, item.lastWritten);
        entries.push_back(std::move(item));
    }
    SortEntries(entries, sortOrder);
    out.reserve(out.size() + entries.size());
    for (FileListEntry& entry : entries) out.push_back(std::move(entry.name));
}

void AddTrailingBackslash(std::string& path)
{
    if (!path.empty() && !EndsWithSeparator(path)) path += PathSeparator;
}

void RemoveTrailingBackslash(std::string& path)
{
    if (EndsWithSeparator(path)) path.pop_back();
}

void JoinPath(std::string& out, const std::vector<std::string>& parts)
{
    out.clear();
    for (const std::string& part : parts) {
        out += part;
        out += PathSeparator;
    }
}

void SplitPathFolders(const std::string& path, std::vector<std::string>& out)
{
    PathParts parts;
    if (!SplitPath(path, parts)) return;
    const std::string& folder = parts.folder;
    std::size_t pos = 0;
    std::string networkPrefix;
    if (!folder.empty() && IsSeparator(folder[0])) {
        pos = 1;
        if (folder.size() > 1 && IsSeparator(folder[1])) {
            networkPrefix = folder.substr(0, 2);
            pos = 2;
        }
    }
    while (pos < folder.size()) {
        std::size_t end = folder.find_first_of("/\\", pos);
        if (end == std::string::npos) end = folder.size();
        if (end > pos) {
            out.push_back(networkPrefix + folder.substr(pos, end - pos));
            networkPrefix.clear();
        }
        pos = end + 1;
    }
}

void ExtractFileName(const std::string& path, std::string& out)
{
    PathParts parts;
    out = SplitPath(path, parts) ? parts.name + parts.extension : std::string();
}

void ExtractFileTitle(const std::string& path, std::string& out)
{
    PathParts parts;
    out = SplitPath(path, parts) ? parts.name : std::string();
}

void ExtractExtension(const std::string& path, std::string& out)
{
    PathParts parts;
    out = SplitPath(path, parts) ? parts.extension : std::string();
}

void ExtractFolder(const std::string& path, std::string& out)
{
    PathParts parts;
    out = SplitPath(path, parts) ? parts.folder : std::string();
}

void ExtractPathWithoutDrive(const std::string& path, std::string& out)
{
    PathParts parts;
    out = SplitPath(path, parts) ? parts.folder + parts.name + parts.extension : std::string();
}

void ExtractDrive(const std::string&, std::string& out)
{
    out.clear();
}

void ExtractDriveAndFolder(const std::string& path, std::string& out)
{
    ExtractFolder(path, out);
}

// ---- Tests, creation and attributes ----

bool PathExists(const std::string& path)
{
    if (path.empty()) return false;
    std::string name = path;
    if (name.size() > 1) RemoveTrailingBackslash(name);   // the root stays itself
    struct stat status {};
    return lstat(ToSystemPath(name).c_str(), &status) == 0;
}

bool CreateFolder(const std::string& path, const std::string& description, bool showMessage)
{
    bool created = true;
    if (mkdir(ToSystemPath(path).c_str(), 0777) != 0 && errno != EEXIST) {
        CaptureLastError();
        created = false;
        if (showMessage)
            ShowLastError("Could not create the " + description + " folder: " + path,
                          "Please fix the problem and try again");
    }
    // A folder on a network share may take a moment to show.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (PathExists(path)) break;
    }
    return created;
}

bool DuplicatePath(const std::string& path, bool isFile)
{
    std::string newPath = isFile ? path : WithoutFinalSeparator(path);
    const std::string source = newPath;
    do {
        if (isFile) {
            const std::size_t dot = newPath.rfind('.');
            newPath.insert(dot == std::string::npos ? newPath.size() : dot, "c");
        } else {
            const std::size_t separator = LastSeparator(newPath);
            newPath.insert(separator == std::string::npos ? 0 : separator + 1, "Copy of ");
        }
        if (newPath.size() > MaxCopyPath) {
            Fail(ENAMETOOLONG);
            return false;
        }
    } while (PathExists(newPath));
    return ShellCopy(source, newPath, true, false);
}

bool ShellCopy(const std::string& from, const std::string& to, bool renameOnCollision, bool /*silent*/)
{
    return Transfer(from, to, false, renameOnCollision);
}

bool ShellMove(const std::string& from, const std::string& to, bool renameOnCollision, bool /*silent*/)
{
    return Transfer(from, to, true, renameOnCollision);
}

bool ShellCopyWithWaitCursor(const std::string& from, const std::string& to, bool showErrors)
{
    CWaitCursor wait;
    return Reported(Transfer(from, to, false, false), showErrors, "Cannot copy " + from);
}

bool ShellMoveWithWaitCursor(const std::string& from, const std::string& to, bool showErrors)
{
    CWaitCursor wait;
    return Reported(Transfer(from, to, true, false), showErrors, "Cannot move " + from);
}

bool ShellDelete(const std::string& path, bool showErrors, bool contentsOnly)
{
    return Reported(Delete(path, contentsOnly), showErrors, "Cannot delete " + path);
}

bool ShellDeleteSilently(const std::string& path, bool clearReadOnly)
{
    CWaitCursor wait;
    if (clearReadOnly) ClearReadOnly(path);
    return Delete(path, false);
}

void ClearReadOnly(const std::string& path)
{
    mode_t mode = 0;
    if (!ReadMode(path, mode) || (mode & S_IWUSR)) return;
    chmod(ToSystemPath(path).c_str(), (mode & 07777) | S_IWUSR);
}

void SetReadOnly(const std::string& path)
{
    mode_t mode = 0;
    if (!ReadMode(path, mode) || !(mode & S_IWUSR)) return;
    chmod(ToSystemPath(path).c_str(), (mode & 07777) & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
}

bool IsReadOnly(const std::string& path)
{
    mode_t mode = 0;
    return ReadMode(path, mode) && !(mode & S_IWUSR);
}

PackedDateTime GetFileCreated(const std::string& path)
{
    return FileTime(path, true);
}

PackedDateTime GetFileLastWritten(const std::string& path)
{
    return FileTime(path, false);
}
