#pragma once
// One record of a catalogue file read whole: its fields up to its line end.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "common/Money.h"

struct CsvRecord
{
    std::vector<std::string> fields;
    // The record ended at a line end, not at the end of the data.
    bool lineEnded = false;
    // The data ended inside the record: it held something (a quote or a
    // blank at the least) but no line end.
    bool cut = false;

    // Reads the next record (LF, CR or CR LF end it, as they end a field);
    // false, with no fields, when the input was not good or held nothing
    // more. At the end of the data a last field that holds nothing is not
    // counted.
    bool Read(std::istream& in);
    // The field at index, or the empty text for a field the record lacks.
    const std::string& Field(std::size_t index) const;
    // Whether some field from index on holds text.
    bool HoldsTextFrom(std::size_t index) const;
};

// An amount field in pounds, as the catalogue's readers take it: an empty
// field, or one that is no number, is 0 pence. False, leaving amount as it
// was, for an amount that Money cannot hold (beyond 21,474,836.47 pounds
// either way), infinity or NaN (also written as a word, "nan", "inf"): no
// charge may use such a value.
bool ReadPounds(const std::string& field, Money& amount);
// A plain number field; false, leaving value as it was, for infinity or NaN.
bool ReadFiniteNumber(const std::string& field, double& value);
