/*
 * Tests the CSV field readers and writers against string streams, a golden file and stream buffers
 * that throw. A helper drains an input field by field so that each dialect case becomes one table
 * row of text and end-of-record flags. Typed readers for bool, integer, unsigned, double and money
 * are checked for parsing, for keeping or resetting their output, and for the end flag. Writers
 * are checked byte for byte, read back, and written to a temporary file that must match the golden
 * file. The marker, tag, whitespace, line and record skipping helpers get their own tables.
 */
#include "common/CsvField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/TestFiles.h"
#include "platform/system/TextStream.h"

namespace {

// One field as a reader returns it: its text, and whether it was the last field of its record.
struct Field
{
    std::string text;
    bool endOfRecord;
    // Equality and the printer below let EXPECT_EQ compare whole vectors of fields and show
    // readable diffs when they differ.
    bool operator==(const Field& o) const { return text == o.text && endOfRecord == o.endOfRecord; }
};

std::ostream& operator<<(std::ostream& out, const Field& f)
{
    return out << '[' << f.text << "]" << (f.endOfRecord ? "/end" : "");
}

// Every field of the input, read until the stream fails.
std::vector<Field> ReadAll(const std::string& input)
{
    std::istringstream in(input);
    std::vector<Field> fields;
    for (;;) {
        // The sentinel text and the true end flag let a read that writes nothing be told apart
        // from one that reads an empty field.
        std::string text = "<unchanged>";
        bool end = true;
        ReadCsvField(in, text, end);
        // A field cut by the end of the input is read and fails the stream;
        // a read with nothing left changes nothing.
        if (in.fail() && text == "<unchanged>") {
            // Even a read that finds nothing clears the end flag.
            EXPECT_FALSE(end);
            break;
        }
        fields.push_back({text, end});
        // A field cut by the end of the input is kept above but also fails the stream, so the loop
        // stops after it.
        if (in.fail())
            break;
    }
    return fields;
}

struct ReaderCase
{
    std::string input;
    std::vector<Field> fields;
};

TEST(ReadCsvField, DialectTable)
{
    // Blanks and tabs before a field are dropped, but blanks inside or after it stay: "  \"abc\" ,
    // x" gives "abc " and "x". Quotes may open and close anywhere in a field, and a doubled quote
    // is one quote. A lone CR, an LF, a CR LF or a CR CR LF each end one record, while LF then CR
    // gives an empty record. The test expects the two-byte pair in one row to come back as a
    // comma, while each of those bytes alone is kept as it is.
    const ReaderCase cases[] = {
        {"\"abc\",\"def\"\n", {{"abc", false}, {"def", true}}},
        {"abc,,def\r\n", {{"abc", false}, {"", false}, {"def", true}}},
        {"  \"abc\" , x\n", {{"abc ", false}, {"x", true}}},
        {"\"a,b\",c\n", {{"a,b", false}, {"c", true}}},
        {"\"ab\"\"c\"\n", {{"ab\"c", true}}},
        {"ab\"\"c\n", {{"ab\"c", true}}},
        {"\"ab\"cd\n", {{"abcd", true}}},
        {"ab\"c,d\"e\n", {{"abc,de", true}}},
        {"\"line1\nline2\"\n", {{"line1\nline2", true}}},
        {"\"line1\r\nline2\"\n", {{"line1\r\nline2", true}}},
        {"x\r\r\ny\n", {{"x", true}, {"y", true}}},
        {"x\n\ry\n", {{"x", true}, {"", true}, {"y", true}}},
        {"x\ry\r", {{"x", true}, {"y", true}}},
        {"\t12.5\n", {{"12.5", true}}},
        {"a\xC2\xB8"
         "b\n",
         {{"a,b", true}}},
        {"a\xB8"
         "b\xC2"
         "c\n",
         {{"a\xB8"
           "b\xC2"
           "c",
           true}}},
        {"a\xC2", {{"a\xC2", false}}},
        {"abc", {{"abc", false}}},
        {"\"abc", {{"abc", false}}},
        {"a b ,c", {{"a b ", false}, {"c", false}}},
        {"", {}},
        {"\n", {{"", true}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.input), c.fields) << "input: " << c.input;
}

TEST(ReadCsvField, LastRecordEndedByCrLeavesTheStreamUnfailed)
{
    // A CR as the last byte ends the record, and the reader does not fail the stream when it looks
    // past it for an LF.
    std::istringstream in("x\r");
    std::string field;
    bool end = false;
    ReadCsvField(in, field, end);
    EXPECT_EQ(field, "x");
    EXPECT_TRUE(end);
    EXPECT_FALSE(in.fail());
}

TEST(ReadCsvField, AtTheEndLeavesTheOutputAlone)
{
    std::istringstream in("a\n");
    std::string field;
    ReadCsvField(in, field);
    ASSERT_EQ(field, "a");
    bool end = true;
    // A read after the last field fails the stream, leaves the text alone and clears the end flag.
    ReadCsvField(in, field, end);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(field, "a");
    EXPECT_FALSE(end);
    // Unlike the text reader, the integer reader sets its output to 0 on a failed stream, so the 5
    // does not survive.
    std::int32_t n = 5;
    ReadCsvInt(in, n);
    EXPECT_EQ(n, 0);
}

TEST(TypedReaders, BoolTable)
{
    const struct
    {
        const char* input;
        bool value;
    } cases[] = {{"1\n", true},  {"0\n", false}, {"\n", false}, {"2\n", true},
                 {"-1\n", true}, {"", false},    {"x\n", false}};
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        // Each output starts at the opposite of the expected value, so a reader that left it
        // untouched would fail. The second read checks that the overload without an end flag gives
        // the same result.
        bool value = !c.value;
        bool end = false;
        ReadCsvBool(in, value, end);
        EXPECT_EQ(value, c.value) << c.input;
        std::istringstream again(c.input);
        bool other = !c.value;
        ReadCsvBool(again, other);
        EXPECT_EQ(other, c.value) << c.input;
    }
}

TEST(TypedReaders, MoneyTable)
{
    const struct
    {
        const char* input;
        int pence;
    } cases[] = {{"12.345,", 1235}, {"1.005,", 100},       {"(1.50),", -150},
                 {",", 0},          {"\"19.99\"\n", 1999}, {"1e12\n", 2147483647}};
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        // The start value of 99 pence shows whether the reader replaced it.
        Money m(99);
        ReadCsvMoney(in, m);
        EXPECT_EQ(m.GetPence(), c.pence) << c.input;
    }
}

