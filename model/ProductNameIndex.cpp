#include "model/ProductNameIndex.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>

#include "common/HelperTeam.h"
#include "model/ProductDetails.h"

ProductNameIndex::Tuning& ProductNameIndex::Settings()
{
    static Tuning tuning;
    return tuning;
}

std::uint64_t ProductNameIndex::Hash(std::string_view text)
{
    // FNV-1a, then a final mix so that every bit depends on every byte.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

std::size_t ProductNameIndex::SlotOf(std::uint64_t hash) const
{
    // The low half of the hash scaled to the table (the high half is the tag).
    return static_cast<std::size_t>(((hash & 0xFFFFFFFFull) * slots_.size()) >> 32);
}

bool ProductNameIndex::Holds(const Products& products, const Slot& slot, std::uint32_t tag,
                             std::string_view name) const
{
    if (slot.tag != tag)
        return false;
    const auto found = products.find(slot.Id());
    return found != products.end() && found->second && nameOf_(*found->second) == name;
}

bool ProductNameIndex::Start(std::size_t products, bool writeHere)
{
    const std::size_t size = products * 2 + 1;
    if (slots_.size() == size) {
        std::fill(slots_.begin(), slots_.end(), Slot::Of(Empty, 0));
        return false;
    }
    // A table of another size: new memory, empty as it comes.
    decltype(slots_) fresh(size);
    slots_.swap(fresh);
    if (!writeHere)
        return true;
    std::fill(slots_.begin(), slots_.end(), Slot::Of(Empty, 0));
    return false;
}

namespace {

// A slot's compare-and-swap: an atomic one where threads share the table.
template <bool Shared, class Slot>
bool Exchange(Slot* slot, Slot* seen, const Slot& mine)
{
    if (!Shared) {
        *slot = mine;
        return true;
    }
    return __atomic_compare_exchange(slot, seen, const_cast<Slot*>(&mine), false, __ATOMIC_RELAXED,
                                     __ATOMIC_RELAXED);
}

} // namespace

// Products are added in any order, by several threads at once (Shared) or
// by one. A slot, once taken, keeps its name for good (only its product may
// change, to a lower ID of the same name), so every thread adding a name
// walks the same slots to the one place the name has; there the lowest ID
// wins.
template <bool Shared>
void ProductNameIndex::AddShared(const Products& products, std::uint32_t id, std::string_view name,
                                 std::uint64_t hash)
{
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const Slot mine = Slot::Of(id, tag);
    const std::size_t size = slots_.size();
    for (std::size_t at = SlotOf(hash);; at = at + 1 == size ? 0 : at + 1) {
        Slot* slot = &slots_[at];
        Slot seen;
        // The slots carry only numbers and the products are not changed
        // while the build runs: no ordering is needed beside the slot's own.
        if (Shared)
            __atomic_load(slot, &seen, __ATOMIC_RELAXED);
        else
            seen = *slot;
        for (;;) {
            if (seen.Id() == Empty) {
                if (Exchange<Shared>(slot, &seen, mine))
                    return;
                continue; // taken meanwhile: look at what took it
            }
            if (!Holds(products, seen, tag, name))
                break;
            if (seen.Id() < id)
                return;
            if (Exchange<Shared>(slot, &seen, mine))
                return;
        }
    }
}

// The threads (or this one alone) take ranges of IDs in turn: many more ranges than threads, so
// that IDs spread unevenly still share out.
void ProductNameIndex::BuildInParallel(const Products& products, ProductNameIndex* const* indexes,
                                       std::size_t count, HelperTeam* helpers)
{
    if (products.empty())
        return;
    const std::uint64_t first = products.begin()->first;
    const std::uint64_t last = std::prev(products.end())->first;
    const std::uint64_t ranges = std::max<std::uint64_t>(
        1, std::min<std::uint64_t>(last - first + 1, products.size() / std::max<std::size_t>(Settings().blockProducts, 1)));
    const auto rangeStart = [&](std::uint64_t r) { return first + (last - first + 1) * r / ranges; };
    std::atomic<std::uint64_t> nextRange{0};
    const auto addRanges = [&]() {
        for (;;) {
            const std::uint64_t r = nextRange.fetch_add(1, std::memory_order_relaxed);
            if (r >= ranges)
                return;
            auto from = products.lower_bound(static_cast<std::uint32_t>(rangeStart(r)));
            const auto to = r + 1 == ranges ? products.end() : products.lower_bound(static_cast<std::uint32_t>(rangeStart(r + 1)));
            // A few products at a time: their slots are fetched into the
            // cache together, before any is looked at.
            constexpr std::size_t group = 16;
            struct Named {
                std::uint32_t id;
                std::string_view name;
                std::uint64_t hash;
            };
            Named named[group][MaxIndexes];
            while (from != to) {
                std::size_t n = 0;
                for (; n < group && from != to; ++from) {
                    const auto& [id, product] = *from;
                    // The highest ID reads as "no product" (-1) whether found or not.
                    if (!product || id == Empty)
                        continue;
                    for (std::size_t i = 0; i < count; ++i) {
                        const std::string_view name = indexes[i]->nameOf_(*product);
                        const std::uint64_t hash = Hash(name);
                        __builtin_prefetch(&indexes[i]->slots_[indexes[i]->SlotOf(hash)], 1);
                        named[n][i] = Named{id, name, hash};
                    }
                    ++n;
                }
                for (std::size_t k = 0; k < n; ++k)
                    for (std::size_t i = 0; i < count; ++i) {
                        const Named& one = named[k][i];
                        if (helpers)
                            indexes[i]->AddShared<true>(products, one.id, one.name, one.hash);
                        else
                            indexes[i]->AddShared<false>(products, one.id, one.name, one.hash);
                    }
            }
        }
    };
    if (!helpers) {
        addRanges();
        return;
    }
    helpers->Start(addRanges);
    addRanges();
    helpers->Wait();
}

void ProductNameIndex::Build(const Products& products, ProductNameIndex* const* indexes, std::size_t count,
                             HelperTeam* helpers, const std::function<void()>& tablesMade)
{
    const Tuning& tuning = Settings();
    unsigned threads = 1;
    if (helpers && helpers->Size() > 0 && products.size() >= tuning.helpersFrom) {
        // Threads already running cost nothing to start.
        threads = helpers->Size() + 1;
    } else {
        helpers = nullptr;
        if (products.size() >= tuning.parallelFrom)
            threads = HelperTeam::Threads(tuning.threads);
    }
    bool fresh = false;
    for (std::size_t i = 0; i < count; ++i)
        fresh = indexes[i]->Start(products.size(), threads <= 1) || fresh;
    if (tablesMade)
        tablesMade();
    std::unique_ptr<HelperTeam> own;
    if (threads > 1 && !helpers) {
        own = std::make_unique<HelperTeam>(threads - 1);
        helpers = own->Size() > 0 ? own.get() : nullptr;
    }
    if (fresh && helpers) {
        // The new tables' pages are first written by all the threads, before
        // any slot is looked at: a page first read is mapped twice.
        constexpr std::size_t piece = 64 * 1024; // bytes
        std::vector<std::size_t> firstPiece(count + 1, 0);
        for (std::size_t i = 0; i < count; ++i)
            firstPiece[i + 1] = firstPiece[i] + (indexes[i]->slots_.size() * sizeof(Slot) + piece - 1) / piece;
        std::atomic<std::size_t> next{0};
        const auto touch = [&]() {
            std::size_t i = 0;
            for (std::size_t p = next.fetch_add(1); p < firstPiece[count]; p = next.fetch_add(1)) {
                while (p >= firstPiece[i + 1])
                    ++i;
                auto* const bytes = reinterpret_cast<volatile char*>(indexes[i]->slots_.data());
                const std::size_t size = indexes[i]->slots_.size() * sizeof(Slot);
                const std::size_t from = (p - firstPiece[i]) * piece;
                for (std::size_t at = from; at < std::min(from + piece, size); at += 4096)
                    bytes[at] = 0;
            }
        };
        helpers->Start(touch);
        touch();
        helpers->Wait();
    }
    // Up to MaxIndexes indexes share one walk of the products.
    for (std::size_t first = 0; first < count; first += MaxIndexes)
        BuildInParallel(products, indexes + first, std::min(MaxIndexes, count - first), helpers);
}

std::int32_t ProductNameIndex::Find(const Products& products, const std::string& name) const
{
    if (slots_.empty())
        return -1;
    const std::uint64_t hash = Hash(name);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t size = slots_.size();
    for (std::size_t at = SlotOf(hash);; at = at + 1 == size ? 0 : at + 1) {
        const Slot& slot = slots_[at];
        if (slot.Id() == Empty)
            return -1;
        if (Holds(products, slot, tag, name))
            return static_cast<std::int32_t>(slot.Id());
    }
}
