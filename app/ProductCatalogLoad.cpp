#include "app/ProductCatalogLoad.h"

#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/LastError.h"
#include "platform/system/TextStream.h"

#include <cerrno>
#include <new>

CatalogueLoad ReadProductCatalogFile(const std::string& folder, std::uint64_t& fileSize)
{
    fileSize = 0;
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
        ReadCsvDouble(in, theFileVersion);
        if (ProgramVersion < theFileVersion)
            return CatalogueLoad::LaterVersion;
        std::string kind;
        ReadCsvField(in, kind);
        if (kind != "ProductCatalog")
            return CatalogueLoad::NotACatalogue;
        bool endedEarly = false;
        theProductCatalog.ReadCsv(in, endedEarly);
        return endedEarly ? CatalogueLoad::Incomplete : CatalogueLoad::Accepted;
    } catch (const std::bad_alloc&) {
        // What was read is not the catalogue; dropping it gives its memory
        // back for the message.
        theProductCatalog = ProductCatalog();
        return CatalogueLoad::OutOfMemory;
    }
}