TEST(TypedReaders, NumbersKeepTheOldValueWhenTheFieldIsNoNumber)
{
    // Each number is followed by a non-number field, which must leave the previous value in place.
    // The final empty field resets the double to 0.
    std::istringstream in("\"-7\",abc,\"4294967295\",abc,\"12.5\",abc,,\n");
    std::int32_t i = 1;
    std::uint32_t u = 1;
    double d = 1.0;
    ReadCsvInt(in, i);
    EXPECT_EQ(i, -7);
    ReadCsvInt(in, i);
    EXPECT_EQ(i, -7);
    ReadCsvUnsigned(in, u);
    EXPECT_EQ(u, 4294967295u);
    ReadCsvUnsigned(in, u);
    EXPECT_EQ(u, 4294967295u);
    ReadCsvDouble(in, d);
    EXPECT_EQ(d, 12.5);
    ReadCsvDouble(in, d);
    EXPECT_EQ(d, 12.5);
    ReadCsvDouble(in, d);
    EXPECT_EQ(d, 0.0);
}

TEST(Writers, ExactBytes)
{
    const auto written = [](auto write) {
        std::ostringstream out;
        write(out);
        return out.str();
    };
    // Every value is quoted, inner quotes are doubled, and a true last argument puts a separating
    // comma before the field.
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvField(o, std::string("a\"b"), true); }), ",\"a\"\"b\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvField(o, "", false); }), "\"\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvField(o, CString("x,y"), false); }), "\"x,y\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvInt(o, -7, true); }), ",\"-7\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvUnsigned(o, 4294967295u, false); }), "\"4294967295\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvBool(o, true, true); }), ",\"1\"");
    EXPECT_EQ(written([](std::ostream& o) { WriteCsvBool(o, false, false); }), "\"0\"");
    // Bools are written as 1 or 0 even when the stream has boolalpha set.
    EXPECT_EQ(written([](std::ostream& o) {
                  o << std::boolalpha;
                  WriteCsvBool(o, true, false);
              }),
              "\"1\"");
}

