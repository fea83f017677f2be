#pragma once
// Spreadsheet column names: A is column 1, Z 26, AA 27, ZZ 702.

#include <string>

// The one-based column number of a column name of one or two letters (any
// case; characters after the second are not looked at), or of a number text;
// 0 for anything else, the empty text included.
int ColumnIndex(const std::string& text);

// The name of a one-based column number; empty for 0 or less. Names have at
// most two letters: from 703 on they repeat from AA.
std::string ColumnName(int column);
