#include "model/ProductDetails.h"

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

#include "common/CsvField.h"
#include "model/ProductColumns.h"

namespace {

void WriteColumn(std::ostream& out, const ProductDetails& product, const ProductColumn& column)
{
    const bool leadingComma = column.column != 1;
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string ProductDetails::*>)
                WriteCsvField(out, product.*member, leadingComma);
            else if constexpr (std::is_same_v<M, ProductFlag>)
                WriteCsvBool(out, product.Flag(member), leadingComma);
            else if constexpr (std::is_same_v<M, std::uint32_t ProductDetails::*>)
                WriteCsvUnsigned(out, product.*member, leadingComma);
            else if constexpr (std::is_same_v<M, std::int32_t ProductDetails::*>)
                WriteCsvInt(out, product.*member, leadingComma);
            else if constexpr (std::is_same_v<M, Money ProductDetails::*>)
                WriteCsvDouble(out, (product.*member).GetPounds(), leadingComma);
            else
                WriteCsvDouble(out, product.*member, leadingComma);
        },
        column.member);
}

} // namespace

ProductDetails::ProductDetails() = default;
ProductDetails::~ProductDetails() = default;

bool ProductDetails::ReadCsv(std::istream& in)
{
    if (!in.good())
        return false;
    const auto& columns = ProductColumns();
    static const std::size_t idColumn = [&] {
        std::size_t i = 0;
        while (columns[i].member != ProductField(&ProductDetails::id))
            ++i;
        return i;
    }();
    const auto readColumn = [&](const ProductColumn& column) {
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, std::string ProductDetails::*>) {
                    // Empty first: at the end of the data the reader leaves
                    // its output as it was.
                    std::string& text = this->*member;
                    text.clear();
                    ReadCsvField(in, text);
                } else if constexpr (std::is_same_v<M, ProductFlag>) {
                    bool on = false; // the reader always gives a value
                    ReadCsvBool(in, on);
                    SetFlag(member, on);
                } else if constexpr (std::is_same_v<M, std::uint32_t ProductDetails::*>) {
                    ReadCsvUnsigned(in, this->*member);
                } else if constexpr (std::is_same_v<M, std::int32_t ProductDetails::*>) {
                    ReadCsvInt(in, this->*member);
                } else if constexpr (std::is_same_v<M, Money ProductDetails::*>) {
                    ReadCsvMoney(in, this->*member);
                } else {
                    ReadCsvDouble(in, this->*member);
                }
            },
            column.member);
    };
    readColumn(columns[0]);
    if (in.fail() || longName.empty())
        return false;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const ProductColumn& column = columns[i];
        // A row that the data ends in before its ID is no product: only a
        // stray field after the last row, which would make a product 0.
        if (i == idColumn && in.fail())
            return false;
        if (column.IsPresent())
            readColumn(column);
        else if (column.absent == WhenColumnAbsent::OnForOldSepPackScanProducts &&
                 (id == OldSepPackScanProductIdA || id == OldSepPackScanProductIdB))
            SetFlag(std::get<ProductFlag>(column.member), true);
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
    // The flags go over as one word; the columns copy the other fields.
    flags = other.flags;
    for (const ProductColumn& column : ProductColumns())
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), ProductFlag>)
                    this->*member = other.*member;
            },
            column.member);
}

bool ProductDetails::IsSpecialProduct() const
{
    return id == 42 || id == 67 || id == 37 || id == 80;
}
