/*
 * Keeps settings in an INI text whose lines are stored exactly as read, so that a change rewrites
 * or inserts a single line and leaves comments, unread lines and line endings as they were. Parse
 * indexes sections and entries by names folded to ASCII lower case, from text converted to
 * Windows-1252 with backslash escapes undone; Set escapes and converts the other way.
 * MemorySettingsStore holds one IniDocument, while IniSettingsStore loads the file anew on every
 * read and write and saves through ReplaceFileContent with mode 0600, never overwriting a file it
 * could not read.
 */
#include "platform/system/SettingsStore.h"

#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include <unordered_map>
#include <unordered_set>

namespace {

// Only ASCII A to Z are folded, so names differing just in the case of those letters match; every
// other byte compares as it is.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string name)
{
    for (char& c : name)
        c = Fold(c);
    return name;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Bytes that are written as \xHH: controls, DEL, the bytes Windows-1252
// leaves undefined, and the characters that would end a name.
bool NeedsEscape(unsigned char b, bool name)
{
    if (b < 0x20 || b == 0x7F)
        return true;
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
        return true;
    if (name && (b == '=' || b == '[' || b == ']' || b == ';' || b == '#'))
        return true;
    return false;
}

std::string Escape(const std::string& text, bool name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string plain; // Windows-1252 with escapes, converted to UTF-8 below
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // A blank at either end is escaped because Parse trims blanks around names and values and
        // would drop it; e.g. the value " a" is written as \x20a.
        const bool edgeBlank = (b == ' ' || b == '\t') && (i == 0 || i + 1 == n);
        // A backslash is doubled so that Unescape reads it back as one backslash and not as the
        // start of an escape.
        if (b == '\\') {
            plain += "\\\\";
        } else if (edgeBlank || NeedsEscape(b, name)) {
            plain += "\\x";
            plain += hex[b >> 4];
            plain += hex[b & 0xF];
        } else {
            plain += static_cast<char>(b);
        }
    }
    // Escaping happens before the conversion, so each escaped byte reaches the file as plain ASCII
    // text.
    return Windows1252ToUtf8(plain);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// text is already Windows-1252; false for a bad escape.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Only a doubled backslash and \x with two hex digits are escapes; any other backslash, or
        // \x cut short at the end, makes the whole name or value invalid and Parse skips its line.
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// A raw tab is allowed, as Trim removes tabs at the edges; any other byte below 0x20 makes Parse
// skip the line.
bool HasRawControl(const std::string& line)
{
    for (unsigned char b : line)
        if (b < 0x20 && b != '\t')
            return true;
    return false;
}

} // namespace

// Takes an optional minus and decimal digits only, with no blanks or plus sign; magnitudes up to
// 0xFFFFFFFF wrap into int through uint32_t, so "4294967295" reads as -1, while anything below
// INT_MIN, an empty text or a lone "-" fails.
bool ParseStoredInt(const std::string& text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (negative) {
        v = -v;
        if (v < INT_MIN)
            return false;
    }
    value = static_cast<int>(static_cast<std::uint32_t>(v));
    return true;
}

IniDocument IniDocument::Parse(const std::string& text)
{
    IniDocument doc;
    // Folded names already read, so that a file of many entries reads in
    // time proportional to its size: sections by their index, and the
    // entries of each section.
    std::unordered_map<std::string, std::size_t> sectionIndex;
    std::vector<std::unordered_set<std::string>> entryNames;
    std::size_t current = 0;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::size_t lineIndex = doc.lines_.size();
        // The raw line, with its \r and its original bytes, is what Format writes back; only the
        // copy below is trimmed and converted.
        doc.lines_.push_back(text.substr(pos, end - pos));
        std::string line = doc.lines_.back();
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool exact = false;
        line = Trim(Utf8ToWindows1252(line, &exact));
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // Anything else belongs to the section it stands in: an entry added
        // to the section goes after it.
        if (inSection && line[0] != '[')
            doc.sectionEnd_[current] = lineIndex;
        // Such lines stay in lines_ and may move the section's end above, but are read as neither
        // header nor entry.
        if (!exact || HasRawControl(line))
            continue;
        if (line[0] == '[') {
            std::string name;
            inSection = false; // entries under a bad header are skipped too
            if (line.back() != ']' || !Unescape(Trim(line.substr(1, line.size() - 2)), name) || name.empty())
                continue;
            // A repeated header, in any case, reuses the first section's index, so its entries
            // join that section and new ones go after its latest line; e.g. [A] then later [a]
            // with x=1 gives A the entry x.
            const auto found = sectionIndex.emplace(Folded(name), doc.sections_.size());
            if (found.second) {
                doc.sections_.push_back(Section{name, {}});
                doc.entryLine_.emplace_back();
                doc.sectionEnd_.push_back(lineIndex);
                entryNames.emplace_back();
            }
            current = found.first->second;
            doc.sectionEnd_[current] = lineIndex;
            inSection = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        std::string name, value;
        if (!Unescape(Trim(line.substr(0, eq)), name) || name.empty())
            continue;
        if (!Unescape(Trim(line.substr(eq + 1)), value))
            continue;
        // Only the first of duplicate entry names (case folded) is indexed; later duplicates stay
        // in the text but are never read or changed.
        if (entryNames[current].insert(Folded(name)).second) {
            doc.sections_[current].entries.push_back(Entry{name, value});
            doc.entryLine_[current].push_back(lineIndex);
        }
    }
    return doc;
}

// Every stored line gets a \n, so a text lacking a final newline gains one, and an empty text
// stays empty.
std::string IniDocument::Format() const
{
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += '\n';
    }
    return out;
}

