#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The pack-template file: a header line naming 52 columns, then one row per
// pack of the set (PacksCollection::WriteCsv and ReadCsv, PackDetails::WriteCsv
// and ReadCsv, PackItem::WriteCsv and ReadCsv).

class PacksCollection;
struct FileText;

// The header line as written, without its line end.
const std::string& PackTemplateHeader();

// The first field of a pack-template file.
extern const char* const PackTemplateFirstField;

// What reading a pack-template file came to.
struct PackTemplateRead
{
    enum class Outcome
    {
        Read,
        NotPackTemplate, // the first field is not PackTemplateFirstField
        Refused          // a field the file may not hold (below)
    };
    Outcome outcome = Outcome::Read;

    // Refused: the row (the header is row 1), the header name of the field's
    // column and its text, '?' standing for what did not convert.
    std::uint32_t row = 0;
    std::string column;
    std::string text;

    // Read: how many packs the file holds (the set keeps the first
    // PacksCollection::MaxPacks), and the first row with text in columns
    // after the last (0: none), which the set leaves out.
    std::uint32_t packsInFile = 0;
    std::uint32_t firstRowWithExtraText = 0;
};

// How the rows reach PacksCollection::ReadCsv.
struct PackTemplateSource
{
    // The first field ended the header line, so the rows begin at once.
    bool headerEnded = false;
    // The file's text the rows are read from, to tell where a character of
    // a UTF-8 file did not convert; none: Windows-1252 as it stands.
    const FileText* file = nullptr;
};

// Reads a whole pack-template file, from its first byte, as Open reads it:
// the text converted when the file is UTF-8, the first field, which must be
// PackTemplateFirstField, then the rows into set. The set changes only when
// the outcome is Read.
PackTemplateRead ReadPackTemplate(std::istream& in, PacksCollection& set);

// Texts of the pack code.
extern const std::string theNoMountText;
extern const std::string thePresPhotoText;
extern const std::string theMessageImageText;
extern const std::string thePostageAndPackingText;
extern const std::string theLateOrderFeeText;
