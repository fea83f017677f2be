// The catalogue file "ProductCatalog.csv": the settings line, the header
// line, the product rows up to an empty line, then the mount section.

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <variant>

#include "common/CsvField.h"
#include "common/NumberConversion.h"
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
    CatalogueReadReport report;
    return ReadCsv(in, report);
}

bool ProductCatalog::ReadCsv(std::istream& in, CatalogueReadReport& report)
{
    report = CatalogueReadReport();
    if (in.rdstate() != std::ios::goodbit) {
        report.incomplete = true;
        return false;
    }
    bool lost = false;
    // The rest of the settings line, to its line end: the name, then the
    // pairs of the file's version. Pairs the line lacks keep their values,
    // and so does a value no charge can use.
    CsvRecord line;
    ReadCsvRecord(in, line);
    name = line.Field(0);
    std::size_t at = 1;
    for (const CatalogueSetting& setting : CatalogueSetting::Table()) {
        if (!setting.IsPresent())
            continue;
        if (at + 1 >= line.fields.size())
            break;
        const std::string& text = line.Field(at + 1);
        at += 2;
        std::visit(
            [&](auto member) {
                auto& value = this->*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, double>)
                    lost = !ReadFiniteNumber(text, value) || lost;
                else if constexpr (std::is_same_v<T, std::uint32_t>)
                    StringToUInt(text, value);
                else
                    lost = !ReadPounds(text, value) || lost;
            },
            setting.member);
    }
    CsvRecord header; // not read
    ReadCsvRecord(in, header);

    map.clear();
    shortNameIds.clear();
    // The product rows up to the first whose long name is empty (the empty
    // line before the mount section). A row that repeats an ID or a short
    // name, or holds a value no charge can use, is left out and reported.
    // The rows come mostly in ascending ID order.
    CsvRecord row;
    int rowNumber = 2;
    while (in.good() && ReadCsvRecord(in, row)) {
        ++rowNumber;
        auto product = std::make_shared<ProductDetails>();
        ProductDetails::ProductRowCheck check;
        if (!product->ReadCsv(row, check)) {
            // A row with text in it that ends the products: what follows it
            // up to the mount section is not read.
            lost = lost || row.HoldsTextFrom(0);
            break;
        }
        lost = lost || check.textPastColumns;
        const std::uint32_t id = product->GetId();
        const auto sameId = map.find(id);
        const auto sameShort =
            product->GetShortName().empty() ? shortNameIds.end() : shortNameIds.find(product->GetShortName());
        if (!check.refusedColumn && sameId == map.end() && sameShort == shortNameIds.end()) {
            // The short names so far: for the rows that repeat one, and the
            // look-up's index when the reading ends. Only the empty name can
            // stand for several products: it goes to the lowest ID, as the
            // look-up's rule is.
            const auto [named, added] = shortNameIds.emplace(product->GetShortName(), id);
            if (!added && id < named->second)
                named->second = id;
            map.emplace_hint(map.end(), id, std::move(product));
            continue;
        }
        LeftOutProduct leftOut{rowNumber, product->GetLongName(), id, LeftOutReason::Value, {}, {}, {}};
        if (check.refusedColumn) {
            leftOut.column = check.refusedColumn;
            leftOut.text = check.refusedText;
        } else if (sameId != map.end()) {
            leftOut.reason = LeftOutReason::RepeatedId;
            leftOut.earlier = sameId->second->GetLongName();
        } else {
            leftOut.reason = LeftOutReason::RepeatedShortName;
            leftOut.text = product->GetShortName();
            leftOut.earlier = map.at(sameShort->second)->GetLongName();
        }
        report.leftOut.push_back(std::move(leftOut));
    }
    bool sectionLost = false;
    mountData.ReadCsv(in, sectionLost);
    // A file cut anywhere before its mount sizes leaves the table without
    // mount types or sizes.
    report.incomplete = lost || sectionLost || mountData.GetMountTypeCount() == 0 || mountData.GetSizeCount() == 0;
    AddMissingFromGlobal(); // indexes the short names again when it adds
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
