/*
 * Keeps the letters typed within pauseMs of each other and turns them into a search of the entry
 * list, starting from the selected entry.
 */
#include "platform/framework/TypeAhead.h"

#include "platform/framework/ListEntries.h"

#include <algorithm>

namespace {

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int TypeAhead::Type(const EntryList& entries, int current, char letter, std::uint64_t atMs)
{
    // A clock that went back, or a gap over pauseMs, starts a new prefix. For example, letters at
    // 100 and 1200 ms are 1100 apart, so the second begins afresh.
    if (atMs < lastMs_ || atMs - lastMs_ > pauseMs)
        typed_.clear();
    lastMs_ = atMs;
    typed_ += letter;
    const bool sameLetter =
        std::all_of(typed_.begin(), typed_.end(), [&](char c) { return Folded(c) == Folded(letter); });
    // Repeats of one letter search for that letter alone from current.
    if (sameLetter)
        return entries.Find(current, std::string(1, letter), false);
    // The selected entry may begin with the longer text already.
    return entries.Find(current > 0 ? current - 1 : -1, typed_, false);
}

void TypeAhead::Reset()
{
    typed_.clear();
    lastMs_ = 0;
}
