#pragma once
// The pack the editor benchmarks open, on whichever backend.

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
        if (id == CombiProductId) ++id;
        // Discontinued products are not offered by the lists.
        while (theProductCatalog.FindProduct(static_cast<std::uint32_t>(id))->IsDiscontinued()) ++id;
        pack.AddItem(PackItem(false, id, 1 + static_cast<std::uint32_t>(row % 3), false));
    }
    return pack;
}
