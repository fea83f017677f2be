#pragma once
// The lab's catalogue: products by ID, the charge settings and the mount
// table. The program uses one, theProductCatalog.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "common/DatabaseRecord.h"
#include "common/Money.h"
#include "model/ExtensibleStdMap.h"
#include "model/MountData.h"
#include "model/ProductDetails.h"
#include "model/ProductNameIndex.h"
#include "model/ProductTotals.h"
#include "platform/framework/ListEntries.h"

class CComboBox;
class PacksCollection;
struct CatalogueSetting;
struct CatalogueRecordField;

using ProductMap = std::map<std::uint32_t, std::shared_ptr<ProductDetails>>;

class ProductCatalog : public Archivable,
                       public DatabaseRecord,
                       public ExtensibleStdMap<std::uint32_t, std::shared_ptr<ProductDetails>>
{
public:
    static constexpr unsigned FieldCount = 13;

    ProductCatalog();
    ~ProductCatalog() override;
    // Copies are deep: they share no product and no mount size.
    ProductCatalog(const ProductCatalog& other);
    ProductCatalog& operator=(const ProductCatalog& other);

    // The product stored under the ID, or none; never adds an entry.
    std::shared_ptr<ProductDetails> FindProduct(std::uint32_t productId) const;
    // The products in ascending ID order.
    const ProductMap& GetProducts() const { return map; }
    // Adds an empty entry for an ID the catalogue lacks (as the map's own
    // element access does). The entry counts as changed here: set it before
    // the next look-up by name, which would otherwise not see the change.
    std::shared_ptr<ProductDetails>& operator[](std::uint32_t productId)
    {
        ProductsChanged();
        return map[productId];
    }

    // Look-ups by name (exact bytes, after the form's aliases); the lowest
    // matching ID, or UnknownProductId. Medium and Short names go through
    // indexes, built when the catalogue is read and again on the first
    // look-up after any change to its products.
    std::int32_t GetProductIdByLongName(const std::string& name) const;
    std::int32_t GetProductIdByMediumName(const std::string& name) const;
    std::int32_t GetProductIdByShortName(const std::string& name) const;

    // Appends the Medium names by ascending Order. Lists filled while another
    // still holds the same names share them with it.
    void FillProductCombo(CComboBox& combo, bool hideDiscontinued) const;
    // Adds what theProductCatalog has and this catalogue lacks.
    void AddMissingFromGlobal();
    void WriteProductList(std::ostream& out) const;

    // The price of a mount type (mapped) in a size; 0 pence outside the table.
    Money GetMountPrice(std::uint32_t mountType, std::int32_t sizeIndex) const;

    // The lab's charge (defined with the pack charge computation).
    // The multiple-product discount in percent for the totals; count becomes
    // the number of discount copies, capped at maxDiscountProducts.
    double GetMultipleProductDiscount(const KeyedProductTotals& totals, std::uint32_t& count) const;
    // The lab's charge for the totals of one pack in a service and mount type;
    // counts receives the copies priced per product.
    Money ComputeCharge(const KeyedProductTotals& totals, ProductCopyCounts& counts, std::int32_t serviceType,
                        std::uint32_t mountType, const PacksCollection& set) const;
    // What a mount of the type costs over the standard mount (type 1) that
    // product prices include; minus the standard price when no mount is
    // supplied (noMount, or a multiple of 10).
    Money GetMountAdjustment(std::uint32_t mountType, std::int32_t sizeIndex, bool noMount) const;
    // 0 pence when some product is stand-alone (the late order fee aside),
    // else nonStandaloneSurcharge.
    Money ComputeNonStandaloneSurcharge(const KeyedProductTotals& totals) const;
    // The mount table's code of the type at the product's mount size; -1 for
    // a product the catalogue lacks.
    std::int32_t GetMountSizeCode(std::uint32_t mountType, std::uint32_t productId) const;

    const std::string& GetName() const { return name; }
    double GetDiscount() const { return discount; }
    double GetDiscountReduction() const { return discountReduction; }
    std::uint32_t GetMaxDiscountProducts() const { return maxDiscountProducts; }
    Money GetCustomReorderCharge() const { return customReorderCharge; }
    Money GetCatalogReorderCharge() const { return catalogReorderCharge; }
    Money GetMinimumOrder() const { return minimumOrder; }
    Money GetRetouchCharge() const { return retouchCharge; }
    double GetNonCrpSurcharge() const { return nonCrpSurcharge; }
    Money GetNonStandaloneSurcharge() const { return nonStandaloneSurcharge; }
    Money GetHardbackCharge() const { return hardbackCharge; }
    double GetVatRate() const { return vatRate; }
    Money GetOverseasSurcharge() const { return overseasSurcharge; }
    const MountData& GetMountData() const { return mountData; }
    const std::string& GetMountTypeName(std::uint32_t mountType) const;

    // The catalogue file from its third field on (the caller has read the
    // version into theFileVersion and checked "ProductCatalog"). Answers
    // false only when the stream is not good on entry. What a file that
    // ends early holds is kept; endedEarly tells whether its last part, the
    // mount section, gave no mount type, as when the data ends before it
    // (in the settings line, the header, a product row or after the rows)
    // or the stream is not good on entry.
    bool ReadCsv(std::istream& in, bool& endedEarly);
    bool ReadCsv(std::istream& in);
    // The whole catalogue file.
    void WriteCsv(std::ostream& out) const;

    std::string Describe() const override;
    void SetAllFields() override;
    DatabaseRecord* CloneInto(DatabaseRecord* target) const override;
    // Visits the catalogue, then its products in ID order while the visits
    // answer true; answers false.
    bool Traverse(TraverseAction& action) override;
    void WriteToStream(bool changedOnly, std::ostream& out, bool writeEndMarker) override;
    void ReadFromStream(std::istream& in) override;
    CArchive& Store(CArchive& archive) const override;
    CArchive& Load(CArchive& archive) override;

private:
    friend struct CatalogueSetting;
    friend struct CatalogueRecordField;
    void CopySettingsFrom(const ProductCatalog& other);
    void CopyContentsFrom(const ProductCatalog& other);
    void InsertCopies(const ProductMap& products);
    // What the products are: it changes with every change to the map (each
    // calls ProductsChanged) and to any product (ProductDetails::ContentChanges).
    struct ProductsState
    {
        std::uint64_t mapChanges = ~std::uint64_t{0};
        std::uint64_t productChanges = 0;
        std::size_t count = 0;
        bool operator==(const ProductsState& o) const
        {
            return mapChanges == o.mapChanges && productChanges == o.productChanges && count == o.count;
        }
    };
    ProductsState CurrentProductsState() const
    {
        return ProductsState{mapChanges, ProductDetails::ContentChanges(), map.size()};
    }
    void ProductsChanged() { ++mapChanges; }
    void BuildNameIndexes() const;
    const ProductNameIndex& NameIndex(bool medium) const;

    std::string name;
    double discount = 6.7;
    double discountReduction = 0.5;
    std::uint32_t maxDiscountProducts = 8;
    Money customReorderCharge{10};
    Money catalogReorderCharge{32};
    Money minimumOrder{0};
    Money retouchCharge{3000};
    double nonCrpSurcharge = 3;
    Money nonStandaloneSurcharge{100};
    Money hardbackCharge{20};
    double vatRate = 20;
    Money overseasSurcharge{0};
    MountData mountData;

    std::uint64_t mapChanges = 0;
    mutable ProductNameIndex mediumNameIndex;
    mutable ProductNameIndex shortNameIndex;
    mutable ProductsState indexed; // what the indexes were built from
    // The product lists last made for combo boxes (all products, and without
    // the discontinued ones), while some list holds them.
    mutable EntryList::Watch comboLists[2];
    mutable ProductsState comboListsOf[2];
};

extern ProductCatalog theProductCatalog;
