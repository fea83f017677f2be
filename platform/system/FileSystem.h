#pragma once
// The file system as the file and folder helpers use it: reading a folder,
// existence, making a folder, a file's times and read-only state, copying
// and moving files and folders, and the user's trash.
//
// Paths are the file system's own bytes, used exactly as given. A failure
// sets the last error (LastError.h) to the system's error code.

#include <cstdint>
#include <string>
#include <vector>

// One entry of a folder. Times are seconds since the epoch; 0 for a time
// the file system does not keep.
struct FolderEntry
{
    std::string name; // as the file system spells it
    bool isFolder = false;
    std::int64_t created = 0;
    std::int64_t lastWritten = 0;
};

// Appends the folder's entries ("." and ".." excluded) in the order the
// file system gives them. False when the folder cannot be read; a folder that
// changes while it is read ends the listing early.
bool ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// Whether anything (file, folder, link, even a dangling one) has that name.
bool PathEntryExists(const std::string& path);
bool PathTargetExists(const std::string& path); // links followed
bool IsRegularFile(const std::string& path);    // links followed
bool IsFolder(const std::string& path);         // links followed
// Whether both paths lead to one existing file (the same device and inode,
// links followed), by whatever names; false when either is missing.
bool IsSameFile(const std::string& a, const std::string& b);

// Makes one folder level; true also when the name already exists.
bool MakeFolder(const std::string& path);

// A file's birth and last-write times, each only when the system keeps it.
struct FileTimes
{
    bool hasCreated = false;
    bool hasLastWritten = false;
    std::int64_t created = 0;
    std::int64_t lastWritten = 0;
};
bool ReadFileTimes(const std::string& path, FileTimes& times);

// Read-only means that the owner may not write. Making a file read-only
// takes every write permission away; making it writable gives the owner
// back the right to write.
bool ReadReadOnlyState(const std::string& path, bool& readOnly);
bool WriteReadOnlyState(const std::string& path, bool readOnly);

// Copies (or moves) from to to: into it when to is an existing folder, else
// as it. Missing target folders are made. A file of the same name goes to
// the user's trash and is replaced, a folder of the same name is merged
// into; with renameOnCollision the item instead takes a free name beside it
// ("Copy of <name>", "Copy (2) of <name>", ...). A file and a folder never
// replace each other; nothing is copied into itself or onto itself.
bool CopyFileOrFolder(const std::string& from, const std::string& to, bool renameOnCollision);
bool MoveFileOrFolder(const std::string& from, const std::string& to, bool renameOnCollision);

// Moves a file or folder to the user's trash (the freedesktop.org trash:
// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash), with a record of where it
// came from and when, so that a file manager can put it back.
bool MoveToTrash(const std::string& path);
// Moves everything in the folder to the trash; the folder stays.
bool MoveFolderContentsToTrash(const std::string& folder);
