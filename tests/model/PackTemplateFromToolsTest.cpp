// Pack-template files as spreadsheets and scripts give them back after a
// user has opened one of ours and saved it again: rows padded, cut or left
// empty, other line ends, numbers as the sheet shows them, UTF-8 text. Each
// either opens as the packs it holds or is refused with the row and column
// that cannot be read; nothing is read as something else.

#include "model/PackTemplateFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "PackFixture.h"
#include "common/CsvField.h"
#include "platform/system/TextStream.h"

using namespace pack_test;

namespace {

// Reads a file's bytes as Open does.
PackTemplateRead ReadTemplate(PacksCollection& set, const std::string& bytes)
{
    std::stringbuf raw(bytes);
    TextModeReadBuf text(&raw);
    std::istream in(&text);
    return ReadPackTemplate(in, set);
}

std::vector<std::string> FieldsOf(const std::string& row)
{
    std::istringstream in(row);
    CsvRecord record;
    ReadCsvRecord(in, record);
    return record.fields;
}

std::string RowOf(const std::vector<std::string>& fields)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        WriteCsvField(out, fields[i], i != 0);
    return out.str();
}

class PackTemplateFromTools : public PackTest
{
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        golden = file_test::ReadFile(DataPath("PackTemplateThreePacks.csv"));
        const std::size_t headerEnd = golden.find("\r\n") + 2;
        header = golden.substr(0, headerEnd);
        for (std::size_t at = headerEnd; at < golden.size();) {
            const std::size_t end = golden.find("\r\n", at);
            rows.push_back(golden.substr(at, end - at));
            at = end + 2;
        }
        PacksCollection read;
        ReadSetBytes(read, golden);
        written = WriteSetBytes(read);
    }

    // The golden file with one field of one of its rows (0 = the first pack)
    // replaced; the text goes in as it stands.
    std::string WithField(std::size_t row, std::size_t column, const std::string& text) const
    {
        std::string bytes = header;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<std::string> fields = FieldsOf(rows[i]);
            if (i == row) {
                std::string quoted;
                fields[column] = "\x01";
                quoted = RowOf(fields);
                quoted.replace(quoted.find("\"\x01\""), 3, text);
                bytes += quoted + "\r\n";
            } else {
                bytes += rows[i] + "\r\n";
            }
        }
        return bytes;
    }

    // A set that holds something else, to see that a refused file leaves it.
    void FillSet()
    {
        set = PacksCollection();
        set.AddPack(MakePack("Before", {Line(PrintA, 1)}, 100));
        set.SetMountType(4);
        set.SetServiceType(0);
        set.ClearChangedFields();
    }

    void ExpectSetAsFilled() const
    {
        ASSERT_EQ(set.GetPackCount(), 1u);
        EXPECT_EQ(set.GetPack(0)->GetDescription(), "Before");
        EXPECT_EQ(set.GetMountType(), 4);
        EXPECT_EQ(set.GetServiceType(), 0);
    }

    std::string golden;
    std::string written; // the golden file's set as the program writes it
    std::string header;
    std::vector<std::string> rows;
    PacksCollection set;
};

