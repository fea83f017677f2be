#pragma once
// Text inside the program is Windows-1252; the file system and the window
// system speak UTF-8. These convert at that boundary.

#include <string>

// Every byte has a character (the five bytes Windows-1252 leaves undefined
// become the control characters of the same number), so this never fails
// and Utf8ToWindows1252 gives the bytes back.
std::string Windows1252ToUtf8(const std::string& text);

// Characters that Windows-1252 cannot hold, and bytes that are not UTF-8,
// become '?'; exact (when given) tells whether none did.
std::string Utf8ToWindows1252(const std::string& text, bool* exact = nullptr);

// A path as the program holds it, spelt for the file system, and back. A
// name that Windows-1252 cannot hold comes back with '?' in it, so that
// opening it fails as a missing file does.
inline std::string ToSystemPath(const std::string& programPath) { return Windows1252ToUtf8(programPath); }
inline std::string FromSystemPath(const std::string& systemPath, bool* exact = nullptr)
{
    return Utf8ToWindows1252(systemPath, exact);
}
