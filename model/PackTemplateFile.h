#pragma once

#include <string>

// The pack-template file: a header line naming 52 columns, then one row per
// pack of the set (PacksCollection::WriteCsv and ReadCsv, PackDetails::WriteCsv
// and ReadCsv, PackItem::WriteCsv and ReadCsv).

// The header line as written, without its line end.
const std::string& PackTemplateHeader();

// The first field of a pack-template file.
extern const char* const PackTemplateFirstField;

// Texts of the pack code.
extern const std::string theNoMountText;
extern const std::string thePresPhotoText;
extern const std::string theMessageImageText;
extern const std::string thePostageAndPackingText;
extern const std::string theLateOrderFeeText;
