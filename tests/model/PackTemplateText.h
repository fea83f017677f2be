#pragma once
// Pack-template files in memory, written and read through the text-mode
// stream as the program writes and reads them on disk (shared by the tests
// and the benchmark).

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "common/CsvField.h"
#include "model/PackTemplateFile.h"
#include "model/PacksCollection.h"
#include "platform/system/TextStream.h"

namespace pack_test {

// The bytes that PacksCollection::WriteCsv puts into a text-mode file.
inline std::string WriteSetBytes(const PacksCollection& set)
{
    std::stringbuf raw;
    TextModeWriteBuf text(&raw);
    std::ostream out(&text);
    set.WriteCsv(out);
    out.flush();
    return raw.str();
}

// Reads a file from its bytes as the main dialog opens one.
inline PackTemplateRead ReadSetText(PacksCollection& set, const std::string& bytes)
{
    std::stringbuf raw(bytes);
    TextModeReadBuf text(&raw);
    std::istream in(&text);
    return ReadPackTemplate(in, set);
}

} // namespace pack_test
