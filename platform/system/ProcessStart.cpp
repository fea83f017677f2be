/*
 * Starts a program detached from this process. StartProgram hands the request to the starter set
 * through SetProgramStarter when there is one; otherwise it requires an absolute path and calls
 * Spawn. Spawn forks twice and reads back an errno over a pipe to tell a failed start from a
 * successful one. SetProgramStarter swaps in a new starter and returns the previous one.
 */
#include "platform/system/ProcessStart.h"

#include "platform/system/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ProgramStarter& Starter()
{
    // An empty starter means StartProgram spawns the program itself.
    static ProgramStarter starter;
    return starter;
}

// Returns false on end of file or error before size bytes arrive; in Spawn, end of file means no
// failure was reported.
bool ReadFully(int fd, void* data, std::size_t size)
{
    char* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteFully(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Starts the program as a grandchild: the child forks it and exits at once,
// so the program is adopted by the system and never becomes our zombie. The
// grandchild reports a failed chdir or exec through a close-on-exec pipe.
bool Spawn(const ProgramStart& start)
{
    const std::string& path = start.path;
    const std::string& folder = start.workingFolder;
    std::vector<std::string> args;
    args.push_back(path);
    for (const std::string& a : start.arguments)
        args.push_back(a);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive until execv.
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    int report[2];
    // Close-on-exec makes a successful execv close the write end, while a failure can still write
    // its errno before exiting.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        CaptureLastError();
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        CaptureLastError();
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int error = errno;
            WriteFully(report[1], &error, sizeof error);
            ::_exit(127);
        }
        if (grandchild > 0)
            ::_exit(0);
        ::setsid();
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            const int error = errno;
            WriteFully(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::execv(path.c_str(), argv.data());
        const int error = errno;
        WriteFully(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int error = 0;
    // This read ends only once every write end is closed, which is why the parent closes its own
    // copy first.
    const bool failed = ReadFully(report[0], &error, sizeof error);
    ::close(report[0]);
    if (failed) {
        SetLastError(static_cast<std::uint32_t>(error));
        return false;
    }
    return true;
}

} // namespace

bool StartProgram(const ProgramStart& start)
{
    if (Starter())
        return Starter()(start);
    // execv does no PATH search, so a path that is empty or relative fails with ENOENT.
    if (start.path.empty() || start.path[0] != '/') {
        SetLastError(ENOENT);
        return false;
    }
    return Spawn(start);
}

ProgramStarter SetProgramStarter(ProgramStarter starter)
{
    // The current starter is moved out before the new one is stored, so the caller gets the
    // previous one back.
    ProgramStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}