const std::string* IniDocument::Find(const std::string& section, const std::string& entry) const
{
    for (const Section& s : sections_) {
        if (!SameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (SameName(e.name, entry))
                return &e.value;
    }
    return nullptr;
}

// Every stored index at or after at moves down by one, so entryLine_ and sectionEnd_ keep pointing
// at the same text.
void IniDocument::InsertLine(std::size_t at, std::string text)
{
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    for (auto& lines : entryLine_)
        for (std::size_t& line : lines)
            if (line >= at)
                ++line;
    for (std::size_t& line : sectionEnd_)
        if (line >= at)
            ++line;
}

void IniDocument::Set(const std::string& section, const std::string& entry, const std::string& value)
{
    const std::string entryText = Escape(entry, true) + '=' + Escape(value, false);
    std::size_t target = sections_.size();
    for (std::size_t s = 0; s < sections_.size() && target == sections_.size(); ++s)
        if (SameName(sections_[s].name, section))
            target = s;
    // Lines written anew end as the lines around them do.
    const auto endedLike = [this](std::size_t line, std::string text) {
        // The \r is copied from the neighbouring line, so a file with CRLF endings stays CRLF; an
        // index past the end gives a plain line.
        if (line < lines_.size() && !lines_[line].empty() && lines_[line].back() == '\r')
            text += '\r';
        return text;
    };
    if (target == sections_.size()) {
        // A new section at the end, after a blank line.
        const std::size_t last = lines_.size() - 1; // none: past the end
        // A blank separator is added only when the last line holds text; an empty line or a lone
        // \r already is one.
        if (!lines_.empty() && !lines_.back().empty() && lines_.back() != "\r")
            lines_.push_back(endedLike(last, std::string()));
        sections_.push_back(Section{section, {}});
        entryLine_.emplace_back();
        // The header's own line is the section's end, so its first entry goes right after it.
        sectionEnd_.push_back(lines_.size());
        lines_.push_back(endedLike(last, '[' + Escape(section, true) + ']'));
    }
    Section& s = sections_[target];
    for (std::size_t e = 0; e < s.entries.size(); ++e) {
        if (SameName(s.entries[e].name, entry)) {
            s.entries[e].value = value;
            const std::size_t line = entryLine_[target][e];
            // The stored name's spelling is kept, so setting "Size" on an entry read as "size"
            // rewrites only the value.
            lines_[line] = endedLike(line, Escape(s.entries[e].name, true) + '=' + Escape(value, false));
            return;
        }
    }
    const std::size_t at = sectionEnd_[target] + 1;
    InsertLine(at, endedLike(at - 1, entryText));
    s.entries.push_back(Entry{entry, value});
    entryLine_[target].push_back(at);
    sectionEnd_[target] = at;
}

bool MemorySettingsStore::ReadInt(const std::string& section, const std::string& entry, int& value) const
{
    const std::string* v = document_.Find(section, entry);
    return v && ParseStoredInt(*v, value);
}

bool MemorySettingsStore::ReadString(const std::string& section, const std::string& entry, std::string& value) const
{
    const std::string* v = document_.Find(section, entry);
    if (!v)
        return false;
    value = *v;
    return true;
}

bool MemorySettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    return WriteString(section, entry, std::to_string(value));
}

