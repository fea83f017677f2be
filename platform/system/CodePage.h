#pragma once
// Text inside the program is Windows-1252; the window system speaks UTF-8.
// These convert text at that boundary. File names are not text: see
// PathForDisplay.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// Every byte has a character (the five bytes Windows-1252 leaves undefined
// become the control characters of the same number), so this never fails
// and Utf8ToWindows1252 gives the bytes back.
std::string Windows1252ToUtf8(const std::string& text);

// Characters that Windows-1252 cannot hold, and bytes that are not UTF-8,
// become '?'; exact (when given) tells whether none did.
std::string Utf8ToWindows1252(const std::string& text, bool* exact = nullptr);

// Files as tools write them back. A file of ours is Windows-1252, but a
// spreadsheet or a script that saves it again may write UTF-8, with or
// without a byte-order mark.
enum class TextEncoding
{
    Windows1252,
    Utf8
};

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// UTF-8 when the bytes begin with the byte-order mark, or when they are
// valid UTF-8 and hold at least one multi-byte sequence; Windows-1252
// otherwise. (Windows-1252 text with a byte above 0x7F is almost never valid
// UTF-8: "\xA3" alone is not.)
TextEncoding DetectTextEncoding(std::string_view bytes);

// Where and why UTF-8 text does not convert to Windows-1252 exactly.
struct Utf8Fault
{
    std::size_t offset = 0;      // of the byte that is not UTF-8, or of the character
    bool notUtf8 = false;        // else a character that Windows-1252 cannot hold
    std::uint32_t codePoint = 0; // that character
};

// Converts UTF-8 to Windows-1252 exactly. False at the first bytes that are
// not UTF-8 or the first character that Windows-1252 cannot hold (a C1
// control, the replacement character U+FFFD, an emoji); out then holds the
// text before it, and fault (when given) says where and why.
bool Utf8ToWindows1252Exactly(std::string_view text, std::string& out, Utf8Fault* fault = nullptr);

// A file's text as the program reads it, whatever a tool made of the file:
// Windows-1252 bytes as they are; UTF-8 converted, without its byte-order
// mark, each character that does not convert (and each byte that is not
// UTF-8) standing as NotConvertedMark, so that a reader can tell where the
// file holds what the program cannot read.
struct FileText
{
    std::string text;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool exact = true; // false when some character did not convert

    // Whether part of the text (a field read from it) holds a character that
    // did not convert.
    bool HoldsNotConverted(std::string_view part) const;
};

// 0x81: a byte that Windows-1252 leaves undefined and that no exact
// conversion gives, so in the text of a UTF-8 file it stands only for what
// did not convert. (In a Windows-1252 file it is a byte like any other.)
constexpr char NotConvertedMark = '\x81';

FileText ReadFileText(std::string bytes);
// The rest of the stream. A failure of the input ends the bytes there and
// marks the stream bad, as the field readers do; memory running out goes
// on to the caller. expectedSize, when the caller knows it (the size of the
// file being read), takes the bytes into memory of that size at once
// rather than in growing steps: at start-up the catalogue's memory is all
// fresh, and every step would be new memory again.
FileText ReadFileText(std::istream& in, std::uint64_t expectedSize = 0);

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
