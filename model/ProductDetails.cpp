#include "model/ProductDetails.h"

#include <istream>
#include <ostream>
#include <type_traits>

#include "common/CsvField.h"
#include "model/ProductColumns.h"

namespace {

void ReadColumn(CsvRowReader& row, ProductDetails& product, const ProductColumn& column)
{
    std::visit(
        [&](auto member) {
            auto& value = product.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // A fresh string each time: at the end of the data the reader
                // leaves its output as it was.
                std::string text;
                row.Read(text);
                value = std::move(text);
            } else {
                row.Read(value);
            }
        },
        column.member);
}

void WriteColumn(std::ostream& out, const ProductDetails& product, const ProductColumn& column)
{
    const bool leadingComma = column.column != 1;
    std::visit(
        [&](auto member) {
            const auto& value = product.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                WriteCsvField(out, value, leadingComma);
            else if constexpr (std::is_same_v<T, bool>)
                WriteCsvBool(out, value, leadingComma);
            else if constexpr (std::is_same_v<T, std::uint32_t>)
                WriteCsvUnsigned(out, value, leadingComma);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                WriteCsvInt(out, value, leadingComma);
            else if constexpr (std::is_same_v<T, Money>)
                WriteCsvDouble(out, value.GetPounds(), leadingComma);
            else
                WriteCsvDouble(out, value, leadingComma);
        },
        column.member);
}

} // namespace

ProductDetails::ProductDetails() = default;
ProductDetails::~ProductDetails() = default;

bool ProductDetails::ReadCsv(std::istream& in, bool countChange)
{
    if (!in.good())
        return false;
    if (countChange)
        ContentChanging();
    const auto& columns = ProductColumns();
    static const std::size_t idColumn = [&] {
        std::size_t i = 0;
        while (columns[i].member != ProductField(&ProductDetails::id))
            ++i;
        return i;
    }();
    CsvRowReader row(in);
    ReadColumn(row, *this, columns[0]);
    if (in.fail() || longName.empty())
        return false;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const ProductColumn& column = columns[i];
        // A row that the data ends in before its ID is no product: only a
        // stray field after the last row, which would make a product 0.
        if (i == idColumn && in.fail())
            return false;
        if (column.IsPresent())
            ReadColumn(row, *this, column);
        else if (column.absent == WhenColumnAbsent::OnForOldSepPackScanProducts &&
                 (id == OldSepPackScanProductIdA || id == OldSepPackScanProductIdB))
            this->*std::get<bool ProductDetails::*>(column.member) = true;
    }
    ClearChangedFields();
    return true;
}

void ProductDetails::WriteCsv(std::ostream& out) const
{
    for (const ProductColumn& column : ProductColumns())
        WriteColumn(out, *this, column);
}

void ProductDetails::CopyFrom(const ProductDetails& other)
{
    if (&other == this)
        return;
    ContentChanging();
    for (const ProductColumn& column : ProductColumns())
        std::visit([&](auto member) { this->*member = other.*member; }, column.member);
}

bool ProductDetails::IsSpecialProduct() const
{
    return id == 42 || id == 67 || id == 37 || id == 80;
}
