#include "platform/framework/ListEntries.h"

#include <algorithm>
#include <cstring>

namespace {

// Lists shorter than this are searched entry by entry; an index would cost
// more than it saves.
constexpr std::size_t IndexedFrom = 64;

unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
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

constexpr std::uint32_t NoEntry = 0xFFFFFFFFu;

// FNV-1a over the text without case.
std::size_t FoldedHash(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        h ^= Fold(c);
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

const std::vector<ListEntry>& NoEntries()
{
    static const std::vector<ListEntry> none;
    return none;
}

} // namespace

int CompareEntryText(const std::string& a, const std::string& b)
{
    const int c = CompareFolded(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0)
        return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EntryTextBegins(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && CompareFolded(text.data(), prefix.data(), prefix.size()) == 0;
}

EntryList::EntryList(std::vector<std::string> texts) : shared_(std::make_shared<Shared>())
{
    shared_->entries.reserve(texts.size());
    for (std::string& text : texts)
        shared_->entries.push_back(ListEntry{std::move(text), 0});
}

std::vector<ListEntry>::const_iterator EntryList::begin() const
{
    return shared_ ? shared_->entries.cbegin() : NoEntries().cbegin();
}

std::vector<ListEntry>::const_iterator EntryList::end() const
{
    return shared_ ? shared_->entries.cend() : NoEntries().cend();
}

std::vector<ListEntry>& EntryList::Own()
{
    if (!shared_) {
        shared_ = std::make_shared<Shared>();
    } else if (shared_.use_count() > 1 || shared_->watched) {
        auto copy = std::make_shared<Shared>();
        copy->entries = shared_->entries;
        shared_ = std::move(copy);
    } else {
        // A change in place still gives the list a new identity.
        auto moved = std::make_shared<Shared>();
        moved->entries = std::move(shared_->entries);
        shared_ = std::move(moved);
    }
    return shared_->entries;
}

void EntryList::Insert(std::size_t at, ListEntry entry)
{
    auto& e = Own();
    e.insert(e.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void EntryList::Erase(std::size_t at)
{
    auto& e = Own();
    e.erase(e.begin() + static_cast<std::ptrdiff_t>(at));
}

void EntryList::Clear()
{
    if (!empty())
        shared_ = std::make_shared<Shared>();
}

void EntryList::SetData(std::size_t at, DWORD_PTR data)
{
    if (shared_->entries[at].data == data)
        return;
    Own()[at].data = data;
}

void EntryList::Append(const EntryList& other)
{
    if (other.empty())
        return;
    if (empty()) {
        shared_ = other.shared_;
        return;
    }
    const std::vector<ListEntry> added = other.shared_->entries; // other may be this list
    auto& e = Own();
    e.insert(e.end(), added.begin(), added.end());
}

std::shared_ptr<void>& EntryList::BackendForm() const
{
    if (!shared_)
        const_cast<EntryList*>(this)->shared_ = std::make_shared<Shared>();
    return shared_->backend;
}

EntryList EntryList::Watch::Take() const
{
    EntryList list;
    list.shared_ = shared_.lock();
    return list;
}

EntryList::Watch EntryList::Watched() const
{
    Watch watch;
    if (shared_) {
        shared_->watched = true;
        watch.shared_ = shared_;
    }
    return watch;
}

int EntryList::Find(int start, const std::string& text, bool exact) const
{
    const std::size_t n = size();
    if (n == 0)
        return -1;
    const int count = static_cast<int>(n);
    const bool fromTop = start < 0 || start >= count;
    if (n >= IndexedFrom && n < NoEntry) {
        if (exact)
            return FindExact(start, text);
        // A prefix search that starts after an entry goes entry by entry.
        if (fromTop)
            return FindPrefix(text);
    }
    const int first = fromTop ? 0 : start + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (first + k) % count;
        const std::string& entry = shared_->entries[static_cast<std::size_t>(i)].text;
        if (exact ? CompareEntryText(entry, text) == 0 : EntryTextBegins(entry, text))
            return i;
    }
    return -1;
}

void EntryList::BuildExactIndex() const
{
    const Shared& s = *shared_;
    const std::size_t n = s.entries.size();
    s.firstOfText.assign(2 * n + 1, NoEntry);
    s.nextOfText.assign(n, NoEntry);
    // The last entry of each chain so far, to append in ascending order.
    std::vector<std::uint32_t> last(s.firstOfText.size(), NoEntry);
    const std::size_t slots = s.firstOfText.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& text = s.entries[i].text;
        for (std::size_t at = FoldedHash(text) % slots;; at = at + 1 == slots ? 0 : at + 1) {
            const std::uint32_t head = s.firstOfText[at];
            if (head == NoEntry) {
                s.firstOfText[at] = last[at] = static_cast<std::uint32_t>(i);
                break;
            }
            if (CompareEntryText(s.entries[head].text, text) == 0) {
                s.nextOfText[last[at]] = static_cast<std::uint32_t>(i);
                last[at] = static_cast<std::uint32_t>(i);
                break;
            }
        }
    }
}

int EntryList::FindExact(int start, const std::string& text) const
{
    const Shared& s = *shared_;
    if (s.firstOfText.empty())
        BuildExactIndex();
    const std::size_t slots = s.firstOfText.size();
    std::uint32_t head = NoEntry;
    for (std::size_t at = FoldedHash(text) % slots;; at = at + 1 == slots ? 0 : at + 1) {
        head = s.firstOfText[at];
        if (head == NoEntry || CompareEntryText(s.entries[head].text, text) == 0)
            break;
    }
    if (head == NoEntry)
        return -1;
    // The entries of the text lie in ascending order: the first after start,
    // else round to the first of all.
    const int count = static_cast<int>(s.entries.size());
    if (start >= 0 && start < count)
        for (std::uint32_t i = head; i != NoEntry; i = s.nextOfText[i])
            if (static_cast<int>(i) > start)
                return static_cast<int>(i);
    return static_cast<int>(head);
}

void EntryList::BuildPrefixIndex() const
{
    const Shared& s = *shared_;
    const std::size_t n = s.entries.size();
    s.order.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        s.order[i] = static_cast<std::uint32_t>(i);
    std::sort(s.order.begin(), s.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = CompareEntryText(s.entries[a].text, s.entries[b].text);
        return c != 0 ? c < 0 : a < b;
    });
    // leastTree[size + i] is order[i]; each parent holds the lesser child.
    std::size_t size = 1;
    while (size < n)
        size *= 2;
    s.leastTree.assign(2 * size, NoEntry);
    for (std::size_t i = 0; i < n; ++i)
        s.leastTree[size + i] = s.order[i];
    for (std::size_t i = size - 1; i >= 1; --i)
        s.leastTree[i] = std::min(s.leastTree[2 * i], s.leastTree[2 * i + 1]);
}

std::uint32_t EntryList::LeastIn(std::size_t from, std::size_t to) const
{
    const std::vector<std::uint32_t>& tree = shared_->leastTree;
    std::uint32_t least = NoEntry;
    std::size_t lo = from + tree.size() / 2;
    std::size_t hi = to + tree.size() / 2;
    while (lo < hi) {
        if (lo & 1)
            least = std::min(least, tree[lo++]);
        if (hi & 1)
            least = std::min(least, tree[--hi]);
        lo /= 2;
        hi /= 2;
    }
    return least;
}

int EntryList::FindPrefix(const std::string& text) const
{
    const Shared& s = *shared_;
    if (s.order.empty())
        BuildPrefixIndex();
    // The texts that begin with text follow one another in the order, from
    // the first not below it.
    const auto lower =
        std::lower_bound(s.order.begin(), s.order.end(), text, [&](std::uint32_t i, const std::string& t) {
            return CompareEntryText(s.entries[i].text, t) < 0;
        });
    const auto upper = std::partition_point(lower, s.order.end(),
                                            [&](std::uint32_t i) { return EntryTextBegins(s.entries[i].text, text); });
    if (lower == upper)
        return -1;
    return static_cast<int>(
        LeastIn(static_cast<std::size_t>(lower - s.order.begin()), static_cast<std::size_t>(upper - s.order.begin())));
}