// Each shape opens as the three packs the program wrote, and is written
// back as the program writes them.
TEST_F(PackTemplateFromTools, SpreadsheetShapesOpenAsTheFileThatWasSaved)
{
    const struct
    {
        const char* file;
        std::uint32_t rowWithExtraText;
    } cases[] = {
        {"PackTemplateThreePacks.csv", 0},
        // A note typed beside the second pack: every row padded to 53
        // fields, an empty sheet row among them, LF line ends.
        {"PackTemplateCalcNote.csv", 4},
        // An empty sheet row (51 commas) and a blank line among the rows.
        {"PackTemplateCalcEmptyRows.csv", 0},
        // Rows whose trailing empty fields were dropped.
        {"PackTemplateTrailingDropped.csv", 0},
        // CR alone ends every line, the header's too.
        {"PackTemplateCrOnly.csv", 0},
        // Prices as a currency column shows them ("\xA3" and thousands
        // separators), flags as TRUE and FALSE.
        {"PackTemplateCurrency.csv", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PacksCollection read;
        const PackTemplateRead result = ReadTemplate(read, file_test::ReadFile(DataPath(c.file)));
        EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
        EXPECT_EQ(result.packsInFile, 3u);
        EXPECT_EQ(result.firstRowWithExtraText, c.rowWithExtraText);
        EXPECT_EQ(read.GetMountType(), 2);
        EXPECT_EQ(read.GetServiceType(), 1);
        EXPECT_EQ(WriteSetBytes(read), written);
    }
}

TEST_F(PackTemplateFromTools, Utf8TextIsReadAsTheCharactersItHolds)
{
    for (const char* file : {"PackTemplateUtf8.csv", "PackTemplateUtf8Bom.csv"}) {
        SCOPED_TRACE(file);
        PacksCollection read;
        const PackTemplateRead result = ReadTemplate(read, file_test::ReadFile(DataPath(file)));
        ASSERT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
        ASSERT_EQ(read.GetPackCount(), 3u);
        EXPECT_EQ(read.GetPack(0)->GetDescription(), "\xA3"
                                                     "10 caf\xE9");
        EXPECT_EQ(read.GetPack(1)->GetShortDescription(), "Fianc\xE9"
                                                          "e \x93gold\x94");
        // Saved as Windows-1252, as always.
        std::string expected = written;
        expected.replace(expected.find("Family \"\"Classic\"\""), 18,
                         "\xA3"
                         "10 caf\xE9");
        expected.replace(expected.find("\"Keyrings\",\"\""), 13,
                         "\"Keyrings\",\"Fianc\xE9"
                         "e \x93gold\x94\"");
        EXPECT_EQ(WriteSetBytes(read), expected);
    }
}

// A Windows-1252 file is read as it stands, bytes above 0x7F and all.
TEST_F(PackTemplateFromTools, Windows1252TextStaysAsItIs)
{
    for (const std::string& text : {std::string("\xA3"
                                                "10 caf\xE9"),
                                    std::string("\x81 \x8D \x80"), std::string("caf\xC3\xA9 \xE9")}) {
        SCOPED_TRACE(text);
        PacksCollection read;
        ASSERT_EQ(ReadTemplate(read, WithField(0, 3, "\"" + text + "\"")).outcome, PackTemplateRead::Outcome::Read);
        EXPECT_EQ(read.GetPack(0)->GetDescription(), text);
    }
}

TEST_F(PackTemplateFromTools, NumbersAreReadWholeOrTheFileIsRefused)
{
    // {column, field as written, pence or value read; refused when empty}
    const struct
    {
        std::size_t column;
        const char* field;
        bool accepted;
        std::int64_t value;
    } cases[] = {
        {5,
         "\"\xA3"
         "49.99\"",
         true, 4999},
        {5, "\"1,234.56\"", true, 123456},
        {5,
         "\"\xA3"
         "1,234,567.8\"",
         true, 123456780},
        {5,
         "\"-\xA3"
         "5\"",
         true, -500},
        {5, "\" 12.5 \"", true, 1250},
        {5, "\"\"", true, 0},
        {5, "\"(1.50)\"", true, -150},
        {5, "\"49,99\"", false, 0},
        {5, "\"1,23.4\"", false, 0},
        {5, "\"1234,567\"", false, 0},
        {5, "\",123\"", false, 0},
        {5, "\"\xA3\"", false, 0},
        {5, "\"12.5x\"", false, 0},
        {5, "\"EUR 5\"", false, 0},
        {5, "\"1e999\"", false, 0},
        {6, "\"TRUE\"", true, 1},
        {6, "\"false\"", true, 0},
        {6, "\" True \"", true, 1},
        {6, "\"2\"", true, 1},
        {6, "\"-1\"", true, 1},
        {6, "\"yes\"", false, 0},
        {6, "\"0.5\"", false, 0},
        {13, "\"4294967295\"", true, 4294967295},
        {13, "\"2.0\"", true, 2},
        {13, "\"-1\"", false, 0},
        {13, "\"2.5\"", false, 0},
        {13, "\"4294967296\"", false, 0},
        {13, "\"lots\"", false, 0},
        {14, "\"TRUE\"", true, 1},
        {15, "\"FALSE\"", true, 0},
        {15, "\"z\"", false, 0},
        {1, "\"x\"", false, 0},
        {2, "\"1.5\"", false, 0},
        {0, "\"v2.453\"", false, 0},
    };
    const std::vector<std::string> names = FieldsOf(PackTemplateHeader());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        FillSet();
        theFileVersion = 1.5;
        // The second pack's row, row 3 of the file.
        const PackTemplateRead result = ReadTemplate(set, WithField(1, c.column, c.field));
        if (!c.accepted) {
            EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Refused);
            EXPECT_EQ(result.row, 3u);
            EXPECT_EQ(result.column, names[c.column]);
            const std::string quoted = c.field;
            EXPECT_EQ(result.text, quoted.substr(1, quoted.size() - 2));
            ExpectSetAsFilled();
            EXPECT_EQ(theFileVersion, 1.5);
            continue;
        }
        ASSERT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
        ASSERT_EQ(set.GetPackCount(), 3u);
        const PackDetails& pack = *set.GetPack(1);
        switch (c.column) {
        case 5: EXPECT_EQ(pack.GetPrice().GetPence(), c.value); break;
        case 6: EXPECT_EQ(pack.GetNoPrintForm(), c.value != 0); break;
        case 13: EXPECT_EQ(pack.GetItems()[0].quantity, c.value); break;
        case 14: EXPECT_EQ(pack.GetItems()[0].mono, c.value != 0); break;
        case 15: EXPECT_EQ(pack.GetItems()[0].mount, c.value != 0); break;
        default: ADD_FAILURE() << "no check for column " << c.column;
        }
    }
}

