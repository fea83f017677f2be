#pragma once
// A look-up of a catalogue's products by one of their names: for each name,
// the product that a walk of the products in ascending ID order finds first.
// The index keeps no copies of the names, only views of the products' own:
// it must be built again after any change to the products before it is
// asked (the catalogue does so on its first look-up after a change).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class ProductDetails;

class ProductNameIndex
{
public:
    using Products = std::map<std::uint32_t, std::shared_ptr<ProductDetails>>;
    using NameOf = std::string_view (*)(const ProductDetails&);

    explicit ProductNameIndex(NameOf nameOf) : nameOf_(nameOf) {}

    // Indexes the products as they are now; empty entries are passed over.
    void Build(const Products& products);
    // The ID of the first product (ascending ID) whose name equals name
    // exactly when the index was last built, or -1.
    std::int32_t Find(const std::string& name) const;

private:
    NameOf nameOf_;
    std::unordered_map<std::string_view, std::uint32_t> ids_;
};
