#pragma once
// The lab's catalogue: products by ID, the charge settings and the mount
// table. The program uses one, theProductCatalog.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DatabaseRecord.h"
#include "common/Money.h"
#include "model/ExtensibleStdMap.h"
#include "model/MountData.h"
#include "model/ProductDetails.h"
#include "model/ProductTotals.h"

class CComboBox;
class PacksCollection;
struct CatalogueSetting;
struct CatalogueRecordField;

using ProductMap = std::map<std::uint32_t, std::shared_ptr<ProductDetails>>;

// Why a product row of the catalogue file was left out.
enum class LeftOutReason
{
    Value,             // a value no charge can use: column and text
    RepeatedId,        // the ID of an earlier row's product
    RepeatedShortName, // the short name (text) of an earlier row's product
};

struct LeftOutProduct
{
    int row; // the row's line in the file, from 1
    std::string longName;
    std::uint32_t id;
    LeftOutReason reason;
    std::string column;  // Value: the column's name
    std::string text;    // Value: the field's text; RepeatedShortName: the name
    std::string earlier; // Repeated...: the long name of the product kept
};

// What reading a catalogue file could not take as the file holds it.
struct CatalogueReadReport
{
    // Some of the file's data is not in the catalogue: the mount section is
    // missing, cut short or has lines without all their prices and codes;
    // rows with text stand after the empty line that ends the products; a
    // product row holds text after its version's columns; a setting or mount
    // price holds a value no charge can use (the setting keeps its value,
    // the mount reads as not available).
    bool incomplete = false;
    std::vector<LeftOutProduct> leftOut; // in the file's order
};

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

    // Look-ups by name (exact bytes, after the form's aliases); the lowest
    // matching ID, or UnknownProductId. Long and Medium names walk the
    // products. Short names, which a pack template looks up for each of its
    // lines, go through an index made when the catalogue reads, loads or
    // copies its products and when it adds or removes one; a product changed
    // in place afterwards is found by the short name it had then, and one put
    // in through the map's element access is not found by its short name.
    std::int32_t GetProductIdByLongName(const std::string& name) const;
    std::int32_t GetProductIdByMediumName(const std::string& name) const;
    // The same for several names in one walk: an ID for each name, in the
    // order given.
    std::vector<std::int32_t> GetProductIdsByMediumName(const std::vector<std::string>& names) const;
    std::int32_t GetProductIdByShortName(const std::string& name) const;

    // Appends the Medium names by ascending Order.
    void FillProductCombo(CComboBox& combo, bool hideDiscontinued) const;
    // The same for each of count lists, sorting the products once.
    void FillProductCombos(CComboBox* combos, std::size_t count, bool hideDiscontinued) const;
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
    // version into theFileVersion and checked "ProductCatalog"); each line
    // is read to its line end, of any kind. Answers false only when the
    // stream is not good on entry. What a file that ends early holds is
    // kept; report tells what could not be read.
    bool ReadCsv(std::istream& in, CatalogueReadReport& report);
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
    // Makes the short-name index from the products as they are now.
    void IndexShortNames();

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

    // Each short name with the lowest ID of the products that bear it.
    std::unordered_map<std::string, std::uint32_t> shortNameIds;
};

extern ProductCatalog theProductCatalog;
