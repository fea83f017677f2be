#pragma once
// The one table of a catalogue product row: which field each column holds,
// how it is read and written, and from which file version on it is present.
// The row reader, the row writer and the header line all come from it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/FileVersion.h"
#include "model/ProductDetails.h"

// The field a column holds: a flag by its bit, any other field as a member
// of the product. The alternative chosen is the column's kind and so its CSV
// reader and writer.
using ProductField = std::variant<std::string ProductDetails::*,   // text
                                  ProductFlag,                     // 0 or 1
                                  std::uint32_t ProductDetails::*, // unsigned
                                  std::int32_t ProductDetails::*,  // signed
                                  Money ProductDetails::*,         // pounds in the file
                                  double ProductDetails::*>;       // plain number

enum class ProductColumnKind
{
    Text,
    Bool,
    Unsigned,
    Int,
    Money,
    Double
};

// What a field gets when its column is absent from an old row.
enum class WhenColumnAbsent
{
    KeepValue,
    // SepPackScan: on for the two products that were always scanned apart.
    OnForOldSepPackScanProducts,
};

struct ProductColumn
{
    unsigned column;  // position in the row, from 1
    unsigned field;   // field number, the changed-mask bit
    const char* name; // the field's name
    bool inHeader;    // whether the header line names the column
    ProductField member;
    std::optional<double> above; // present only in files of a later version
    WhenColumnAbsent absent = WhenColumnAbsent::KeepValue;

    ProductColumnKind Kind() const { return static_cast<ProductColumnKind>(member.index()); }
    // Whether a row of the version in theFileVersion holds the column.
    bool IsPresent() const { return !above || FileVersionAbove(*above); }
};

// The row's columns in column order.
const std::array<ProductColumn, ProductColumnCount>& ProductColumns();

// The catalogue's header line (without its line end): the names of the
// columns the header names, in column order.
const std::string& ProductHeaderLine();
