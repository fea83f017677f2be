/*
 * Writes a list control as CSV text: a line of column headings, then one line per row, each cell
 * written by WriteCsvField with a flag for whether it is not the first in its line.
 */
#include "common/ListCtrlExport.h"

#include "common/CsvField.h"
#include "platform/framework/Controls.h"

int ExportListCtrl(std::ostream& out, const CListCtrl& list)
{
    constexpr int kHeadingBuffer = 1024;
    const int columns = list.GetColumnCount();
    for (int i = 0; i < columns; ++i)
        WriteCsvField(out, list.GetColumnHeading(i).Left(kHeadingBuffer - 1), i != 0);
    out << "\n";
    const int rows = list.GetItemCount();
    for (int row = 0; row < rows; ++row) {
        for (int j = 0; j < columns; ++j)
            WriteCsvField(out, list.GetItemText(row, j), j != 0);
        out << "\n";
    }
    // The count of data rows only; the heading line is not counted.
    return rows;
}
