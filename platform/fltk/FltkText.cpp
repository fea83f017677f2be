/*
 * Converts text between the program's Windows-1252 form and the UTF-8 that FLTK widgets show,
 * doubling the characters FLTK gives a meaning of its own. The edit conversions also turn CRLF
 * into LF and back for multi-line fields. WrapText breaks a text to a pixel width using a
 * measuring function that the caller supplies. DialogScale turns dialog units and list widths into
 * pixels from the font's character size.
 */
#include "platform/fltk/FltkText.h"

#include "platform/system/CodePage.h"

#include <cmath>

namespace {

// Each character found in specials is written twice: "a@b" with "@" gives "a@@b".
std::string Doubled(const std::string& text, const char* specials)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        for (const char* s = specials; *s; ++s)
            if (c == *s)
                out += c;
        out += c;
    }
    return out;
}

} // namespace

std::string LabelText(const std::string& programText)
{
    // A label starting a symbol with '@' shows a plain '@' when it is doubled.
    return Doubled(Windows1252ToUtf8(programText), "@");
}

std::string EntryText(const std::string& programText)
{
    // Most entries are plain ASCII, the same in both forms: every drop-down
    // converts each of its entries.
    bool plain = true;
    for (char c : programText)
        plain = plain && static_cast<unsigned char>(c) < 0x80 && c != '@' && c != '&';
    if (plain)
        return programText;
    // Entries double '&' too, because in them it would mark a shortcut.
    return Doubled(Windows1252ToUtf8(programText), "@&");
}

std::string MenuCommandText(const std::string& programText)
{
    // Only the text before the first tab; with no tab, find gives npos and the whole text is kept.
    return LabelText(programText.substr(0, programText.find('\t')));
}

std::string EditDisplayText(const std::string& programText, bool multiLine)
{
    std::string utf8 = Windows1252ToUtf8(programText);
    if (!multiLine)
        return utf8;
    std::string out;
    out.reserve(utf8.size());
    // A '\r' just before '\n' is dropped and a lone '\r' stays: "a\r\nb" gives "a\nb".
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n'))
            out += utf8[i];
    return out;
}

std::string EditProgramText(const std::string& utf8, bool multiLine)
{
    std::string text = Utf8ToWindows1252(utf8);
    if (!multiLine)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '\n' already preceded by '\r' is left alone, so "\r\n" never becomes "\r\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string WrapText(const std::string& programText, int width, const std::function<int(const std::string&)>& widthOf)
{
    std::string out;
    out.reserve(programText.size() + programText.size() / 16);
    std::string line;                      // the line being filled
    std::size_t blank = std::string::npos; // its last blank
    bool wrapped = false;                  // it began at a break of ours
    std::size_t i = 0;
    while (i < programText.size()) {
        const char c = programText[i];
        if (c == '\n') {
            out += line;
            out += c;
            line.clear();
            blank = std::string::npos;
            wrapped = false;
            ++i;
            continue;
        }
        // No blank begins a line that a break began.
        if (c == ' ' && line.empty() && wrapped) {
            ++i;
            continue;
        }
        // An empty line takes its character even when too wide, so each line holds at least one
        // and the loop always moves on.
        if (line.empty() || widthOf(line + c) <= width) {
            if (c == ' ')
                blank = line.size();
            line += c;
            ++i;
            continue;
        }
        // The character does not fit: the line ends at its last blank, or
        // here; the character is placed again on the next line.
        std::string rest;
        // If "ab cd" fits but "ab cde" does not, the line ends as "ab", "cd" starts the next line,
        // and 'e' is tried again; with no blank the break falls before the character, as in a
        // path.
        if (c != ' ' && blank != std::string::npos) {
            rest = line.substr(blank + 1);
            line.resize(blank);
        }
        out += line;
        out += '\n';
        line = rest;
        blank = std::string::npos;
        wrapped = true;
    }
    out += line;
    return out;
}

int DialogScale::X(int du) const
{
    // Four dialog units per character width: 50 units at charWidth 7 give lround(87.5) = 88
    // pixels.
    return static_cast<int>(std::lround(du * charWidth / 4.0));
}

int DialogScale::Y(int du) const
{
    // Eight dialog units per character height.
    return static_cast<int>(std::lround(du * charHeight / 8.0));
}

int DialogScale::ListPixels(int originalPixels) const
{
    // List widths are scaled by the ratio of charWidth to 6; OriginalListPixels is the inverse,
    // with its own rounding.
    return static_cast<int>(std::lround(originalPixels * charWidth / 6.0));
}

int DialogScale::OriginalListPixels(int pixels) const
{
    return static_cast<int>(std::lround(pixels * 6.0 / charWidth));
}
