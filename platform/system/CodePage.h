#pragma once
// Text inside the program is Windows-1252; the window system speaks UTF-8.
// These convert text at that boundary. File names are not text: see
// PathForDisplay.

#include <string>

// Every byte has a character (the five bytes Windows-1252 leaves undefined
// become the control characters of the same number), so this never fails
// and Utf8ToWindows1252 gives the bytes back.
std::string Windows1252ToUtf8(const std::string& text);

// Characters that Windows-1252 cannot hold, and bytes that are not UTF-8,
// become '?'; exact (when given) tells whether none did.
std::string Utf8ToWindows1252(const std::string& text, bool* exact = nullptr);

// A path is the file system's own bytes: the program opens, saves, lists,
// compares and remembers it exactly as the system gave it or the user typed
// it, and never converts it. Only where a path is shown to the user does it
// become program text: read as UTF-8, with '?' for a character that
// Windows-1252 lacks and for a byte that is not UTF-8. Never open a file by
// what this gives.
inline std::string PathForDisplay(const std::string& path)
{
    return Utf8ToWindows1252(path);
}

// A path as the window system shows it, in UTF-8: its own bytes where they
// are UTF-8 (as the file system's names are), '?' for each byte that is not.
// For a title made from a path (CWnd::SetWindowTextWithPath).
std::string PathAsUtf8(const std::string& path);
