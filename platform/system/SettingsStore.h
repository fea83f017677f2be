#pragma once
// The per-user settings store: integers and texts by section and entry.
//
// IniSettingsStore keeps them in an INI file, one [section] per section and
// one "entry=value" line per entry; integers in decimal, texts escaped so
// that every byte comes back ("\\" for a backslash, "\xHH" for control
// bytes and for blanks at either end, other characters as UTF-8). Section
// and entry names match without regard to the case of a-z.
//
// Every read reads the file afresh and every write re-reads it, changes one
// entry and replaces the file safely (ReplaceFileContent: written beside it,
// flushed, then put in its place; through a symbolic link to the file it
// names), mode 0600. A write of the value the entry already holds leaves the
// file untouched: the program writes some settings at every start and every
// open, mostly unchanged, and each replacement waits for the disk. A missing, unreadable, oversized or corrupt file reads
// as empty; lines that cannot be read are skipped and the others used. A
// write never destroys what could not be read: while the file exists but
// cannot be read whole, every write fails and the file stays as it is, and
// a rewrite keeps the lines it cannot read as they are. A write with an
// empty section or entry name fails. No exception leaves a store.

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // False when the entry is missing (or, for ReadInt, is not an integer).
    virtual bool ReadInt(const std::string& section, const std::string& entry, int& value) const = 0;
    virtual bool ReadString(const std::string& section, const std::string& entry, std::string& value) const = 0;
    // False when the store could not keep the value.
    virtual bool WriteInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool WriteString(const std::string& section, const std::string& entry, const std::string& value) = 0;
};

// The entries of an INI text, in file order, and the text's lines, so that
// a rewrite keeps every line it does not change as it was: comments, blank
// lines, lines it cannot read and repeated entries alike.
class IniDocument
{
public:
    struct Entry
    {
        std::string name;
        std::string value; // as stored: decimal digits or the text itself
    };
    struct Section
    {
        std::string name;
        std::vector<Entry> entries;
    };

    // Reads what can be read; bad lines are skipped (and kept as text), the
    // first of repeated entries is kept.
    static IniDocument Parse(const std::string& text);
    // The lines as read, each ending in a line feed; a changed entry's line
    // is written anew, an added entry goes after the last line of its
    // section, and an added section at the end.
    std::string Format() const;

    const std::string* Find(const std::string& section, const std::string& entry) const;
    void Set(const std::string& section, const std::string& entry, const std::string& value);
    const std::vector<Section>& Sections() const { return sections_; }

private:
    void InsertLine(std::size_t at, std::string text);

    std::vector<Section> sections_;
    std::vector<std::string> lines_;                  // without their line feed
    std::vector<std::vector<std::size_t>> entryLine_; // line of each entry
    std::vector<std::size_t> sectionEnd_;             // line after which an entry is added
};

// Integer text of the store: decimal, from -2147483648 to 4294967295 (an
// unsigned 32-bit value reads as the int of the same bits).
bool ParseStoredInt(const std::string& text, int& value);

class MemorySettingsStore : public SettingsStore
{
public:
    bool ReadInt(const std::string& section, const std::string& entry, int& value) const override;
    bool ReadString(const std::string& section, const std::string& entry, std::string& value) const override;
    bool WriteInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override;
    const IniDocument& Document() const { return document_; }

private:
    IniDocument document_;
};

class IniSettingsStore : public SettingsStore
{
public:
    // path as the file system spells it.
    explicit IniSettingsStore(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    bool ReadInt(const std::string& section, const std::string& entry, int& value) const override;
    bool ReadString(const std::string& section, const std::string& entry, std::string& value) const override;
    bool WriteInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override;

    // Files above this size read as empty, and a write that would make the
    // file larger fails.
    static constexpr long long MaxFileSize = 1 << 20;

private:
    // False when the file exists but could not be read (doc is then empty).
    bool Load(IniDocument& doc) const;
    bool Store(const std::string& section, const std::string& entry, const std::string& value);
    std::string path_;
};

// $XDG_CONFIG_HOME, else $HOME/.config (relative or empty values ignored);
// empty when neither gives a folder.
std::string SettingsBaseFolder();
// <base>/<registry key>/<application name>.ini (no key: <base>/<name>.ini).
std::string SettingsFilePath(const std::string& registryKey, const std::string& applicationName);
