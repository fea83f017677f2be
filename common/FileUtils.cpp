/*
 * Path helpers: splitting a path into folder, name and extension, listing the files of a folder by
 * a Windows mask in a chosen order, creating folders, copying, moving and sending things to the
 * trash, read-only attributes, and file times. The public copy, move and delete calls all pass
 * through Transfer or Delete. These check lengths against the limits above and strip one final
 * separator before handing the path to the file-system layer. Their own failures set the
 * last-error code with an errno value, so Reported can show them the same way as file-system
 * failures. Every Extract call shares SplitPath and answers an empty string when any part is
 * longer than MaxPathPart.
 */
#include "common/FileUtils.h"

#include "common/SystemErrorMessages.h"
#include "common/TextUtils.h"
#include "platform/framework/Window.h"
#include "platform/system/CodePage.h"
#include "platform/system/FileSystem.h"
#include "platform/system/LastError.h"
#include "platform/system/Sleep.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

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

void Fail(int code)
{
    SetLastError(static_cast<std::uint32_t>(code));
}

// ---- Path parts ----

struct PathParts
{
    std::string folder; // up to and including the last separator
    std::string name;
    std::string extension; // from the last "." of the rest
};

// False when a part is longer than a part may be.
bool SplitPath(const std::string& path, PathParts& parts)
{
    const std::size_t separator = LastSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    parts.folder = path.substr(0, nameStart);
    const std::size_t dot = path.rfind('.');
    // A dot before the name start belongs to a folder and is ignored. So "dir/x.tar.gz" gives
    // folder "dir/", name "x.tar" and extension ".gz", while "a.b/c" gives name "c" and an empty
    // extension.
    const std::size_t nameEnd = dot == std::string::npos || dot < nameStart ? path.size() : dot;
    parts.name = path.substr(nameStart, nameEnd - nameStart);
    parts.extension = path.substr(nameEnd);
    // Each part is checked on its own, so a path longer than 255 characters still splits when no
    // single part is.
    return parts.folder.size() <= MaxPathPart && parts.name.size() <= MaxPathPart &&
           parts.extension.size() <= MaxPathPart;
}

// ---- Listing ----

