// The catalogue file "ProductCatalog.csv": the settings line, the header
// line, the product rows up to an empty line, then the mount section.

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <variant>

#include "common/CsvField.h"
#include "model/CsvLine.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "model/ProductColumns.h"
#include "model/ProductDetails.h"

// One charge setting of the settings line: its key, its value's member and
// the version after which files hold the pair.
struct CatalogueSetting
{
    const char* key;
    std::variant<double ProductCatalog::*, std::uint32_t ProductCatalog::*, Money ProductCatalog::*> member;
    std::optional<double> above;

    bool IsPresent() const { return !above || FileVersionAbove(*above); }

    static const std::array<CatalogueSetting, 12>& Table()
    {
        using C = ProductCatalog;
        static const std::array<CatalogueSetting, 12> settings = {{
            {"discount", &C::discount, {}},
            {"disc red", &C::discountReduction, {}},
            {"max disc prods", &C::maxDiscountProducts, {}},
            {"custom reorder", &C::customReorderCharge, {}},
            {"catalog reorder", &C::catalogReorderCharge, 2.0463},
            {"min order", &C::minimumOrder, {}},
            {"retouch charge", &C::retouchCharge, {}},
            {"non crp surcharge", &C::nonCrpSurcharge, {}},
            {"non standalone surcharge", &C::nonStandaloneSurcharge, 2.054},
            {"hardback charge", &C::hardbackCharge, 2.351},
            {"VAT rate", &C::vatRate, 2.354},
            // The key is spelt so in the lab's files.
            {"overseas surchare", &C::overseasSurcharge, 2.391},
        }};
        return settings;
    }
};

bool ProductCatalog::ReadCsv(std::istream& in)
{
    bool endedEarly = false;
    return ReadCsv(in, endedEarly);
}

bool ProductCatalog::ReadCsv(std::istream& in, bool& endedEarly)
{
    endedEarly = true;
    if (in.rdstate() != std::ios::goodbit)
        return false;
    ReadCsvField(in, name);
    for (const CatalogueSetting& setting : CatalogueSetting::Table()) {
        if (!setting.IsPresent())
            continue;
        std::string key;
        ReadCsvField(in, key);
        // A file that ends early leaves the settings it does not hold as
        // they were (a typed reader would give 0 at the end of the data).
        if (in.fail())
            break;
        std::visit(
            [&](auto member) {
                auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, double>) {
                    ReadCsvDouble(in, value);
                } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                    ReadCsvUnsigned(in, value);
                } else {
                    // An amount that is not a number reads as 0 pence.
                    double pounds = 0.0;
                    ReadCsvDouble(in, pounds);
                    value = Money(pounds);
                }
            },
            setting.member);
    }
    SkipRestOfLine(in);
    SkipRestOfLine(in); // the header line

    map.clear();
    ProductsChanged();
    // The product rows up to the one that answers false (its product is
    // dropped). A repeated ID keeps the first row's product. The rows come
    // mostly in ascending ID order.
    for (;;) {
        auto product = std::make_shared<ProductDetails>();
        if (!product->ReadCsv(in))
            break;
        const std::uint32_t id = product->GetId();
        map.try_emplace(map.end(), id, std::move(product));
    }
    mountData.ReadCsv(in);
    // A file cut anywhere before its mount section leaves that section's
    // reader nothing to read, so the table has no mount types.
    endedEarly = mountData.GetMountTypeCount() == 0;
    AddMissingFromGlobal();
    BuildNameIndexes();
    ClearChangedFields();
    return true;
}

void ProductCatalog::WriteCsv(std::ostream& out) const
{
    WriteCsvDouble(out, ProgramVersion, false);
    WriteCsvField(out, "ProductCatalog", true);
    WriteCsvField(out, name, true);
    for (const CatalogueSetting& setting : CatalogueSetting::Table()) {
        WriteCsvField(out, setting.key, true);
        std::visit(
            [&](auto member) {
                const auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, double>)
                    WriteCsvDouble(out, value, true);
                else if constexpr (std::is_same_v<T, std::uint32_t>)
                    WriteCsvUnsigned(out, value, true);
                else
                    WriteCsvDouble(out, value.GetPounds(), true);
            },
            setting.member);
    }
    WriteCsvField(out, "", true);
    out << '\n';
    out << ProductHeaderLine() << '\n';
    for (const auto& entry : map) {
        entry.second->WriteCsv(out);
        out << '\n';
    }
    out << '\n';
    mountData.WriteCsv(out);
}
