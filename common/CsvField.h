#pragma once
// The CSV dialect of every file of the system, one field at a time.
//
// Reading: blanks and tabs before a field are skipped; a field may be quoted
// or not, and a quote that is not doubled only switches the quoted state, so
// quoted and unquoted parts join into one field; a doubled quote is one quote
// anywhere. Outside quotes a comma ends the field and LF, CR or CR LF (also
// CR CR and CR CR LF) end the record. The UTF-8 cedilla (0xC2 0xB8) reads as
// a comma. On a stream that has failed a reader changes nothing. An
// exception raised while a field is read marks the stream bad, as with the
// standard readers, except running out of memory (std::bad_alloc), which
// goes on to the caller.
//
// Writing: every value in double quotes with inner quotes doubled, a comma
// first when leadingComma is set; no blanks and no line ends.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/Money.h"
#include "platform/framework/CString.h"

std::istream& ReadCsvField(std::istream& in, std::string& field);
// endOfRecord tells whether the field was the last of its record (false when
// the input ended inside the field).
std::istream& ReadCsvField(std::istream& in, std::string& field, bool& endOfRecord);

// The typed readers read the field into a fresh string, so an empty field or
// a failed stream gives 0. A field that is no number leaves the output of
// ReadCsvInt, ReadCsvUnsigned and ReadCsvDouble as it was; ReadCsvBool and
// ReadCsvMoney then give false and 0 pence.
// Each has a second form that also tells whether the field ended its record.
std::istream& ReadCsvBool(std::istream& in, bool& value);
std::istream& ReadCsvBool(std::istream& in, bool& value, bool& endOfRecord);
std::istream& ReadCsvInt(std::istream& in, std::int32_t& value);
std::istream& ReadCsvInt(std::istream& in, std::int32_t& value, bool& endOfRecord);
std::istream& ReadCsvUnsigned(std::istream& in, std::uint32_t& value);
std::istream& ReadCsvUnsigned(std::istream& in, std::uint32_t& value, bool& endOfRecord);
std::istream& ReadCsvDouble(std::istream& in, double& value);
std::istream& ReadCsvDouble(std::istream& in, double& value, bool& endOfRecord);
// Pounds in the file; pence = Round(pounds x 100, 0).
std::istream& ReadCsvMoney(std::istream& in, Money& value);
std::istream& ReadCsvMoney(std::istream& in, Money& value, bool& endOfRecord);

// One record read whole: its fields up to its line end.
struct CsvRecord
{
    std::vector<std::string> fields;
    // The record ended at a line end, not at the end of the input.
    bool lineEnded = false;
    // The input ended inside the record: it held something (a quote or a
    // blank at the least) but no line end.
    bool cut = false;

    // The field at index, or the empty text for a field the record lacks.
    const std::string& Field(std::size_t index) const;
    // Whether some field from index on holds text.
    bool HoldsTextFrom(std::size_t index) const;
};

// Reads the fields of the next record, up to its line end (LF, CR or CR LF,
// as the field reader ends records) or the end of the input. False, with no
// fields, when the input was not good or held no field more. At the end of
// the input a last field that holds nothing is not counted: a field a record
// lacks reads as empty all the same.
bool ReadCsvRecord(std::istream& in, CsvRecord& record);

// An amount field in pounds, as the catalogue's readers take the text of a
// field read: an empty field, or one that is no number, is 0 pence. False,
// leaving amount as it was, for an amount that Money cannot hold (beyond
// 21,474,836.47 pounds either way), infinity or NaN (also written as a word,
// "nan", "inf"): no charge may use such a value.
bool ReadPounds(const std::string& field, Money& amount);
// A plain number field; false, leaving value as it was, for infinity or NaN.
bool ReadFiniteNumber(const std::string& field, double& value);

// Reads up to and including the first occurrence of marker; false when the
// stream was not good at the call or ended first. With ignoreCase only a-z
// and A-Z fold.
bool SkipPastMarker(std::istream& in, const std::string& marker, bool ignoreCase);
// Reads fields until one ends its record, or the input ends or fails.
std::istream& SkipCsvRecord(std::istream& in);
// Longest remainder of a line that the file readers pass over at once; a
// longer line leaves the rest to be read as fields.
constexpr std::streamsize MaxSkippedLine = 1024;

// Skips at most MaxSkippedLine characters, up to and including the next line
// end of any kind, as the field reader ends records: LF, CR or CR LF (and
// CR CR, CR CR LF).
std::istream& SkipPastLineEnd(std::istream& in);

// Reads classic white space; leaves the first other character unread.
std::istream& SkipWhitespace(std::istream& in);
// Reads until the count-th ">"; true when the stream is still good.
bool SkipTagEnds(std::istream& in, int count);

// Reads until the marker, or until maxCount characters after the first
// marker-length window. Answers 0 when the input failed (and untouched
// output if not even one window could be read), 1 when maxCount was reached
// (lastWindow, when given, receives the last window, upper-cased unless
// caseSensitive), 2 when the marker was found (and consumed). outBuffer
// receives the text before the last window, NUL-ended; with convertBreaks
// each "<BR>" or "<br>" in it becomes LF, dropping an LF right after it.
// outBuffer holds maxCount + 1 characters, lastWindow marker length + 1.
int ReadUntilMarker(std::istream& in, char* outBuffer, const char* marker, std::size_t maxCount, bool caseSensitive,
                    bool convertBreaks, char* lastWindow = nullptr);
// Copies the input to out up to the marker (consumed, not copied); true when
// the input ended before the marker.
bool CopyUntilMarker(std::ostream& out, std::istream& in, const std::string& marker, bool caseSensitive);

std::ostream& WriteCsvField(std::ostream& out, std::string_view text, bool leadingComma);
std::ostream& WriteCsvField(std::ostream& out, const std::string& text, bool leadingComma);
std::ostream& WriteCsvField(std::ostream& out, const char* text, bool leadingComma);
std::ostream& WriteCsvField(std::ostream& out, const CString& text, bool leadingComma);
// 0 or 1.
std::ostream& WriteCsvBool(std::ostream& out, bool value, bool leadingComma);
std::ostream& WriteCsvUnsigned(std::ostream& out, std::uint32_t value, bool leadingComma);
std::ostream& WriteCsvInt(std::ostream& out, std::int32_t value, bool leadingComma);
// As the stream's floating-point insertion writes it with the stream's own
// settings (a fresh stream: 6 significant digits, so 12345.67 is 12345.7),
// always in the classic locale.
std::ostream& WriteCsvDouble(std::ostream& out, double value, bool leadingComma);
// WriteCsvDouble of the pounds, Round(pence / 100, 2).
std::ostream& WriteCsvMoney(std::ostream& out, const Money& value, bool leadingComma);
