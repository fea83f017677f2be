#pragma once
// Files for the tests to read, write and list byte for byte, and the kinds
// of things in a folder that are not regular files, made on demand.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace file_test {

// The file's bytes; what cannot be read (no file, a folder) reads as none.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in the folder, sorted.
inline std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binds a Unix socket at path and closes it again, which leaves the socket
// in the folder.
inline bool MakeSocket(const std::string& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (descriptor < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(descriptor);
    return bound;
}

// A thing that is not a regular file: make puts it at a path, and kind
// tells it by its status.
struct SpecialFile
{
    std::string name;
    std::function<bool(const std::string& path)> make;
    bool (*kind)(const std::filesystem::file_status&);
};

// A FIFO, a socket and a device, each named by its kind and suffix. The
// device is a node of its own for the superuser, who could replace the
// system's; elsewhere a link to the system's null device stands in, which a
// plain user cannot replace.
inline std::vector<SpecialFile> SpecialFiles(const std::string& suffix = "")
{
    namespace fs = std::filesystem;
    std::vector<SpecialFile> files = {
        {"fifo" + suffix, [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; },
         [](const fs::file_status& s) { return fs::is_fifo(s); }},
        {"socket" + suffix, MakeSocket, [](const fs::file_status& s) { return fs::is_socket(s); }},
    };
    if (::geteuid() == 0)
        files.push_back(
            {"device" + suffix,
             [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; },
             [](const fs::file_status& s) { return fs::is_character_file(s); }});
    else
        files.push_back({"device" + suffix,
                         [](const std::string& path) {
                             fs::create_symlink("/dev/null", path);
                             return true;
                         },
                         [](const fs::file_status& s) { return fs::is_character_file(s); }});
    return files;
}

} // namespace file_test
