#pragma once
// Choosing an entry of a list by typing the beginning of its text, as the
// platform's lists do. A letter selects the next entry, after the selected
// one and round to the top, whose text begins with it; letters typed within
// a second of each other spell the beginning of one entry ("mu" finds
// "Mug", the selected entry itself first), and the same letter typed again
// steps through the entries that begin with it. Letters compare without
// case (a-z and A-Z), as the lists' look-ups do.

#include <cstdint>
#include <string>

class EntryList;

class TypeAhead
{
public:
    // How long after one letter the next still goes on the same beginning.
    static constexpr std::uint64_t pauseMs = 1000;

    // The entry that typing letter (program code page) at atMs (the
    // milliseconds of TickMilliseconds) selects in entries, with entry
    // current selected (-1: none); -1 when no entry begins with what was
    // typed, and the selection then stays.
    int Type(const EntryList& entries, int current, char letter, std::uint64_t atMs);

    // Forgets the letters typed: the next one begins afresh.
    void Reset();

private:
    std::string typed_;
    std::uint64_t lastMs_ = 0;
};
