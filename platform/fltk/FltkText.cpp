#include "platform/fltk/FltkText.h"

#include "platform/system/CodePage.h"

#include <cmath>

namespace {

std::string Doubled(const std::string& text, const char* specials)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        for (const char* s = specials; *s; ++s)
            if (c == *s) out += c;
        out += c;
    }
    return out;
}

}  // namespace

std::string LabelText(const std::string& programText) { return Doubled(Windows1252ToUtf8(programText), "@"); }

std::string EntryText(const std::string& programText) { return Doubled(Windows1252ToUtf8(programText), "@&"); }

std::string MenuCommandText(const std::string& programText)
{
    return LabelText(programText.substr(0, programText.find('\t')));
}

std::string EditDisplayText(const std::string& programText, bool multiLine)
{
    std::string utf8 = Windows1252ToUtf8(programText);
    if (!multiLine) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) out += utf8[i];
    return out;
}

std::string EditProgramText(const std::string& utf8, bool multiLine)
{
    std::string text = Utf8ToWindows1252(utf8);
    if (!multiLine) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

int DialogScale::X(int du) const { return static_cast<int>(std::lround(du * charWidth / 4.0)); }

int DialogScale::Y(int du) const { return static_cast<int>(std::lround(du * charHeight / 8.0)); }

int DialogScale::ListPixels(int originalPixels) const
{
    return static_cast<int>(std::lround(originalPixels * charWidth / 6.0));
}

int DialogScale::OriginalListPixels(int pixels) const
{
    return static_cast<int>(std::lround(pixels * 6.0 / charWidth));
}
