#pragma once
// The fullest pack set a template holds, for the benchmarks.

#include <cstdint>
#include <memory>
#include <string>

#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "model/ProductIds.h"

// 33 packs of nine product lines spread over a catalogue of the given size
// and a combination line naming the pack before.
inline PacksCollection FullSet(int products)
{
    PacksCollection set;
    set.SetMountType(2);
    for (uint32_t p = 0; p < PacksCollection::MaxPacks; ++p) {
        auto pack = std::make_shared<PackDetails>();
        pack->SetDescription("Pack " + std::to_string(p + 1) + " with a longer description");
        pack->SetShortDescription("P" + std::to_string(p + 1));
        pack->SetPrice(Money(static_cast<int32_t>(1000 + 137 * p)));
        for (uint32_t l = 0; l < 9; ++l) {
            const int32_t product = 1 + static_cast<int32_t>((p * 9 + l) * 293 % static_cast<uint32_t>(products));
            pack->AddItem(PackItem(l % 4 == 3, product == CombiProductId ? 33 : product, 1 + l % 3, l % 2 == 0));
        }
        pack->AddItem(
            PackItem(false, CombiProductId, (p + PacksCollection::MaxPacks - 1) % PacksCollection::MaxPacks, true));
        set.AddPack(pack);
    }
    return set;
}
