/*
 * Tests ColumnIndex and ColumnName. ColumnIndex reads a column from its first two letters in
 * either case ("AB" is 1 * 26 + 2 = 28, and so is "ABC") or from leading digits ("7x" is 7), and
 * gives 0 for anything else. ColumnName writes a 1-based column as letters, from "A" for 1 to "ZZ"
 * for 702.
 */
#include "common/ColumnNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ColumnIndex, ReadsLettersOrNumbers)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"A", 1},
        {"z", 26},
        {"Ab", 28},
        {"AA", 27},
        {"ZZ", 702},
        {"zz", 702},
        {"12", 12},
        {"7x", 7},
        {"A1", 0},
        {"", 0},
        {"1", 1},
        {"ABC", 28},
        {"A ", 1},
        {"A-", 0},
        {"-1", 0},
        {" A", 0},
        {"\xE9", 0},
        {"4294967296", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnIndex(c.first), c.second) << "'" << c.first << "'";
}

TEST(ColumnName, NamesOneBasedColumns)
{
    // Columns past 702, the last two-letter name, start again at "AA", so 703 and 1 * 702 + 27
    // share a name.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},    {-5, ""},   {1, "A"},    {26, "Z"},   {27, "AA"},  {28, "AB"},
        {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AA"}, {728, "AZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnName(c.first), c.second) << c.first;
}

TEST(ColumnName, RoundTripsThroughColumnIndex)
{
    for (int column = 1; column <= 702; ++column)
        EXPECT_EQ(ColumnIndex(ColumnName(column)), column);
}

} // namespace
