#pragma once
// Writes a list control's contents as CSV: the column headings as one line,
// then one line per row, every cell with WriteCsvField.

#include <ostream>

class CListCtrl;

// Answers the number of rows written. Headings are cut at 1023 characters,
// as the control hands them out through a fixed buffer.
int ExportListCtrl(std::ostream& out, const CListCtrl& list);
