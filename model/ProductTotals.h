#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ProductDetails;

// The totals of one product within one pack, as handed to the charge
// computation.
struct ProductTotals
{
    ProductTotals() = default;

    // Both sums are taken in unsigned 32-bit arithmetic: a pack read from a
    // file may hold any quantity, and the sum must never overflow a signed int.
    int32_t GetQuantity() const;
    int32_t GetMountCount() const;

    int32_t productId = 0;
    int32_t colourQuantity = 0;
    int32_t monoQuantity = 0;
    int32_t colourMountCount = 0;
    int32_t monoMountCount = 0;
};

// The totals of one pack by product ID; the key orders as an unsigned number,
// so the unknown product (-1) sorts after every other.
using ProductTotalsMap = std::map<uint32_t, ProductTotals>;

// The container that the discount and the charge take: totals by a text key.
// The program fills one entry, under the empty key.
using KeyedProductTotals = std::map<std::string, ProductTotalsMap>;

// Copies priced per product ID, filled by ProductCatalog::ComputeCharge.
using ProductCopyCounts = std::map<uint32_t, uint32_t>;

// Which lines PacksCollection::AccumulateProductTotals takes, by their mount flag.
enum LineMountFilter : int32_t
{
    AllLines = 0,
    MountedLines = 1,
    UnmountedLines = 2,
    NoLines = 3
};

// Which products PacksCollection::AccumulateProductTotals takes, by their Group flag.
enum ProductGroupFilter : int32_t
{
    NoProducts = 0,
    AllProducts = 1,
    GroupProducts = 2,
    NonGroupProducts = 3
};

// Catalogue order of two products (unsigned comparison of their Order).
bool CompareProductOrder(const ProductDetails& a, const ProductDetails& b);

// Catalogue order of the products of two totals; a product the catalogue
// lacks sorts after every known one.
bool CompareTotalsByOrder(const ProductTotals& a, const ProductTotals& b);

// The totals of one map in catalogue order.
void GetTotalsByOrder(const ProductTotalsMap& totals, std::vector<ProductTotals>& out);

// The totals of every key merged by product ID, in catalogue order.
void GetMergedTotalsByOrder(const KeyedProductTotals& totals, std::vector<ProductTotals>& out);
