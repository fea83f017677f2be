// Filling the pack editor's product lists.

#include <algorithm>
#include <vector>

#include "model/ProductCatalog.h"
#include "platform/framework/Controls.h"

void ProductCatalog::FillProductCombo(CComboBox& combo, bool hideDiscontinued) const
{
    const ProductsState now = CurrentProductsState();
    EntryList names;
    if (comboListsOf[hideDiscontinued] == now)
        names = comboLists[hideDiscontinued].Take();
    if (names.empty()) {
        std::vector<const ProductDetails*> listed;
        for (const auto& entry : map)
            if (!hideDiscontinued || !entry.second->IsDiscontinued())
                listed.push_back(entry.second.get());
        // By Order; products of equal Order stay in ID order.
        std::stable_sort(listed.begin(), listed.end(), [](const ProductDetails* a, const ProductDetails* b) {
            return a->GetOrder() < b->GetOrder();
        });
        std::vector<std::string> texts;
        texts.reserve(listed.size());
        // The list's texts end at the first zero byte, as AddString's do.
        for (const ProductDetails* product : listed) {
            const std::string& name = product->GetMediumName();
            texts.emplace_back(name.substr(0, name.find('\0')));
        }
        names = EntryList(std::move(texts));
        comboLists[hideDiscontinued] = names.Watched();
        comboListsOf[hideDiscontinued] = now;
    }
    combo.AddStrings(names);
}
