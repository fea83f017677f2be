#pragma once
// The entries of a combo box or list box (WindowState::entries), each list
// with its own.

#include "platform/framework/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

struct ListEntry
{
    std::string text;
    DWORD_PTR data = 0;
};

class EntryList
{
public:
    EntryList() = default;
    // A list of the texts, each with data 0.
    explicit EntryList(std::vector<std::string> texts);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const ListEntry& operator[](std::size_t index) const { return entries_[index]; }
    std::vector<ListEntry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<ListEntry>::const_iterator end() const { return entries_.end(); }

    void Insert(std::size_t at, ListEntry entry);
    void Erase(std::size_t at);
    void Clear() { entries_.clear(); }
    void SetData(std::size_t at, DWORD_PTR data) { entries_[at].data = data; }
    // Appends other's entries.
    void Append(EntryList other);

    // The first entry after start (start -1 or out of range: from the top),
    // searching round to start itself, whose text equals text (exact) or
    // begins with it, the letters a-z and A-Z compared without case; -1 when
    // none does.
    int Find(int start, const std::string& text, bool exact) const;

private:
    std::vector<ListEntry> entries_;
};

// Text comparison of the lists: the letters a-z and A-Z without case, then
// bytes as unsigned; shorter first when one text begins the other.
int CompareEntryText(const std::string& a, const std::string& b);
bool EntryTextBegins(const std::string& text, const std::string& prefix);