// A character that Windows-1252 cannot hold, in a UTF-8 file, refuses the
// file with its row and column; so do bytes that are not UTF-8 after the
// byte-order mark.
TEST_F(PackTemplateFromTools, WhatWindows1252CannotHoldRefusesTheFile)
{
    const struct
    {
        std::size_t row;
        std::size_t column;
        const char* utf8;
        const char* column_name;
        const char* shown;
    } cases[] = {
        {0, 3, "caf\xC3\xA9 \xF0\x9F\x98\x80", "Description", "caf\xE9 ?"},
        {1, 4, "\xEF\xBF\xBD", "Short Description", "?"},
        {2, 20, "x\xC2\x85y", "Type2", "x?y"},
        {2, 5, "\xC2\xA3\xC2\x81", "Price", "\xA3?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        FillSet();
        const PackTemplateRead result = ReadTemplate(set, WithField(c.row, c.column, std::string("\"") + c.utf8 + "\""));
        EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Refused);
        EXPECT_EQ(result.row, c.row + 2);
        EXPECT_EQ(result.column, c.column_name);
        EXPECT_EQ(result.text, c.shown);
        ExpectSetAsFilled();
    }

    FillSet();
    const PackTemplateRead result = ReadTemplate(set, file_test::ReadFile(DataPath("PackTemplateUtf8BomInvalid.csv")));
    EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Refused);
    EXPECT_EQ(result.row, 3u);
    EXPECT_EQ(result.column, "Description");
    EXPECT_EQ(result.text, "Keyrings caf?");
    ExpectSetAsFilled();
}

