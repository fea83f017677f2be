/*
 * Keeps the catalogue's products in an ID-ordered map of shared product details, beside the charge
 * settings and the mount table, and finds products by name. Long and medium names are found by
 * walking the map in ascending ID order, so the first match is the lowest ID. Short names go
 * through shortNameIds, which IndexShortNames rebuilds after every InsertCopies. Copies take
 * settings, then mount data, then fresh copies of each product. AddMissingFromGlobal merges in the
 * products, mount types and sizes that theProductCatalog has and this catalogue lacks.
 */
#include "model/ProductCatalog.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "common/CsvField.h"
#include "common/StaticOrder.h"

ProductCatalog theProductCatalog QM_STATIC_RANK_CATALOGUE;

namespace {

enum class NameForm
{
    Long,
    Medium,
    Short
};

// Names that older pack templates and catalogues use for a product.
struct NameAlias
{
    NameForm form;
    const char* text;
    const char* replacement;
};

// The first entry matching both the form and the text wins, so "Keyring" is looked up as "2
// Keyring" among medium names but as "2Keyring" among short names; a name with no entry is looked
// up as given.
constexpr NameAlias nameAliases[] = {
    {NameForm::Long, "Postage & Packing", "Postage and Packing"},
    {NameForm::Medium, "Keyring", "2 Keyring"},
    {NameForm::Medium, "Post&Pack", "P and P"},
    {NameForm::Short, "Keyring", "2Keyring"},
    {NameForm::Short, "PxP", "PandP"},
};

const std::string& NameOf(const ProductDetails& product, NameForm form)
{
    switch (form) {
    case NameForm::Long: return product.GetLongName();
    case NameForm::Medium: return product.GetMediumName();
    // Short leaves the switch so that every path returns a name; any value outside the enum also
    // gets the short name.
    case NameForm::Short: break;
    }
    return product.GetShortName();
}

// The text to look for: the name itself, or what an alias stands for.
const std::string& Unaliased(NameForm form, const std::string& name, std::string& alias)
{
    for (const NameAlias& a : nameAliases) {
        if (a.form == form && name == a.text) {
            alias = a.replacement;
            return alias;
        }
    }
    return name;
}

// The lowest ID bearing each name, found in one walk of the products.
std::vector<std::int32_t> FindByNames(const ProductMap& products, NameForm form, const std::vector<std::string>& names)
{
    std::vector<std::string> wanted;
    wanted.reserve(names.size());
    for (const std::string& name : names) {
        std::string alias;
        wanted.push_back(Unaliased(form, name, alias));
    }
    std::vector<std::int32_t> ids(names.size(), UnknownProductId);
    std::size_t left = names.size();
    for (auto it = products.begin(); left > 0 && it != products.end(); ++it) {
        // Null entries are skipped rather than dereferenced.
        if (!it->second)
            continue;
        const std::string& name = NameOf(*it->second, form);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (ids[i] == UnknownProductId && name == wanted[i]) {
                ids[i] = static_cast<std::int32_t>(it->first);
                --left;
            }
        }
    }
    return ids;
}

std::int32_t FindByName(const ProductMap& products, NameForm form, const std::string& name)
{
    return FindByNames(products, form, {name}).front();
}

} // namespace

ProductCatalog::ProductCatalog() = default;
ProductCatalog::~ProductCatalog() = default;

ProductCatalog::ProductCatalog(const ProductCatalog& other) : Archivable(), DatabaseRecord(), ExtensibleStdMap()
{
    CopyContentsFrom(other);
}

ProductCatalog& ProductCatalog::operator=(const ProductCatalog& other)
{
    if (&other != this) {
        // The map is emptied first because InsertCopies skips IDs that are already present;
        // without this, this catalogue's old products would survive the assignment.
        map.clear();
        CopyContentsFrom(other);
    }
    return *this;
}

void ProductCatalog::CopyContentsFrom(const ProductCatalog& other)
{
    CopySettingsFrom(other);
    mountData.CopyFrom(other.mountData);
    InsertCopies(other.map);
}

void ProductCatalog::CopySettingsFrom(const ProductCatalog& other)
{
    name = other.name;
    discount = other.discount;
    discountReduction = other.discountReduction;
    maxDiscountProducts = other.maxDiscountProducts;
    customReorderCharge = other.customReorderCharge;
    catalogReorderCharge = other.catalogReorderCharge;
    minimumOrder = other.minimumOrder;
    retouchCharge = other.retouchCharge;
    nonCrpSurcharge = other.nonCrpSurcharge;
    nonStandaloneSurcharge = other.nonStandaloneSurcharge;
    hardbackCharge = other.hardbackCharge;
    vatRate = other.vatRate;
    overseasSurcharge = other.overseasSurcharge;
}