// Empty names are refused because Parse would never read such a section or entry back; any
// exception thrown while setting becomes false.
bool MemorySettingsStore::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    if (section.empty() || entry.empty())
        return false;
    try {
        document_.Set(section, entry, value);
        return true;
    } catch (...) {
        return false;
    }
}

// doc is emptied first, so a missing file reads as no settings and a failed read leaves doc empty
// and answers false.
bool IniSettingsStore::Load(IniDocument& doc) const
{
    doc = IniDocument();
    std::string text;
    switch (ReadWholeFile(path_, MaxFileSize, text)) {
    case FileReadOutcome::Read: doc = IniDocument::Parse(text); return true;
    case FileReadOutcome::Missing: return true;
    case FileReadOutcome::Failed: break;
    }
    return false;
}

bool IniSettingsStore::ReadInt(const std::string& section, const std::string& entry, int& value) const
{
    // Each read loads and parses the file anew, ignoring whether loading worked, so an unreadable
    // file simply yields nothing.
    try {
        IniDocument doc;
        Load(doc);
        const std::string* v = doc.Find(section, entry);
        return v && ParseStoredInt(*v, value);
    } catch (...) {
        return false;
    }
}

bool IniSettingsStore::ReadString(const std::string& section, const std::string& entry, std::string& value) const
{
    try {
        IniDocument doc;
        Load(doc);
        const std::string* v = doc.Find(section, entry);
        if (!v)
            return false;
        value = *v;
        return true;
    } catch (...) {
        return false;
    }
}

bool IniSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    return Store(section, entry, std::to_string(value));
}

bool IniSettingsStore::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    return Store(section, entry, value);
}

namespace {

// Makes every missing folder of the file's path (mode 0700).
bool MakeFolders(const std::string& filePath)
{
    const std::size_t slash = filePath.find_last_of('/');
    // A path with no folder, or with the root as its only folder, needs nothing made.
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = filePath.substr(0, slash);
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i != folder.size() && folder[i] != '/')
            continue;
        const std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            CaptureLastError();
            return false;
        }
    }
    return true;
}

} // namespace

bool IniSettingsStore::Store(const std::string& section, const std::string& entry, const std::string& value)
{
    try {
        if (path_.empty() || section.empty() || entry.empty()) {
            SetLastError(EINVAL);
            return false;
        }
        IniDocument doc;
        // What could not be read is never replaced.
        if (!Load(doc))
            return false;
        const std::string* stored = doc.Find(section, entry);
        // An unchanged value writes nothing, so the file is left untouched.
        if (stored && *stored == value)
            return true;
        doc.Set(section, entry, value);
        const std::string text = doc.Format();
        // The size is checked before writing, so a store never makes a file that Load would refuse
        // as too large.
        if (static_cast<long long>(text.size()) > MaxFileSize) {
            SetLastError(EFBIG);
            return false;
        }
        if (!MakeFolders(path_))
            return false;
        // Mode 0600 is set whatever the old file had, and a failure at any step leaves the old
        // content in place.
        return ReplaceFileContent(path_, text, FilePermissions::Fixed(0600));
    } catch (...) {
        return false;
    }
}

std::string SettingsBaseFolder()
{
    // Only absolute values count; a relative or empty XDG_CONFIG_HOME or HOME is passed over, and
    // with neither usable the answer is empty.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

std::string SettingsFilePath(const std::string& registryKey, const std::string& applicationName)
{
    const std::string base = SettingsBaseFolder();
    if (base.empty() || applicationName.empty())
        return std::string();
    std::string path = base;
    // The key and the name are program text, spelt for the file system.
    if (!registryKey.empty())
        path += "/" + Windows1252ToUtf8(registryKey);
    // E.g. base "/home/u/.config", key "Key" and name "App" give "/home/u/.config/Key/App.ini"; an
    // empty key leaves out its folder.
    return path + "/" + Windows1252ToUtf8(applicationName) + ".ini";
}
