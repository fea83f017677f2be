#include "app/ProductCatalogLoad.h"

#include "common/CsvField.h"
#include "common/NumberConversion.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/CodePage.h"
#include "platform/system/LastError.h"
#include "platform/system/TextStream.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

// The field is a number as a whole, blanks and tabs around it aside: an
// optional sign, digits with at most one decimal point, an optional
// exponent.
bool IsWholeNumber(const std::string& field)
{
    std::size_t i = 0;
    const std::size_t n = field.size();
    const auto blank = [&](std::size_t k) { return field[k] == ' ' || field[k] == '\t'; };
    const auto digits = [&]() {
        const std::size_t from = i;
        while (i < n && field[i] >= '0' && field[i] <= '9')
            ++i;
        return i - from;
    };
    while (i < n && blank(i))
        ++i;
    if (i < n && (field[i] == '+' || field[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < n && field[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < n && (field[i] == '+' || field[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    while (i < n && blank(i))
        ++i;
    return i == n;
}

} // namespace

CatalogueLoad ReadProductCatalogFile(const std::string& folder, std::uint64_t& fileSize, CatalogueReadReport& report)
{
    fileSize = 0;
    report = CatalogueReadReport();
    try {
        TextInputFile in;
        // Without a program folder there is no catalogue to read (a bare name
        // would be looked for in whatever the current folder is).
        if (folder.empty())
            return CatalogueLoad::NotOpened;
        const bool opened = in.open(folder + "ProductCatalog.csv");
        fileSize = in.FileSize();
        if (!opened)
            return GetLastError() == EFBIG ? CatalogueLoad::TooLarge : CatalogueLoad::NotOpened;
        FileText file = ReadFileText(in, fileSize);
        // A file whose lines end with CR alone: CR CR would read as one line
        // end, and the empty line before the mount section would be lost.
        if (file.text.find('\n') == std::string::npos)
            std::replace(file.text.begin(), file.text.end(), '\r', '\n');
        TextViewStream text(file.text);
        std::string version;
        ReadCsvField(text, version);
        if (!IsWholeNumber(version))
            return CatalogueLoad::NotACatalogue;
        theFileVersion = 0;
        StringToDouble(version, theFileVersion);
        if (ProgramVersion < theFileVersion)
            return CatalogueLoad::LaterVersion;
        std::string kind;
        ReadCsvField(text, kind);
        if (kind != "ProductCatalog")
            return CatalogueLoad::NotACatalogue;
        theProductCatalog.ReadCsv(text, report);
        report.incomplete = report.incomplete || !file.exact;
        return report.incomplete ? CatalogueLoad::Incomplete : CatalogueLoad::Accepted;
    } catch (const std::bad_alloc&) {
        // What was read is not the catalogue; dropping it gives its memory
        // back for the message.
        theProductCatalog = ProductCatalog();
        return CatalogueLoad::OutOfMemory;
    }
}
