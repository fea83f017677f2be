#pragma once
// What the editor benchmarks share on either backend: the pack they open and
// the product list entry each step chooses.

#include <cstdint>

#include "app/CodeGenerator.h"
#include "model/PackDetails.h"
#include "model/ProductCatalog.h"
#include "model/ProductIds.h"

// A pack of ten lines spread over the global catalogue of the given size.
inline PackDetails TenLinePack(int products)
{
    PackDetails pack;
    pack.SetDescription("Family portraits");
    pack.SetPrice(Money(2500));
    for (int row = 0; row < CodeGenerator::RowCount; ++row) {
        std::int32_t id = 1 + (row * 7919 + 11) % products;
        if (id == CombiProductId)
            ++id;
        // Discontinued products are not offered by the lists.
        while (theProductCatalog.FindProduct(static_cast<std::uint32_t>(id))->IsDiscontinued())
            ++id;
        pack.AddItem(PackItem(false, id, 1 + static_cast<std::uint32_t>(row % 3), false));
    }
    return pack;
}

// The entry of a list of count entries that step number step chooses: it
// hops across the whole list, and no two steps in a row choose the same
// entry (104729 is a prime larger than any list).
inline int ChosenEntry(long long step, int count)
{
    return static_cast<int>((step * 104729 + 17) % count);
}