void ProductCatalog::InsertCopies(const ProductMap& products)
{
    for (const auto& [id, product] : products) {
        // An ID already present keeps its own product, which is what lets AddMissingFromGlobal add
        // only the products that are lacking.
        if (map.count(id))
            continue;
        auto copy = std::make_shared<ProductDetails>();
        // Each product is a new object filled by CopyFrom, so the two catalogues never share a
        // product.
        copy->CopyFrom(*product);
        map.emplace(id, std::move(copy));
    }
    // The index is rebuilt after every batch, even when nothing was added.
    IndexShortNames();
}

void ProductCatalog::IndexShortNames()
{
    shortNameIds.clear();
    // In ascending ID order: a name already there keeps its product.
    for (const auto& [id, product] : map)
        if (product)
            shortNameIds.emplace(product->GetShortName(), id);
}

std::shared_ptr<ProductDetails> ProductCatalog::FindProduct(std::uint32_t productId) const
{
    const auto found = map.find(productId);
    // find never inserts, so an unknown ID gives nullptr and leaves the map unchanged.
    return found == map.end() ? nullptr : found->second;
}

std::int32_t ProductCatalog::GetProductIdByLongName(const std::string& text) const
{
    return FindByName(map, NameForm::Long, text);
}

std::int32_t ProductCatalog::GetProductIdByMediumName(const std::string& text) const
{
    return FindByName(map, NameForm::Medium, text);
}

std::vector<std::int32_t> ProductCatalog::GetProductIdsByMediumName(const std::vector<std::string>& names) const
{
    return FindByNames(map, NameForm::Medium, names);
}

std::int32_t ProductCatalog::GetProductIdByShortName(const std::string& text) const
{
    std::string alias;
    // alias lives in this scope because the key passed to find may refer to it.
    const auto found = shortNameIds.find(Unaliased(NameForm::Short, text, alias));
    return found == shortNameIds.end() ? UnknownProductId : static_cast<std::int32_t>(found->second);
}

void ProductCatalog::AddMissingFromGlobal()
{
    if (this == &theProductCatalog)
        return;
    InsertCopies(theProductCatalog.map);

    // The global table's later mount types, column by column.
    const MountData& global = theProductCatalog.mountData;
    // New mount types get a price and code only for the sizes both tables hold. Example: this
    // table has 2 types and 3 sizes, the global one 4 types and 5 sizes; types 2 and 3 are added
    // with 3 prices each, then sizes 3 and 4 are copied from the global table.
    const std::uint32_t sizeCount = std::min(mountData.GetSizeCount(), global.GetSizeCount());
    for (std::uint32_t t = mountData.GetMountTypeCount(); t < global.GetMountTypeCount(); ++t) {
        std::vector<Money> prices;
        std::vector<std::int32_t> codes;
        for (std::uint32_t j = 0; j < sizeCount; ++j) {
            prices.push_back(global.GetSize(j).GetPrice(t));
            codes.push_back(global.GetSize(j).GetCode(t));
        }
        mountData.AddMountType(global.GetDescriptions()[t], prices, codes);
    }
    // Sizes are appended only after the new types exist, each copied whole from the global table.
    for (std::uint32_t k = mountData.GetSizeCount(); k < global.GetSizeCount(); ++k)
        mountData.AddSize(global.GetSize(k), false);
}

void ProductCatalog::WriteProductList(std::ostream& out) const
{
    out << "ProductID,LongName,MediumName,ShortName\n";
    // Each row is written in ascending ID order: the ID first, then the three names.
    for (const auto& [id, product] : map) {
        WriteCsvUnsigned(out, id, false);
        WriteCsvField(out, product->GetLongName(), true);
        WriteCsvField(out, product->GetMediumName(), true);
        WriteCsvField(out, product->GetShortName(), true);
        out << '\n';
    }
}

Money ProductCatalog::GetMountPrice(std::uint32_t mountType, std::int32_t sizeIndex) const
{
    // A negative size index means no size, priced at 0 pence; the mount type goes through
    // MountTypeColumn before it picks the price column.
    if (sizeIndex < 0)
        return Money(0);
    return mountData.GetSize(static_cast<std::uint32_t>(sizeIndex)).GetPrice(MountTypeColumn(mountType));
}

const std::string& ProductCatalog::GetMountTypeName(std::uint32_t mountType) const
{
    return mountData.GetMountTypeName(mountType);
}
