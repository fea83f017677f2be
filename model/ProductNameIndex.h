#pragma once
// A look-up of a catalogue's products by one of their names: the name's
// first product in ascending ID order, as a walk of the products would find
// it. An open-addressing hash table of product IDs with a part of each name's
// hash, half full; a name is compared only where that part matches.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
        std::size_t blockProducts = 1024; // about the products a thread takes at a time
        unsigned threads = 0;             // 0: the hardware threads, at most 8
    };
    static Tuning& Settings();

    // Indexes the products as they are now, several indexes in one walk of
    // the products; empty entries are passed over. Many products are
    // indexed on several threads.
    static void Build(const Products& products, ProductNameIndex* const* indexes, std::size_t count);
    // The ID of the first product (ascending ID) whose name equals name
    // exactly, or -1. products must be those of the last Build, unchanged.
    std::int32_t Find(const Products& products, const std::string& name) const;

private:
    struct Slot {
        std::uint32_t id;   // Empty where none
        std::uint32_t tag;  // the high half of the name's hash
    };
    static constexpr std::uint32_t Empty = 0xFFFFFFFFu;
    static std::uint64_t Hash(std::string_view text);
    std::size_t SlotOf(std::uint64_t hash) const;
    bool Holds(const Products& products, const Slot& slot, std::uint32_t tag, std::string_view name) const;
    void Start(std::size_t products);
    template <bool Shared>
    void AddShared(const Products& products, std::uint32_t id, std::string_view name, std::uint64_t hash);
    static constexpr std::size_t MaxIndexes = 4; // built at once on threads
    static void BuildInParallel(const Products& products, ProductNameIndex* const* indexes, std::size_t count,
                                unsigned threads);

    NameOf nameOf_;
    std::vector<Slot> slots_;
};
