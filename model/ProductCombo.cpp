// Filling the pack editor's product lists.

#include <algorithm>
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
    std::vector<const ProductDetails*> listed;
    for (const auto& entry : map)
        if (!hideDiscontinued || !entry.second->IsDiscontinued())
            listed.push_back(entry.second.get());
    // By Order; products of equal Order stay in ID order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ProductDetails* a, const ProductDetails* b) { return a->GetOrder() < b->GetOrder(); });
    std::vector<std::string> texts;
    texts.reserve(listed.size());
    // The list's texts end at the first zero byte, as AddString's do.
    for (const ProductDetails* product : listed)
        texts.emplace_back(product->GetMediumName().c_str());
    // Each list has its own entries: a copy for all but the last.
    EntryList entries(std::move(texts));
    for (std::size_t i = 0; i + 1 < count; ++i)
        combos[i].AddStrings(entries);
    combos[count - 1].AddStrings(std::move(entries));
}
