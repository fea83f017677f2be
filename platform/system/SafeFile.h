#pragma once
// Reading and replacing whole files so that nothing is lost: the program's
// saves (pack templates, the settings file) and its reads of a file by name.
// Paths are as the file system spells them (UTF-8). Every failure leaves the
// system's reason as the last error.

#include <functional>
#include <string>
#include <sys/types.h>

// Opens a regular file for reading (links followed). Anything else (a
// folder, a FIFO, a device, a socket) is refused without being opened for
// reading, so that neither a FIFO without a writer nor an endless device
// can stall the program: EISDIR for a folder, EINVAL for the others.
// Answers the descriptor (close-on-exec), or -1.
int OpenRegularFileForReading(const std::string& path);

// A name by which the file open on descriptor can be opened again, the
// very same file even if its name has changed meanwhile.
std::string NameOfOpenFile(int descriptor);

enum class FileReadOutcome
{
    Read,    // bytes hold the whole file
    Missing, // there is no file of that name
    Failed,  // there is one, but it could not be read whole
};

// Reads a whole regular file of at most maxSize bytes; a larger one fails
// with EFBIG.
FileReadOutcome ReadWholeFile(const std::string& path, long long maxSize, std::string& bytes);

// How a replaced file's permissions are set.
struct FilePermissions
{
    // Exactly this mode, whatever the file had.
    static FilePermissions Fixed(mode_t mode) { return {true, mode}; }
    // Those the file had; a new file gets the usual ones (0666 less the
    // umask).
    static FilePermissions Kept() { return {false, 0}; }

    bool fixed;
    mode_t mode;
};

// Gives the file at path the content bytes so that the old content is never
// lost: the new content is written beside it and flushed to the disk, and
// only then takes the file's name in one step. A symbolic link is followed
// (also one whose file does not exist yet), so the file it names is
// replaced and the link stays. Where the file system can, the new file has
// no name until it is complete, so a save killed midway leaves nothing
// behind; elsewhere it has a short temporary name, so that no legal file
// name is made too long. False when any step fails, with the file as it was
// and no temporary file left; failedAt then tells how far it came.
//
// Only what a direct write could write is replaced: a regular file that
// this user may open for writing (else the system's reason, EACCES for a
// read-only file). A folder fails with EISDIR, anything else that is no
// regular file (a FIFO, a device, a socket) with EINVAL, and stays. The
// replaced file keeps its owner and group where this user may give them
// (the superuser always).
enum class ReplaceStage
{
    Opening, // the file could not be opened for writing: its name leads to no
             // place a file can be (no such folder, a name too long, a loop
             // of links), or no new file can be made there (no right, a
             // read-only file system)
    Writing, // the new file was made, but writing, flushing or putting it in
             // the file's place failed (a full disk)
};
bool ReplaceFileContent(const std::string& path, const std::string& bytes, FilePermissions permissions,
                        ReplaceStage* failedAt = nullptr);

// The steps of the routines above, where a test may inject a failure.
enum class FileStep
{
    Read,          // reading a file's bytes
    OpenToWrite,   // opening the file to be replaced for writing, which
                   // tells whether this user may write it
    CreateUnnamed, // making the unnamed new file (EOPNOTSUPP: as on a file
                   // system that has none, so a named one is made)
    Write,         // writing the new content
    Sync,          // flushing it to the disk
    Link,          // naming the complete unnamed file (on failure the
                   // content is written again into a named one)
    Rename,        // putting the new file in the old one's place
    StreamRead,    // reading a block of a file open as a stream
                   // (TextInputFile); a probe may also throw here, as
                   // memory running out in the read would
};

// Called before each step; an answer other than 0 makes the step fail with
// that error code. Tests only; an empty probe removes it. Returns the former
// probe.
using FileFaultProbe = std::function<int(FileStep step)>;
FileFaultProbe SetFileFaultProbe(FileFaultProbe probe);
// The probe's answer for step, 0 without a probe, for the steps taken
// outside these routines.
int InjectedFileFault(FileStep step);
