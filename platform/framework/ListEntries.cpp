/*
 * Keeps each list's entries, text plus a data value, in one vector, and provides the text
 * comparison the lists use. Only the ASCII letters fold to lower case; every other byte compares
 * as an unsigned value. Find walks the vector round from just after a start index and uses that
 * comparison for whole or leading matches.
 */
#include "platform/framework/ListEntries.h"

#include <algorithm>
#include <iterator>

namespace {

unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes outside A-Z, including those above 127, come back unchanged.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Compares the first n bytes of a and b without case.
int CompareFolded(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

int CompareEntryText(const std::string& a, const std::string& b)
{
    const int c = CompareFolded(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0)
        return c;
    // Equal up to the shorter length, so "abc" against "ABCD" gives -1, the shorter first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EntryTextBegins(const std::string& text, const std::string& prefix)
{
    // An empty prefix begins every text.
    return text.size() >= prefix.size() && CompareFolded(text.data(), prefix.data(), prefix.size()) == 0;
}

EntryList::EntryList(std::vector<std::string> texts)
{
    entries_.reserve(texts.size());
    for (std::string& text : texts)
        entries_.push_back(ListEntry{std::move(text), 0});
}

void EntryList::Insert(std::size_t at, ListEntry entry)
{
    // at may equal size() to append at the end.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void EntryList::Erase(std::size_t at)
{
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

void EntryList::Append(EntryList other)
{
    // An empty list takes other's vector whole rather than moving the entries one by one.
    if (entries_.empty()) {
        entries_ = std::move(other.entries_);
        return;
    }
    entries_.insert(entries_.end(), std::make_move_iterator(other.entries_.begin()),
                    std::make_move_iterator(other.entries_.end()));
}

int EntryList::Find(int start, const std::string& text, bool exact) const
{
    const int count = static_cast<int>(entries_.size());
    if (count == 0)
        return -1;
    // With 5 entries and start 3, the order is 4, 0, 1, 2, 3. Start 4 gives first 5, which the
    // modulo turns into 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        const std::string& entry = entries_[static_cast<std::size_t>(i)].text;
        if (exact ? CompareEntryText(entry, text) == 0 : EntryTextBegins(entry, text))
            return i;
    }
    return -1;
}
