#include "app/ProductCatalogLoad.h"

#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/TextStream.h"

CatalogueLoad ReadProductCatalogFile(const std::string& folder)
{
    TextInputFile in;
    // Without a program folder there is no catalogue to read (a bare name
    // would be looked for in whatever the current folder is).
    if (folder.empty() || !in.open(folder + "ProductCatalog.csv")) return CatalogueLoad::NotOpened;
    ReadCsvDouble(in, theFileVersion);
    if (ProgramVersion < theFileVersion) return CatalogueLoad::LaterVersion;
    std::string kind;
    ReadCsvField(in, kind);
    if (kind != "ProductCatalog") return CatalogueLoad::NotACatalogue;
    theProductCatalog.ReadCsv(in);
    return CatalogueLoad::Accepted;
}