// A Windows file mask: "*" any run, "?" any one character, letter case
// ignored; "*.*" matches every name, with or without a ".".
bool MatchesMask(const std::string& name, const std::string& mask)
{
    if (mask == "*.*")
        return true;
    // Greedy matching with backtracking: after a mismatch the last "*" absorbs one more name
    // character and matching resumes. For example, "a*c" against "abc": the "a" matches, then "c"
    // fails against "b", so the star takes "b" and "c" matches.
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
    // Trailing stars match an empty rest, so "ab*" matches "ab".
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

struct FileListEntry
{
    std::string name;
    std::int64_t created = 0;
    std::int64_t lastWritten = 0;
};

void SortEntries(std::vector<FileListEntry>& entries, int sortOrder)
{
    // stable_sort keeps the order in which the folder was read among equal keys. An unknown
    // sortOrder leaves that order as it is. Name orders compare bytes, so upper case comes before
    // lower case.
    auto by = [&entries](auto less) { std::stable_sort(entries.begin(), entries.end(), less); };
    switch (sortOrder) {
    case ListByNameAscending: by([](const FileListEntry& a, const FileListEntry& b) { return a.name < b.name; }); break;
    case ListByNameDescending:
        by([](const FileListEntry& a, const FileListEntry& b) { return a.name > b.name; });
        break;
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

// Copies (or moves) from into to, within the lengths the operations take.
bool Transfer(const std::string& fromText, const std::string& toText, bool move, bool renameOnCollision)
{
    // Lengths are checked before the final separator is stripped. So a 263-character path that
    // ends in a separator is refused even though the stripped path would fit.
    if (fromText.size() > MaxCopyPath || toText.size() > MaxCopyPath) {
        Fail(ENAMETOOLONG);
        return false;
    }
    const std::string fromPath = WithoutFinalSeparator(fromText);
    const std::string toPath = WithoutFinalSeparator(toText);
    // A path that was only a separator becomes empty here and fails as not found.
    if (fromPath.empty() || toPath.empty()) {
        Fail(ENOENT);
        return false;
    }
    return move ? MoveFileOrFolder(fromPath, toPath, renameOnCollision)
                : CopyFileOrFolder(fromPath, toPath, renameOnCollision);
}

bool Delete(const std::string& pathText, bool contentsOnly)
{
    std::string path = pathText;
    // Contents mode keeps any final separator and counts one more character when there is none.
    // That allows at most 256 characters without a final separator and 257 with one.
    if (contentsOnly) {
        // The folder's contents go and the folder stays. An empty path would
        // mean the current folder's contents: refused.
        if (path.empty() || path.size() + (EndsWithSeparator(path) ? 1 : 2) > MaxDeletePath) {
            Fail(path.empty() ? ENOENT : ENAMETOOLONG);
            return false;
        }
        return MoveFolderContentsToTrash(path);
    }
    // The whole-path case checks the length before stripping the separator, as Transfer does.
    if (path.size() > MaxDeletePath) {
        Fail(ENAMETOOLONG);
        return false;
    }
    path = WithoutFinalSeparator(path);
    if (path.empty()) {
        Fail(ENOENT);
        return false;
    }
    return MoveToTrash(path);
}

bool Reported(bool ok, bool showErrors, const std::string& what)
{
    // The message appears only on failure and only when asked for; the result passes through
    // unchanged.
    if (!ok && showErrors)
        ShowLastError(what, "");
    return ok;
}

PackedDateTime FileTime(const std::string& path, bool created)
{
    PackedDateTime result;
    // An empty path, a file whose times cannot be read, or a missing time of the requested kind
    // leaves the default PackedDateTime.
    if (path.empty())
        return result;
    FileTimes times;
    if (!ReadFileTimes(path, times) || !(created ? times.hasCreated : times.hasLastWritten))
        return result;
    const std::time_t seconds = static_cast<std::time_t>(created ? times.created : times.lastWritten);
    std::tm fields{};
    // tm counts months from 0 and years from 1900, hence the +1 and the +1900. A failed local
    // conversion stores -1 for each time field and 0 for each date field.
    if (ToLocalTime(seconds, fields)) {
        result.Time().Set(fields.tm_hour, fields.tm_min, fields.tm_sec);
        result.Date().Set(fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
    } else {
        result.Time().Set(-1, -1, -1);
        result.Date().Set(0, 0, 0);
    }
    return result;
}

} // namespace

// ---- Listing and names ----

void ListFolder(const std::string& folder, const std::string& pattern, std::vector<std::string>& out, bool titlesOnly,
                int sortOrder)
{
    // Entries are appended to out, which is never cleared; an empty folder argument appends
    // nothing.
    if (folder.empty())
        return;
    std::string search = folder;
    if (!EndsWithSeparator(search))
        search += PathSeparator;
    search += pattern;
    // The pattern may name a subfolder too: the mask is the last part.
    const std::size_t separator = LastSeparator(search);
    // For example, folder "D:\orders\" with pattern "sub\*.jpg" reads the folder "D:\orders\sub\"
    // with the mask "*.jpg".
    const std::string searchFolder = search.substr(0, separator + 1);
    const std::string mask = search.substr(separator + 1);

    std::vector<FolderEntry> found;
    if (!ReadFolder(searchFolder, found))
        return;
    std::vector<FileListEntry> entries;
    for (FolderEntry& entry : found) {
        // Folders and the dot entries are left out, as is any file whose name does not match the
        // mask.
        if (entry.isFolder || entry.name == "." || entry.name == ".." || !MatchesMask(entry.name, mask))
            continue;
        FileListEntry item;
        // With titlesOnly the extension is dropped before sorting, so name orders compare titles
        // and the returned names lack extensions.
        if (titlesOnly)
            ExtractFileTitle(entry.name, item.name);
        else
            item.name = std::move(entry.name);
        item.created = entry.created;
        item.lastWritten = entry.lastWritten;
        entries.push_back(std::move(item));
    }
    SortEntries(entries, sortOrder);
    out.reserve(out.size() + entries.size());
    for (FileListEntry& entry : entries)
        out.push_back(std::move(entry.name));
}

void AddTrailingBackslash(std::string& path)
{
    // An empty path stays empty, so no root separator is made from nothing.
    if (!path.empty() && !EndsWithSeparator(path))
        path += PathSeparator;
}

void RemoveTrailingBackslash(std::string& path)
{
    // Only one separator goes, so "dir//" becomes "dir/".
    if (EndsWithSeparator(path))
        path.pop_back();
}

void JoinPath(std::string& out, const std::vector<std::string>& parts)
{
    // out is cleared first; every part, including the last, is followed by a separator, and an
    // empty list gives an empty out.
    out.clear();
    for (const std::string& part : parts) {
        out += part;
        out += PathSeparator;
    }
}

// Only the folder part is split, so the file name is not listed, and out is appended to. A single
// leading separator is dropped. A leading double separator stays on the first folder, so
// \\srv\share\f.txt gives \\srv and share. Empty segments between doubled separators are skipped.
void SplitPathFolders(const std::string& path, std::vector<std::string>& out)
{
    PathParts parts;
    if (!SplitPath(path, parts))
        return;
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
        if (end == std::string::npos)
            end = folder.size();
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
    // The drive is never split out: it stays in the folder part. So ExtractPathWithoutDrive
    // answers the whole path and ExtractDriveAndFolder answers the same as ExtractFolder.
    out.clear();
}

void ExtractDriveAndFolder(const std::string& path, std::string& out)
{
    ExtractFolder(path, out);
}

// ---- Tests, creation and attributes ----

bool PathExists(const std::string& path)
{
    if (path.empty())
        return false;
    std::string name = path;
    if (name.size() > 1)
        RemoveTrailingBackslash(name); // the root stays itself
    return PathEntryExists(name);
}

bool CreateFolder(const std::string& path, const std::string& description, bool showMessage)
{
    const bool created = MakeFolder(path);
    if (!created && showMessage)
        ShowLastError("Could not create the " + description + " folder: " + PathForDisplay(path),
                      "Please fix the problem and try again");
    // A folder on a network share may take a moment to show.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0)
            Sleep(1000);
        if (PathExists(path))
            break;
    }
    // The answer is MakeFolder's, whether or not the folder showed up during the pauses. There are
    // at most three one-second pauses, and they happen even after a failed creation.
    return created;
}

bool DuplicatePath(const std::string& path, bool isFile)
{
    std::string newPath = isFile ? path : WithoutFinalSeparator(path);
    const std::string source = newPath;
    // Each round builds on the previous attempt until a free name is found. File "a.txt" tries
    // "ac.txt", then "acc.txt"; folder "x\y" tries "x\Copy of y", then "x\Copy of Copy of y".
    do {
        if (isFile) {
            const std::size_t dot = newPath.rfind('.');
            newPath.insert(dot == std::string::npos ? newPath.size() : dot, "c");
        } else {
            const std::size_t separator = LastSeparator(newPath);
            newPath.insert(separator == std::string::npos ? 0 : separator + 1, "Copy of ");
        }
        // The length is checked every round, so a long run of taken names ends in a name-too-long
        // failure.
        if (newPath.size() > MaxCopyPath) {
            Fail(ENAMETOOLONG);
            return false;
        }
    } while (PathExists(newPath));
    // A folder is copied from the path without its final separator, with renameOnCollision set.
    return ShellCopy(source, newPath, true, false);
}

bool ShellCopy(const std::string& from, const std::string& to, bool renameOnCollision, bool /*silent*/)
{
    return Transfer(from, to, false, renameOnCollision);
}

bool ShellCopy(const CString& from, const CString& to, bool renameOnCollision, bool silent)
{
    return ShellCopy(from.str(), to.str(), renameOnCollision, silent);
}

bool ShellMove(const std::string& from, const std::string& to, bool renameOnCollision, bool /*silent*/)
{
    return Transfer(from, to, true, renameOnCollision);
}

bool ShellCopyWithWaitCursor(const std::string& from, const std::string& to, bool showErrors)
{
    CWaitCursor wait;
    // The wait cursor lasts until the return and covers the whole transfer; the error message
    // names the source path.
    return Reported(Transfer(from, to, false, false), showErrors, "Cannot copy " + PathForDisplay(from));
}

bool ShellMoveWithWaitCursor(const std::string& from, const std::string& to, bool showErrors)
{
    CWaitCursor wait;
    return Reported(Transfer(from, to, true, false), showErrors, "Cannot move " + PathForDisplay(from));
}

bool ShellDelete(const std::string& path, bool showErrors, bool contentsOnly)
{
    return Reported(Delete(path, contentsOnly), showErrors, "Cannot delete " + PathForDisplay(path));
}

bool ShellDeleteSilently(const std::string& path, bool clearReadOnly)
{
    CWaitCursor wait;
    // Nothing is shown on failure; the last-error code set by Delete or the file-system layer is
    // left for the caller.
    if (clearReadOnly)
        ClearReadOnly(path);
    return Delete(path, false);
}

void ClearReadOnly(const std::string& path)
{
    bool readOnly = false;
    // The attribute is written only when it can be read and differs from the wanted state, so a
    // path whose state cannot be read is left alone.
    if (ReadReadOnlyState(path, readOnly) && readOnly)
        WriteReadOnlyState(path, false);
}

void SetReadOnly(const std::string& path)
{
    bool readOnly = false;
    if (ReadReadOnlyState(path, readOnly) && !readOnly)
        WriteReadOnlyState(path, true);
}

bool IsReadOnly(const std::string& path)
{
    bool readOnly = false;
    // An attribute that cannot be read counts as not read-only.
    return ReadReadOnlyState(path, readOnly) && readOnly;
}

PackedDateTime GetFileCreated(const std::string& path)
{
    return FileTime(path, true);
}

PackedDateTime GetFileLastWritten(const std::string& path)
{
    return FileTime(path, false);
}
