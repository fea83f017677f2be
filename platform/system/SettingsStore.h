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
// entry and replaces the file atomically (a temporary file in the same
// folder, flushed, then renamed), mode 0600. A missing, unreadable,
// oversized or corrupt file reads as empty; lines that cannot be read are
// skipped and the others kept. No exception leaves a store.

#include <map>
#include <string>
#include <utility>
#include <vector>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // False when the entry is missing (or, for ReadInt, is not an integer).
    virtual bool ReadInt(const std::string& section, const std::string& entry, int& value) const = 0;
    virtual bool ReadString(const std::string& section, const std::string& entry, std::string& value) const = 0;
    // False when the store could not keep the value.
    virtual bool WriteInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool WriteString(const std::string& section, const std::string& entry, const std::string& value) = 0;
};

// The entries of an INI text, in file order.
class IniDocument {
public:
    struct Entry {
        std::string name;
        std::string value;   // as stored: decimal digits or the text itself
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // Reads what can be read; bad lines are skipped, the first of repeated
    // entries is kept.
    static IniDocument Parse(const std::string& text);
    std::string Format() const;

    const std::string* Find(const std::string& section, const std::string& entry) const;
    void Set(const std::string& section, const std::string& entry, const std::string& value);
    const std::vector<Section>& Sections() const { return sections_; }

private:
    std::vector<Section> sections_;
};

// Integer text of the store: decimal, from -2147483648 to 4294967295 (an
// unsigned 32-bit value reads as the int of the same bits).
bool ParseStoredInt(const std::string& text, int& value);

class MemorySettingsStore : public SettingsStore {
public:
    bool ReadInt(const std::string& section, const std::string& entry, int& value) const override;
    bool ReadString(const std::string& section, const std::string& entry, std::string& value) const override;
    bool WriteInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override;
    const IniDocument& Document() const { return document_; }

private:
    IniDocument document_;
};

class IniSettingsStore : public SettingsStore {
public:
    // path as the file system spells it.
    explicit IniSettingsStore(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    bool ReadInt(const std::string& section, const std::string& entry, int& value) const override;
    bool ReadString(const std::string& section, const std::string& entry, std::string& value) const override;
    bool WriteInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override;

    // Files above this size read as empty.
    static constexpr long long MaxFileSize = 1 << 20;

private:
    IniDocument Load() const;
    bool Store(const std::string& section, const std::string& entry, const std::string& value);
    std::string path_;
};

// $XDG_CONFIG_HOME, else $HOME/.config (relative or empty values ignored);
// empty when neither gives a folder.
std::string SettingsBaseFolder();
// <base>/<registry key>/<application name>.ini (no key: <base>/<name>.ini).
std::string SettingsFilePath(const std::string& registryKey, const std::string& applicationName);
