#pragma once
// The entries of a combo box or list box (WindowState::entries).
//
// Lists given the same entries share them, copy on write: the pack editor's
// ten product lists hold one list of the catalogue's products. With the
// entries go, made once on first use and dropped at the first change, an
// index for finding an entry by its text and a backend's own form of the
// entries (converted texts, menu items), so that lists sharing entries also
// share those.

#include "platform/framework/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ListEntry
{
    std::string text;
    DWORD_PTR data = 0;
};

class EntryList
{
    struct Shared;

public:
    EntryList() = default;
    // A list of the texts, each with data 0.
    explicit EntryList(std::vector<std::string> texts);

    std::size_t size() const { return shared_ ? shared_->entries.size() : 0; }
    bool empty() const { return size() == 0; }
    const ListEntry& operator[](std::size_t index) const { return shared_->entries[index]; }
    std::vector<ListEntry>::const_iterator begin() const;
    std::vector<ListEntry>::const_iterator end() const;

    void Insert(std::size_t at, ListEntry entry);
    void Erase(std::size_t at);
    void Clear();
    void SetData(std::size_t at, DWORD_PTR data);
    // Appends other's entries; an empty list takes them over shared.
    void Append(const EntryList& other);

    // The first entry after start (start -1 or out of range: from the top),
    // searching round to start itself, whose text equals text (exact) or
    // begins with it, the letters a-z and A-Z compared without case; -1 when
    // none does.
    int Find(int start, const std::string& text, bool exact) const;

    // Lists that share their entries answer the same; it changes with every
    // change to the entries. Null for a list that never held entries.
    const void* Identity() const { return shared_.get(); }
    // A backend's own form of these entries, shared with every list that
    // shares them; dropped when the entries change.
    std::shared_ptr<void>& BackendForm() const;

    // A hold on the entries that does not keep them: they can be taken up
    // again (shared) for as long as some list holds them.
    class Watch
    {
    public:
        // The entries, or an empty list when no list holds them any longer.
        EntryList Take() const;

    private:
        friend class EntryList;
        std::weak_ptr<Shared> shared_;
    };
    Watch Watched() const;

private:
    struct Shared
    {
        std::vector<ListEntry> entries;
        bool watched = false; // a Watch may take these up: never changed in place
        // The exact look-up: a hash table (by text without case) of the
        // first entry of each text, the entries of one text chained in
        // ascending order.
        mutable std::vector<std::uint32_t> firstOfText;
        mutable std::vector<std::uint32_t> nextOfText;
        // The prefix look-up: entry numbers sorted by text without case
        // (then by number), and over that order a tree of the least entry
        // number of each span.
        mutable std::vector<std::uint32_t> order;
        mutable std::vector<std::uint32_t> leastTree;
        mutable std::shared_ptr<void> backend;
    };

    // The entries to change: unshared first, indexes and backend form dropped.
    std::vector<ListEntry>& Own();
    void BuildExactIndex() const;
    void BuildPrefixIndex() const;
    int FindExact(int start, const std::string& text) const;
    int FindPrefix(const std::string& text) const;
    std::uint32_t LeastIn(std::size_t from, std::size_t to) const;

    std::shared_ptr<Shared> shared_;
};

// Text comparison of the lists: the letters a-z and A-Z without case, then
// bytes as unsigned; shorter first when one text begins the other.
int CompareEntryText(const std::string& a, const std::string& b);
bool EntryTextBegins(const std::string& text, const std::string& prefix);
