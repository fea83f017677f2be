/*
 * Keeps the set's packs as shared pointers in display order and answers questions over them.
 * Lookups return an index or -1, scanning from the first pack so the first match wins. Removals
 * tell observers about a pack before it leaves the vector. Swapping moves contents rather than
 * pointers, so anyone holding a pack keeps the same object.
 */
#include "model/PacksCollection.h"

#include "common/TextUtils.h"
#include "model/ProductCatalog.h"
#include "model/ProductDetails.h"

std::shared_ptr<PackDetails> PacksCollection::GetPack(uint32_t index) const
{
    // An index past the end, including any index on an empty set, gives an empty pointer rather
    // than failing.
    if (index >= packs.size())
        return nullptr;
    return packs[index];
}

void PacksCollection::AddPack(const std::shared_ptr<PackDetails>& pack)
{
    packs.push_back(pack);
    NotifyChildAdded(pack.get(), ctPackDetails);
}

void PacksCollection::RemovePack(int32_t index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= packs.size())
        return;
    // Observers are told while the pack is still in the vector and its pointer still refers to it.
    NotifyChildRemoved(packs[index].get(), ctPackDetails);
    packs.erase(packs.begin() + index);
}

void PacksCollection::RemoveLastPack()
{
    if (packs.empty())
        return;
    NotifyChildRemoved(packs.back().get(), ctPackDetails);
    packs.pop_back();
}

void PacksCollection::RemoveAllPacks()
{
    while (!packs.empty())
        RemoveLastPack();
}

void PacksCollection::SwapPacks(int32_t first, int32_t second)
{
    std::shared_ptr<PackDetails> a = first >= 0 ? GetPack(static_cast<uint32_t>(first)) : nullptr;
    std::shared_ptr<PackDetails> b = second >= 0 ? GetPack(static_cast<uint32_t>(second)) : nullptr;
    if (!a || !b)
        return;
    // The two objects keep their places, so a pointer held to the pack at index 0 afterwards shows
    // what index 1 held.
    PackDetails temporary;
    temporary.CopyFrom(*a);
    a->CopyFrom(*b);
    b->CopyFrom(temporary);
}

int32_t PacksCollection::FindPackByDescription(const std::string& text) const
{
    for (size_t i = 0; i < packs.size(); ++i)
        if (CompareNoCase(packs[i]->GetDescription(), text) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t PacksCollection::FindPackByShortDescription(const std::string& text) const
{
    for (size_t i = 0; i < packs.size(); ++i)
        if (CompareNoCase(packs[i]->GetShortDescription(), text) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t PacksCollection::FindPackContainingProduct(int32_t productId) const
{
    for (size_t i = 0; i < packs.size(); ++i)
        if (packs[i]->ContainsProduct(productId))
            return static_cast<int32_t>(i);
    return -1;
}

bool PacksCollection::IsValidForMountType(int32_t mountType) const
{
    // Mount type 0 accepts any set without asking the packs.
    if (mountType == 0)
        return true;
    for (const std::shared_ptr<PackDetails>& pack : packs)
        if (!pack->IsValidForMountType(mountType))
            return false;
    return true;
}

bool PacksCollection::PackHasGroupProduct(int32_t index) const
{
    std::shared_ptr<PackDetails> pack = index >= 0 ? GetPack(static_cast<uint32_t>(index)) : nullptr;
    if (!pack)
        return false;
    if (pack->HasGroupProduct())
        return true;
    for (const PackItem& line : pack->GetItems()) {
        std::shared_ptr<ProductDetails> product = theProductCatalog.FindProduct(static_cast<uint32_t>(line.productId));
        if (!product || product->GetShortName() != "Combi")
            continue;
        // A Combi line names another pack by its quantity: quantity 2 looks at the pack at index
        // 2, and an index past the end finds nothing. Only that pack's own group product counts,
        // not its Combi lines.
        std::shared_ptr<PackDetails> named = GetPack(line.quantity);
        if (named && named->HasGroupProduct())
            return true;
    }
    return false;
}

bool PacksCollection::AnyPackHasColumn30Product() const
{
    for (const std::shared_ptr<PackDetails>& pack : packs)
        if (pack->HasColumn30Product())
            return true;
    return false;
}

bool PacksCollection::AnyPackHasColumn31Product() const
{
    for (const std::shared_ptr<PackDetails>& pack : packs)
        if (pack->HasColumn31Product())
            return true;
    return false;
}
