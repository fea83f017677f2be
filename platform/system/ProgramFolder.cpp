/*
 * Reads the /proc/self/exe link to find the running program's file and splits that path into its
 * folder, kept with its trailing slash, and its name without extension. A test override held in a
 * function-local static replaces only the folder answer.
 */
#include "platform/system/ProgramFolder.h"

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"

#include <unistd.h>
#include <vector>

namespace {

std::string& Override()
{
    static std::string folder;
    return folder;
}

std::string ProgramPath()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            CaptureLastError();
            return std::string();
        }
        // readlink does not say when it cut the target short, so only an answer shorter than the
        // buffer is sure to be whole; doubling from 4096 gives up with an empty answer at 1 MiB.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() >= (1u << 20))
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string GetProgramFolder()
{
    if (!Override().empty())
        return Override();
    const std::string path = ProgramPath();
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    return path.substr(0, slash + 1);
}

std::string GetProgramName()
{
    const std::string path = ProgramPath();
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    // Requiring dot > 0 keeps a name that only begins with a dot whole instead of leaving it
    // empty.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return PathForDisplay(name);
}

void SetProgramFolderOverride(const std::string& folder)
{
    Override() = folder;
}
