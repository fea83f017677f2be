#pragma once
// File and folder helpers: listing a folder's files in one of six orders,
// path text (trailing separators, the parts of a path, its folders), the
// existence test, folder creation with a message for the user, duplicating
// under a free name, copying, moving and deleting files and folders, the
// read-only state and a file's dates.
//
// Paths are the file system's own bytes, used exactly as given and never
// converted (a message shows one as program text); a length limit counts
// bytes. A folder separator is read as "/" or "\"; where one is written it
// is "/", the separator of this system. There are no drive letters here: a
// path's drive part is always empty.

#include "common/PackedDateTime.h"
#include "platform/framework/CString.h"

#include <string>
#include <vector>

// The separator that the helpers write.
constexpr char PathSeparator = '/';

// Orders of ListFolder; any other value keeps the order the folder gives.
enum FolderListOrder : int
{
    ListByNameAscending = 1,
    ListByNameDescending = 2,
    ListByCreatedOldestFirst = 3,
    ListByCreatedNewestFirst = 4,
    ListByLastWrittenOldestFirst = 5,
    ListByLastWrittenNewestFirst = 6,
};

// Appends to out the names of the folder's files (not folders) that match
// pattern (wildcards * and ?, letter case ignored as on the lab's Windows
// machines), without extensions when titlesOnly is set, in sortOrder. An
// empty folder text lists nothing; out is never cleared first.
void ListFolder(const std::string& folder, const std::string& pattern, std::vector<std::string>& out, bool titlesOnly,
                int sortOrder);

// A separator is added unless the path is empty or ends with one.
void AddTrailingBackslash(std::string& path);
// One final separator, if any, goes.
void RemoveTrailingBackslash(std::string& path);
// out becomes every part followed by a separator.
void JoinPath(std::string& out, const std::vector<std::string>& parts);
// Appends the folder names of the path's folder part in order (not the file
// name); a path that begins with two separators keeps them before its first
// name (a network path).
void SplitPathFolders(const std::string& path, std::vector<std::string>& out);

// The parts of a path: the folder runs up to and including the last
// separator, the extension is the last "." of the rest and what follows it,
// the name lies between. Paths longer than the system's path limit give
// empty parts.
void ExtractFileName(const std::string& path, std::string& out);  // name and extension
void ExtractFileTitle(const std::string& path, std::string& out); // name
void ExtractExtension(const std::string& path, std::string& out); // extension with its "."
void ExtractFolder(const std::string& path, std::string& out);    // folder with its separator
void ExtractPathWithoutDrive(const std::string& path, std::string& out);
void ExtractDrive(const std::string& path, std::string& out); // always empty here
void ExtractDriveAndFolder(const std::string& path, std::string& out);

// Whether a file or folder (or link) of that name exists; a final separator
// is ignored. False for an empty path.
bool PathExists(const std::string& path);

// Creates one folder level. Success also when it already exists. On failure
// with showMessage set, tells the user "Could not create the <description>
// folder: <path>", the system's reason and "Please fix the problem and try
// again". Then waits up to three seconds for the folder to appear.
bool CreateFolder(const std::string& path, const std::string& description, bool showMessage);

// Copies a file or folder to a free name beside it: listc.csv, listcc.csv,
// ... for a file, "Copy of Smith", "Copy of Copy of Smith", ... for a folder.
bool DuplicatePath(const std::string& path, bool isFile);

// Copy and move a file or folder (folders with everything in them). When
// "to" is an existing folder the item goes into it under its own name;
// otherwise "to" is the new name. Files of the same name are replaced
// without asking, the replaced ones going to the user's trash, and folders
// of the same name are merged into; with renameOnCollision the item instead
// takes a free name ("Copy of <name>", "Copy (2) of <name>", ...). Nothing
// is shown: the helpers have no progress window. True on success.
bool ShellCopy(const std::string& from, const std::string& to, bool renameOnCollision, bool silent);
bool ShellCopy(const CString& from, const CString& to, bool renameOnCollision, bool silent);
// Plain texts take the standard-string form.
inline bool ShellCopy(const char* from, const char* to, bool renameOnCollision, bool silent)
{
    return ShellCopy(std::string(from ? from : ""), std::string(to ? to : ""), renameOnCollision, silent);
}
bool ShellMove(const std::string& from, const std::string& to, bool renameOnCollision, bool silent);
// The same under the busy cursor; missing target folders are created, and
// with showErrors a failure is shown with the system's reason.
bool ShellCopyWithWaitCursor(const std::string& from, const std::string& to, bool showErrors);
bool ShellMoveWithWaitCursor(const std::string& from, const std::string& to, bool showErrors);
// Deletes a file or folder, or with contentsOnly everything in the folder
// but the folder itself. What is deleted goes to the user's trash (the
// desktop's recycle bin, $XDG_DATA_HOME/Trash or ~/.local/share/Trash), from
// which it can be put back.
bool ShellDelete(const std::string& path, bool showErrors, bool contentsOnly);
// Deletes under the busy cursor, showing nothing; with clearReadOnly the
// path's read-only state is cleared first.
bool ShellDeleteSilently(const std::string& path, bool clearReadOnly);

// Read-only here means that the owner may not write. Nothing happens when
// the state cannot be read or is already the one wanted.
void ClearReadOnly(const std::string& path);
void SetReadOnly(const std::string& path);
bool IsReadOnly(const std::string& path);

// The file's creation or last-write time in local time; the null date at
// 00:00:00 when the file is missing or the system keeps no such time.
PackedDateTime GetFileCreated(const std::string& path);
PackedDateTime GetFileLastWritten(const std::string& path);
