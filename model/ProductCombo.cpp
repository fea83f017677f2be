// Filling the pack editor's product lists.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/ProductCatalog.h"
#include "platform/framework/Controls.h"

void ProductCatalog::FillProductCombo(CComboBox& combo, bool hideDiscontinued) const
{
    FillProductCombos(&combo, 1, hideDiscontinued);
}

void ProductCatalog::FillProductCombos(CComboBox* combos, std::size_t count, bool hideDiscontinued) const
{
    if (count == 0)
        return;
    // By Order; products of equal Order stay in ID order. Each Order is
    // sorted beside its product rather than read through it at every
    // comparison.
    std::vector<std::pair<std::uint32_t, const ProductDetails*>> listed;
    for (const auto& entry : map)
        if (!hideDiscontinued || !entry.second->IsDiscontinued())
            listed.emplace_back(entry.second->GetOrder(), entry.second.get());
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    texts.reserve(listed.size());
    // The list's texts end at the first zero byte, as AddString's do.
    for (const auto& [order, product] : listed)
        texts.emplace_back(product->GetMediumName().c_str());
    // Each list has its own entries: a copy for all but the last.
    EntryList entries(std::move(texts));
    for (std::size_t i = 0; i + 1 < count; ++i)
        combos[i].AddStrings(entries);
    combos[count - 1].AddStrings(std::move(entries));
}