TEST(Writers, DoublesInTheStreamsDefaultNotation)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{12.5, "12.5"},   {12.34, "12.34"}, {3.0, "3"}, {12345.67, "12345.7"}, {1234567.0, "1.23457e+06"},
                 {2.453, "2.453"}, {-0.05, "-0.05"}, {0.0, "0"}};
    for (const auto& c : cases) {
        std::ostringstream out;
        WriteCsvDouble(out, c.value, false);
        EXPECT_EQ(out.str(), std::string("\"") + c.text + "\"");
    }
    std::ostringstream fixedOut;
    fixedOut << std::fixed;
    fixedOut.precision(2);
    WriteCsvDouble(fixedOut, 12345.678, true);
    EXPECT_EQ(fixedOut.str(), ",\"12345.68\"");
}

TEST(Writers, NumbersIgnoreTheStreamsLocale)
{
    struct Grouping : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::ostringstream out;
    // The locale uses a comma for the decimal point and groups digits by three, yet the output
    // must show a point and no separators.
    out.imbue(std::locale(std::locale::classic(), new Grouping));
    WriteCsvDouble(out, 1234.5, false);
    WriteCsvInt(out, 1234567, true);
    EXPECT_EQ(out.str(), "\"1234.5\",\"1234567\"");
}

TEST(Writers, MoneyAsRoundedPounds)
{
    const struct
    {
        int pence;
        const char* text;
    } cases[] = {{1234, "\"12.34\""}, {100, "\"1\""}, {150, "\"1.5\""}, {-5, "\"-0.05\""}};
    for (const auto& c : cases) {
        std::ostringstream out;
        WriteCsvMoney(out, Money(c.pence), false);
        EXPECT_EQ(out.str(), c.text);
    }
}

TEST(Writers, ReadBackGivesWhatWasWritten)
{
    std::ostringstream out;
    const std::string texts[] = {"plain", "with \"quotes\"", "comma, inside", "line\nbreak", "", "  blanks  "};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        WriteCsvField(out, texts[i], i != 0);
    WriteCsvInt(out, -2147483647 - 1, true);
    WriteCsvUnsigned(out, 4000000000u, true);
    WriteCsvBool(out, true, true);
    WriteCsvDouble(out, 2.453, true);
    WriteCsvMoney(out, Money(-150), true);
    out << "\n";

    std::istringstream in(out.str());
    for (const auto& t : texts) {
        std::string field;
        bool end = true;
        ReadCsvField(in, field, end);
        EXPECT_EQ(field, t);
        EXPECT_FALSE(end);
    }
    std::int32_t i = 0;
    std::uint32_t u = 0;
    bool b = false;
    double d = 0;
    Money m;
    ReadCsvInt(in, i);
    ReadCsvUnsigned(in, u);
    ReadCsvBool(in, b);
    ReadCsvDouble(in, d);
    bool end = false;
    std::string last;
    // The money field is read back as plain text, "-1.5". Its end flag is true because the newline
    // written above follows it.
    ReadCsvField(in, last, end);
    EXPECT_EQ(i, -2147483647 - 1);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 2.453);
    EXPECT_EQ(last, "-1.5");
    EXPECT_TRUE(end);
}

