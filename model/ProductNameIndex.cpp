#include "model/ProductNameIndex.h"

#include "model/ProductDetails.h"

void ProductNameIndex::Build(const Products& products)
{
    ids_.clear();
    ids_.reserve(products.size());
    // In ascending ID order: a name already there keeps its product.
    for (const auto& [id, product] : products)
        if (product)
            ids_.try_emplace(nameOf_(*product), id);
}

std::int32_t ProductNameIndex::Find(const std::string& name) const
{
    const auto found = ids_.find(name);
    // The highest ID reads as -1, as it does in a walk of the products.
    return found == ids_.end() ? -1 : static_cast<std::int32_t>(found->second);
}
