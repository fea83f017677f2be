#include "app/ProductCatalogLoad.h"

#include "common/CsvField.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "platform/system/BackgroundThread.h"
#include "platform/system/FileSystem.h"
#include "platform/system/TextStream.h"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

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

bool IsLargeCatalogue(const std::string& folder)
{
    return !folder.empty() && RegularFileSize(folder + "ProductCatalog.csv") >= LargeCatalogueBytes;
}

namespace {

// The early read; only the main thread touches this, the reading thread only
// its folder (given before it starts) and its outcome (taken after it ends).
struct EarlyRead {
    std::string folder;
    CatalogueLoad outcome = CatalogueLoad::NotOpened;
    std::exception_ptr failure;
    std::thread thread;
};
EarlyRead* early = nullptr;

// A process that ends while the read runs (exit() from a library that
// cannot reach the display) waits for it here, before the static objects it
// writes into are destroyed: they were built before this was registered.
void WaitAtExit()
{
    if (early->thread.joinable()) early->thread.join();
    delete early;
    early = nullptr;
}

}  // namespace

void StartEarlyCatalogueRead(const std::string& folder)
{
    if (!early) {
        early = new EarlyRead;
        std::atexit(WaitAtExit);
    }
    if (early->thread.joinable()) return;
    EarlyRead& read = *early;
    read.folder = folder;
    read.outcome = CatalogueLoad::NotOpened;
    read.failure = nullptr;
    try {
        read.thread = StartBackgroundThread([&read] {
            try {
                read.outcome = ReadProductCatalogFile(read.folder);
            } catch (...) {
                read.failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the main window reads the file itself.
    }
}

bool TakeEarlyCatalogueRead(const std::string& folder, CatalogueLoad& outcome)
{
    if (!early || !early->thread.joinable()) return false;
    early->thread.join();
    // A read of another folder has still been made, as a second read would.
    if (early->folder != folder) return false;
    if (early->failure) std::rethrow_exception(std::exchange(early->failure, nullptr));
    outcome = early->outcome;
    return true;
}