TEST(SkipPastMarker, FindsTheFirstOccurrenceInAnyCase)
{
    const struct
    {
        const char* input;
        bool ignoreCase;
        bool found;
        const char* rest;
    } cases[] = {
        {"abc,MOUNT TYPE,x", true, true, ",x"}, {"MMount Type\n1", true, true, "\n1"},
        {"mount type", false, false, ""},       {"Mount TypeMount Type", false, true, "Mount Type"},
        {"Mount Typ", true, false, ""},         {"caf\xC9 Mount Type!", true, true, "!"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(SkipPastMarker(in, "Mount Type", c.ignoreCase), c.found) << c.input;
        if (c.found) {
            std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(rest, c.rest);
        }
    }
    std::istringstream ended("");
    // Reading from the empty stream fails it, and the search must then report nothing found.
    ended.get();
    EXPECT_FALSE(SkipPastMarker(ended, "x", true));
    // Only a-z and A-Z fold: 0xE9 does not match 0xC9.
    std::istringstream accented("\xE9");
    EXPECT_FALSE(SkipPastMarker(accented, "\xC9", true));
}

TEST(Skipping, RecordsWhiteSpaceAndTagEnds)
{
    std::istringstream records("a,\"b\nc\",d\ne,f\n");
    // The quoted field holds a line break, and the skip must not stop there, so the next field
    // read is "e".
    SkipCsvRecord(records);
    std::string field;
    ReadCsvField(records, field);
    EXPECT_EQ(field, "e");
    std::istringstream cut("a,b");
    SkipCsvRecord(cut);
    // A record with no line end fails the stream once it is skipped.
    EXPECT_TRUE(cut.fail());

    // All six standard whitespace characters are skipped, and skipping only whitespace leaves the
    // stream at eof.
    std::istringstream spaces(" \t\r\n\v\fx y");
    SkipWhitespace(spaces);
    EXPECT_EQ(spaces.get(), 'x');
    std::istringstream onlySpaces("  ");
    SkipWhitespace(onlySpaces);
    EXPECT_TRUE(onlySpaces.eof());

    std::istringstream tags("<a><b>rest");
    // Skipping two tag ends moves past the second '>'. It fails when the input has fewer.
    EXPECT_TRUE(SkipTagEnds(tags, 2));
    EXPECT_EQ(tags.get(), 'r');
    std::istringstream fewTags("<a>");
    EXPECT_FALSE(SkipTagEnds(fewTags, 2));
}

// A record read to its line end, whatever kind of line end it has; the
// fields it lacks are the caller's to take as empty.
TEST(ReadCsvRecord, FieldsUpToTheLineEnd)
{
    struct Case
    {
        std::string text;
        std::vector<std::vector<std::string>> records;
    };
    // A trailing comma at the end of the input adds no empty field, and an unclosed quote still
    // yields its text. A last record that is only an empty quoted field is not returned.
    const Case cases[] = {
        {"", {}},
        {"a,b\r\nc\n", {{"a", "b"}, {"c"}}},
        {"a,b\rc\r\rd\r\r\ne", {{"a", "b"}, {"c"}, {"d"}, {"e"}}},
        {"\n\r\n,,\n", {{""}, {""}, {"", "", ""}}},
        {"\"x\ny\",\"1\"\"2\"\r\n", {{"x\ny", "1\"2"}}},
        {"a,", {{"a"}}},
        {"a,\"", {{"a"}}},
        {"a,\"b", {{"a", "b"}}},
        {"a\n\"\"", {{"a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        std::istringstream in(c.text);
        std::vector<std::vector<std::string>> records;
        CsvRecord record;
        // The placeholder shows that each read replaces the fields. The check after the loop shows
        // that the final, failing read leaves them empty.
        record.fields = {"(before)"};
        while (ReadCsvRecord(in, record))
            records.push_back(record.fields);
        EXPECT_EQ(records, c.records);
        EXPECT_TRUE(record.fields.empty());
    }
}

TEST(ReadCsvRecord, TypedFieldsTellTheEndOfTheirRecord)
{
    // The money reader takes "4.5" as 450 pence, and the bool reader takes the quoted "6" as true
    // because it is nonzero. Each end flag follows the CR, LF or CR LF after its field.
    std::istringstream in("1,2\r3,4.5\n\"6\",7\r\n");
    std::int32_t i = 0;
    std::uint32_t u = 0;
    double d = 0;
    Money m;
    bool b = false;
    bool end = true;
    ReadCsvInt(in, i, end);
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(end);
    ReadCsvUnsigned(in, u, end);
    EXPECT_EQ(u, 2u);
    EXPECT_TRUE(end);
    ReadCsvDouble(in, d, end);
    EXPECT_FALSE(end);
    ReadCsvMoney(in, m, end);
    EXPECT_EQ(m.GetPence(), 450);
    EXPECT_TRUE(end);
    ReadCsvBool(in, b, end);
    EXPECT_TRUE(b);
    EXPECT_FALSE(end);
    ReadCsvInt(in, i, end);
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(end);
}

// The rest of a line, up to a line end of any kind, at most MaxSkippedLine
// characters.
TEST(Skipping, PastTheLineEndOfAnyKind)
{
    struct Case
    {
        std::string text;
        std::string rest;
    };
    // CR CR LF counts as one line end, but LF then CR leaves the CR. Quotes are not honoured here.
    // At most MaxSkippedLine characters are skipped, so the rest of a longer line stays in the
    // stream.
    const Case cases[] = {
        {"head,er\nrow", "row"},
        {"head\r\nrow", "row"},
        {"head\rrow", "row"},
        {"head\r\r\nrow", "row"},
        {"head\n\rrow", "\rrow"},
        {"head", ""},
        {"\"quoted\nline\"\nrow", "line\"\nrow"},
        {std::string(1100, 'x') + "\nrow", std::string(1100 - MaxSkippedLine, 'x') + "\nrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 40)));
        std::istringstream in(c.text);
        SkipPastLineEnd(in);
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(ReadUntilMarker, ResultsAndBuffers)
{
    char out[64];
    char window[8];
    {
        std::istringstream in("Hello<BR>\nWorld<br>!</td>after");
        // The marker "</TD>" is matched against "</td>" in the input, and both tag spellings come
        // out as line breaks. The result 2 comes with the stream left just after the marker.
        EXPECT_EQ(ReadUntilMarker(in, out, "</TD>", 60, false, true, window), 2);
        EXPECT_STREQ(out, "Hello\nWorld\n!");
        EXPECT_EQ(in.get(), 'a');
    }
    {
        std::istringstream in("Hello<BR>World</td>");
        EXPECT_EQ(ReadUntilMarker(in, out, "</TD>", 60, true, false), 0);
        EXPECT_STREQ(out, "Hello<BR>World");
    }
    {
        std::istringstream in("abcdefgh");
        // Reaching the maximum of 3 returns 1. The window then holds the next characters, as many
        // as the marker has, in upper case, as "DEF" shows.
        EXPECT_EQ(ReadUntilMarker(in, out, "xyz", 3, false, false, window), 1);
        EXPECT_STREQ(out, "abc");
        EXPECT_STREQ(window, "DEF");
    }
    {
        // The maximum reached with the character that completes the marker.
        std::istringstream in("abxyz");
        EXPECT_EQ(ReadUntilMarker(in, out, "xyz", 2, true, false, window), 1);
        EXPECT_STREQ(out, "ab");
        EXPECT_STREQ(window, "xyz");
    }
    {
        std::istringstream in("xyzabc");
        // A marker at the very start also returns 2, with empty output.
        EXPECT_EQ(ReadUntilMarker(in, out, "xyz", 0, true, false), 2);
        EXPECT_STREQ(out, "");
    }
    {
        // Input that ends without the marker returns 0 and leaves this output as it was.
        std::strcpy(out, "untouched");
        std::istringstream in("ab");
        EXPECT_EQ(ReadUntilMarker(in, out, "xyz", 10, true, false), 0);
        EXPECT_STREQ(out, "untouched");
    }
}

TEST(CopyUntilMarker, CopiesUpToTheMarker)
{
    const struct
    {
        const char* input;
        bool caseSensitive;
        bool ended;
        const char* copied;
    } cases[] = {
        {"one two END three", true, false, "one two "},
        {"one two end three", false, false, "one two "},
        {"one two end three", true, true, "one two end three"},
        {"END", true, false, ""},
        {"EN", true, false, ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        std::ostringstream out;
        EXPECT_EQ(CopyUntilMarker(out, in, "END", c.caseSensitive), c.ended) << c.input;
        EXPECT_EQ(out.str(), c.copied) << c.input;
    }
}

} // namespace

namespace {

// The expected bytes of the file written below, under the test data directory.
const std::string kGolden = std::string(QM_TEST_DATA) + "/common/data/fields.csv";

TEST(CsvTextFile, WrittenFileMatchesTheGoldenBytes)
{
    char pattern[] = "/tmp/qm_csv_XXXXXX";
    // mkstemp makes a unique file that is closed at once and then reopened by name by the text
    // output file.
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        TextOutputFile out(pattern);
        WriteCsvField(out, "Pack Template", false);
        WriteCsvDouble(out, 2.453, true);
        out << "\n";
        WriteCsvField(out, std::string("Say \"cheese\""), false);
        WriteCsvField(out, CString("a,b"), true);
        WriteCsvDouble(out, 12345.67, true);
        WriteCsvInt(out, -7, true);
        WriteCsvBool(out, true, true);
        WriteCsvBool(out, false, true);
        out << "\n";
        WriteCsvField(out, "line1\nline2", false);
        WriteCsvField(out, "", true);
        WriteCsvUnsigned(out, 4294967295u, true);
        WriteCsvMoney(out, Money(-5), true);
        out << "\n";
        // Closing first makes the write errors show in good() before the bytes are compared.
        out.close();
        ASSERT_TRUE(out.good());
    }
    EXPECT_EQ(file_test::ReadFile(pattern), file_test::ReadFile(kGolden));
    std::remove(pattern);
}

TEST(CsvTextFile, GoldenFileReadsBackInTextMode)
{
    TextInputFile in(kGolden);
    ASSERT_TRUE(in.is_open());
    std::vector<Field> fields;
    for (;;) {
        std::string text;
        bool end = false;
        // The loop stops at the first failed read. That holds the whole file because its last
        // record ends with a newline.
        ReadCsvField(in, text, end);
        if (in.fail())
            break;
        fields.push_back({text, end});
    }
    const std::vector<Field> expected = {
        {"Pack Template", false},
        {"2.453", true},
        {"Say \"cheese\"", false},
        {"a,b", false},
        {"12345.7", false},
        {"-7", false},
        {"1", false},
        {"0", true},
        {"line1\nline2", false},
        {"", false},
        {"4294967295", false},
        {"-0.05", true},
    };
    EXPECT_EQ(fields, expected);
}

} // namespace

namespace {

// A buffer that holds bytes and, where they end, throws what it is given.
template <class Failure>
class FailingBuf : public std::streambuf
{
public:
    explicit FailingBuf(std::string bytes) : bytes_(std::move(bytes))
    {
        // The whole string is the get area, so underflow is called only once every byte has been
        // taken.
        setg(&bytes_[0], &bytes_[0], &bytes_[0] + bytes_.size());
    }

protected:
    // Instead of reporting end of input, the buffer throws, so each reader meets the failure
    // wherever its input runs out.
    int_type underflow() override { throw Failure(); }

private:
    std::string bytes_;
};

struct ReadFailed : std::runtime_error
{
    ReadFailed() : std::runtime_error("read failed") {}
};

} // namespace

// Memory that runs out while a field is read goes on to the reader's caller,
// inside a field and between fields, whatever the field's kind; any other
// failure of the input marks the stream bad, as the standard readers do.
TEST(ReadFailure, MemoryRunningOutGoesOnToTheCaller)
{
    const std::vector<std::pair<const char*, std::function<void(std::istream&)>>> readers = {
        {"text",
         [](std::istream& in) {
             std::string s;
             ReadCsvField(in, s);
         }},
        {"double",
         [](std::istream& in) {
             double d = 0;
             ReadCsvDouble(in, d);
         }},
        {"unsigned",
         [](std::istream& in) {
             std::uint32_t u = 0;
             ReadCsvUnsigned(in, u);
         }},
        {"bool",
         [](std::istream& in) {
             bool b = false;
             ReadCsvBool(in, b);
         }},
        {"money",
         [](std::istream& in) {
             Money m;
             ReadCsvMoney(in, m);
         }},
    };
    // The byte sets cut the input inside a quoted field, inside a plain field, and before any
    // field.
    for (const char* bytes : {"\"12", "12", ""}) {
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + " after [" + bytes + "]");
            FailingBuf<std::bad_alloc> outOfMemory(bytes);
            std::istream a(&outOfMemory);
            // The allocation failure must reach the caller as an exception.
            EXPECT_THROW(read(a), std::bad_alloc);

            FailingBuf<ReadFailed> failing(bytes);
            std::istream b(&failing);
            // Any other exception must be caught, leaving the stream bad rather than throwing.
            EXPECT_NO_THROW(read(b));
            EXPECT_TRUE(b.bad());
        }
    }
}