// A row of an older version whose fields go on, with text, into columns it
// never had is refused; text after the last column is a user's own.
TEST_F(PackTemplateFromTools, FieldsPastARowsVersion)
{
    // The version column reformatted to "2": the row reads as the oldest
    // format, whose price column then holds a description.
    FillSet();
    std::string bytes = golden;
    bytes.replace(bytes.find("\"2.453\""), 7, "2");
    PackTemplateRead result = ReadTemplate(set, bytes);
    EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Refused);
    EXPECT_EQ(result.row, 2u);
    EXPECT_EQ(result.column, "Price");
    EXPECT_EQ(result.text, "Family \"Classic\"");
    ExpectSetAsFilled();

    // A row of version 2.0 (28 fields) with text in its 30th.
    std::vector<std::string> old{"2.0", "Old", "Plain", "5", "A", "2", "1"};
    old.resize(29);
    old.push_back("x");
    result = ReadTemplate(set, header + RowOf(old) + "\r\n");
    EXPECT_EQ(result.outcome, PackTemplateRead::Outcome::Refused);
    EXPECT_EQ(result.column, "Qty4");
    EXPECT_EQ(result.text, "x");

    // Empty past its fields, and text only after the 52nd: read, and told.
    old[29].clear();
    old.resize(52);
    old.push_back("a note");
    result = ReadTemplate(set, header + RowOf(old) + "\r\n" + rows[0] + ",\"\",\"more\"\r\n");
    ASSERT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
    EXPECT_EQ(set.GetPackCount(), 2u);
    EXPECT_EQ(result.firstRowWithExtraText, 2u);
}

// An empty line, a row of empty fields and a row that holds nothing after
// its version field add no pack, wherever they stand, and take nothing.
TEST_F(PackTemplateFromTools, RowsWithoutAPackAreNoPackAnywhere)
{
    const std::string empty51(51, ',');
    const std::vector<std::string> noPack = {
        "\r\n",    empty51 + "\r\n", "\"2.453\"\r\n", "\"2.453\"," + std::string(51, ',') + "\r\n",
        " \t\r\n", "\"\"\r\n",       "\"9.9\",,,\r\n"};
    for (const std::string& between : noPack) {
        SCOPED_TRACE(between);
        PacksCollection read;
        const PackTemplateRead result = ReadTemplate(read, header + between + rows[0] + "\r\n" + between + rows[1] +
                                                           "\r\n" + rows[2] + "\r\n" + between);
        ASSERT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
        EXPECT_EQ(result.packsInFile, 3u);
        EXPECT_EQ(WriteSetBytes(read), written);
    }
}

TEST_F(PackTemplateFromTools, MoreThanThirtyThreePacksAreCounted)
{
    std::string bytes = header;
    for (int i = 0; i < 40; ++i)
        bytes += rows[i % 3] + "\r\n";
    PacksCollection read;
    const PackTemplateRead result = ReadTemplate(read, bytes);
    ASSERT_EQ(result.outcome, PackTemplateRead::Outcome::Read);
    EXPECT_EQ(result.packsInFile, 40u);
    EXPECT_EQ(read.GetPackCount(), 33u);

    // A refused field in a row beyond the 33rd refuses the file too.
    bytes += "\"2.453\",\"2\",\"1\",\"Late\",\"\",\"cheap\"\r\n";
    FillSet();
    EXPECT_EQ(ReadTemplate(set, bytes).row, 42u);
    ExpectSetAsFilled();
}

// The header is its first line, however short.
TEST_F(PackTemplateFromTools, AHeaderOfOneFieldEndsAtItsLineEnd)
{
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        PacksCollection read;
        ASSERT_EQ(ReadTemplate(read, "Pack Template" + std::string(lineEnd) + rows[0] + "\r\n" + rows[1] + "\r\n").outcome,
                  PackTemplateRead::Outcome::Read);
        EXPECT_EQ(read.GetPackCount(), 2u);
    }
}

TEST_F(PackTemplateFromTools, TheFirstFieldMustNameTheFile)
{
    FillSet();
    for (const char* bytes : {"pack template,x\r\n", "", "\xEF\xBB\xBF", "\xEF\xBB\xBF Pack Templates"}) {
        EXPECT_EQ(ReadTemplate(set, bytes).outcome, PackTemplateRead::Outcome::NotPackTemplate);
        ExpectSetAsFilled();
    }
    // After the byte-order mark.
    PacksCollection read;
    EXPECT_EQ(ReadTemplate(read, "\xEF\xBB\xBF" + golden).outcome, PackTemplateRead::Outcome::Read);
    EXPECT_EQ(WriteSetBytes(read), written);
}

} // namespace
