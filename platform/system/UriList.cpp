/*
 * Splits a text/uri-list into lines, drops blank and '#' lines, and turns each remaining line into
 * a local path through LinePath. LinePath takes plain absolute paths as they are, and file: URIs
 * only when their host is empty or localhost, percent-decoding what remains.
 */
#include "platform/system/UriList.h"

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is.
std::string PercentDecode(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both hex digits must exist: a "%2" at the very end makes i + 2 reach the size, so the
        // '%' is copied as it is.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Two digits make one byte: "%2F" gives 2 * 16 + 15 = 47, a '/'. "%00" yields a
                // zero byte.
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool StartsWithNoCase(const std::string& s, const char* prefix)
{
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size())
            return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // Only the characters of s are lowered, so every prefix passed in must be written in lower
        // case.
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The path of one line, or empty when the line names no local file.
std::string LinePath(const std::string& line)
{
    if (!line.empty() && line[0] == '/')
        return line;
    if (!StartsWithNoCase(line, "file:"))
        return {};
    std::string rest = line.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        const std::size_t slash = rest.find('/', 2);
        if (slash == std::string::npos)
            return {};
        const std::string host = rest.substr(2, slash - 2);
        if (!host.empty() && host != "localhost")
            return {};
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/')
        return {};
    return PercentDecode(rest);
}

} // namespace

std::vector<std::string> ParseUriList(const std::string& text)
{
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Strips the CR of a CR LF ending. The last line may lack a line feed and is still read.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string path = LinePath(line);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}
