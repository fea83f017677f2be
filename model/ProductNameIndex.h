#pragma once
// A look-up of a catalogue's products by one of their names: the name's
// first product in ascending ID order, as a walk of the products would find
// it. An open-addressing hash table of product IDs with a part of each name's
// hash, half full; a name is compared only where that part matches.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/FreshMemory.h"

class HelperTeam;
class ProductDetails;

class ProductNameIndex {
public:
    using Products = std::map<std::uint32_t, std::shared_ptr<ProductDetails>>;
    using NameOf = std::string_view (*)(const ProductDetails&);

    explicit ProductNameIndex(NameOf nameOf) : nameOf_(nameOf) {}

    // How a large build is shared out; process-wide, set by tests and
    // benchmarks (not while a build runs).
    struct Tuning {
        std::size_t parallelFrom = 20000; // fewer products are indexed on one thread
        std::size_t helpersFrom = 5000;   // the same, where the caller's helpers are at hand
        std::size_t blockProducts = 1024; // about the products a thread takes at a time
        unsigned threads = 0;             // 0: the hardware threads, at most 8
    };
    static Tuning& Settings();

    // Indexes the products as they are now, several indexes in one walk of
    // the products; empty entries are passed over. Many products are
    // indexed on several threads: helpers (its threads running, no step
    // running), or threads started for the build. tablesMade, if set, runs
    // once the tables' memory is taken, before they are filled (memory
    // given back to the system meanwhile does not hold up taking it).
    static void Build(const Products& products, ProductNameIndex* const* indexes, std::size_t count,
                      HelperTeam* helpers = nullptr, const std::function<void()>& tablesMade = {});
    // The ID of the first product (ascending ID) whose name equals name
    // exactly, or -1. products must be those of the last Build, unchanged.
    std::int32_t Find(const Products& products, const std::string& name) const;

private:
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t key;  // the ID's complement, so that zero bytes are an empty slot (Empty)
        std::uint32_t tag;  // the high half of the name's hash
        static Slot Of(std::uint32_t id, std::uint32_t tag) { return Slot{~id, tag}; }
        std::uint32_t Id() const { return ~key; }
    };
    // Memory for the slots that comes zeroed: a new table is empty without
    // being written, and a large one's pages, fresh from the system, are
    // first touched by the threads that fill it (the allocator's zeroed
    // memory may be old memory it zeroes itself, on one thread).
    template <class T>
    struct ZeroedAllocator {
        using value_type = T;
        static constexpr std::size_t FreshFrom = 256 * 1024; // bytes
        ZeroedAllocator() = default;
        template <class U>
        ZeroedAllocator(const ZeroedAllocator<U>&) {}
        T* allocate(std::size_t n)
        {
            if (n > static_cast<std::size_t>(-1) / sizeof(T))
                throw std::bad_alloc();
            const std::size_t bytes = n * sizeof(T);
            if (void* p = bytes >= FreshFrom ? TakeFreshMemory(bytes) : std::calloc(n ? n : 1, sizeof(T)))
                return static_cast<T*>(p);
            throw std::bad_alloc();
        }
        void deallocate(T* p, std::size_t n)
        {
            if (n * sizeof(T) >= FreshFrom)
                GiveBackFreshMemory(p, n * sizeof(T));
            else
                std::free(p);
        }
        // Value-initialised elements are left as the zero bytes they are.
        template <class U>
        void construct(U*) {}
        template <class U, class... Args>
        void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
        bool operator==(const ZeroedAllocator&) const { return true; }
        bool operator!=(const ZeroedAllocator&) const { return false; }
    };
    static std::uint64_t Hash(std::string_view text);
    std::size_t SlotOf(std::uint64_t hash) const;
    bool Holds(const Products& products, const Slot& slot, std::uint32_t tag, std::string_view name) const;
    // Makes the table empty for products; answers whether it is new memory
    // not yet written (writeHere: it is written on this thread).
    bool Start(std::size_t products, bool writeHere);
    template <bool Shared>
    void AddShared(const Products& products, std::uint32_t id, std::string_view name, std::uint64_t hash);
    static constexpr std::size_t MaxIndexes = 4; // built at once on threads
    static void BuildInParallel(const Products& products, ProductNameIndex* const* indexes, std::size_t count,
                                HelperTeam* helpers);

    NameOf nameOf_;
    std::vector<Slot, ZeroedAllocator<Slot>> slots_;
};
