/*
 * Reads, writes and copies one product through the shared column table, where each column names
 * either a typed member or a flag and std::visit picks the matching reader or writer. Reading
 * walks the table in order, takes a row field only for columns present in the file's version,
 * records the first unusable number in the check, and leaves the product with no changed fields.
 */
#include "model/ProductDetails.h"

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

#include "common/CsvField.h"
#include "common/NumberConversion.h"
#include "model/ProductColumns.h"

namespace {

void WriteColumn(std::ostream& out, const ProductDetails& product, const ProductColumn& column)
{
    // Every column except the one numbered 1 is written with a comma before it, so a row comes out
    // as comma-joined fields with none leading.
    const bool leadingComma = column.column != 1;
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            // Each member kind goes to the CSV writer for its type: Money is written as its pounds
            // value, and the final branch takes the double members.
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
    // A stream that has already failed or reached its end yields no product; the check made here
    // is dropped after the read.
    if (!in.good())
        return false;
    CsvRecord row;
    ReadCsvRecord(in, row);
    ProductRowCheck check;
    return ReadCsv(row, check);
}

bool ProductDetails::ReadCsv(const CsvRecord& row, ProductRowCheck& check)
{
    // The check is reset first, so a reused check reports only this row.
    check = ProductRowCheck();
    const auto& columns = ProductColumns();
    std::size_t at = 0; // the row's field for the next present column
    // Only the first refusal is kept. A refusal does not stop the read, so the row can still
    // answer true with that field left as the reader set it.
    const auto refuse = [&](const ProductColumn& column, const std::string& text) {
        if (!check.refusedColumn) {
            check.refusedColumn = column.name;
            check.refusedText = text;
        }
    };
    const auto readColumn = [&](const ProductColumn& column) {
        // The index moves on for every column read, so it always names the row's next unread
        // field.
        const std::string& text = row.Field(at++);
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                // Each as the typed CSV reader of its kind takes the field.
                if constexpr (std::is_same_v<M, std::string ProductDetails::*>) {
                    this->*member = text;
                } else if constexpr (std::is_same_v<M, ProductFlag>) {
                    std::int32_t number = 0;
                    StringToInt(text, number);
                    // Any nonzero integer turns the flag on.
                    SetFlag(member, number != 0);
                } else if constexpr (std::is_same_v<M, std::uint32_t ProductDetails::*>) {
                    StringToUInt(text, this->*member);
                } else if constexpr (std::is_same_v<M, std::int32_t ProductDetails::*>) {
                    StringToInt(text, this->*member);
                } else if constexpr (std::is_same_v<M, Money ProductDetails::*>) {
                    if (!ReadPounds(text, this->*member))
                        refuse(column, text);
                } else {
                    if (!ReadFiniteNumber(text, this->*member))
                        refuse(column, text);
                }
            },
            column.member);
    };
    // The long name is always the first column; an empty one ends the read with false.
    readColumn(columns[0]);
    if (longName.empty())
        return false;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const ProductColumn& column = columns[i];
        // A row that ends before its ID is no product: only a stray field
        // after the last row, which would make a product 0.
        if (column.member == ProductField(&ProductDetails::id) && at >= row.fields.size())
            return false;
        // Absent columns take no field. A flag marked OnForOldSepPackScanProducts is turned on
        // only for the two listed IDs, judged by the id read so far.
        if (column.IsPresent())
            readColumn(column);
        else if (column.absent == WhenColumnAbsent::OnForOldSepPackScanProducts &&
                 (id == OldSepPackScanProductIdA || id == OldSepPackScanProductIdB))
            SetFlag(std::get<ProductFlag>(column.member), true);
    }
    check.textPastColumns = row.HoldsTextFrom(at);
    // Clearing here means a freshly read product shows only the edits made after it.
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
    // Flag columns are passed over, since their bits came across with flags; every other column
    // assigns its member.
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
