#include "model/ProductNameIndex.h"

#include "model/ProductDetails.h"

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
    const auto found = products.find(slot.id);
    return found != products.end() && found->second && nameOf_(*found->second) == name;
}

void ProductNameIndex::Start(std::size_t products) { slots_.assign(products * 2 + 1, Slot{Empty, 0}); }

// Products are added in ascending ID order, so the first product of a name
// takes its slot and later ones of the same name are left out.
void ProductNameIndex::Add(const Products& products, std::uint32_t id, const ProductDetails& product)
{
    const std::string_view name = nameOf_(product);
    const std::uint64_t hash = Hash(name);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t size = slots_.size();
    for (std::size_t at = SlotOf(hash);; at = at + 1 == size ? 0 : at + 1) {
        Slot& slot = slots_[at];
        if (slot.id == Empty) {
            slot = Slot{id, tag};
            return;
        }
        if (Holds(products, slot, tag, name))
            return;
    }
}

void ProductNameIndex::Build(const Products& products, ProductNameIndex* const* indexes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        indexes[i]->Start(products.size());
    for (const auto& [id, product] : products) {
        // The highest ID reads as "no product" (-1) whether found or not.
        if (!product || id == Empty)
            continue;
        for (std::size_t i = 0; i < count; ++i)
            indexes[i]->Add(products, id, *product);
    }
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
        if (slot.id == Empty)
            return -1;
        if (Holds(products, slot, tag, name))
            return static_cast<std::int32_t>(slot.id);
    }
}
