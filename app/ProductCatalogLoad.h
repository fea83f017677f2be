#pragma once
// Reading the lab's catalogue from the program folder. The messages are the
// main window's (CQuillmarkDlg::LoadProductCatalog); this shows nothing.

#include <cstdint>
#include <string>

// How the read of folder + "ProductCatalog.csv" ended.
enum class CatalogueLoad
{
    Accepted,      // read into theProductCatalog
    Incomplete,    // read, but the file ends before its mount section
    NotOpened,     // no folder, or the file cannot be opened
    TooLarge,      // larger than any file that is read (TextInputFile::MaxSize)
    OutOfMemory,   // memory ran out in the read; theProductCatalog is emptied
    LaterVersion,  // its version (now in theFileVersion) is above the program's
    NotACatalogue, // its second field is not "ProductCatalog"
};

// Reads the version into theFileVersion, checks it and the file's kind, then
// reads the rest into theProductCatalog; stops at the first check that fails.
// fileSize gets the size of the file found, also of one too large to read.
CatalogueLoad ReadProductCatalogFile(const std::string& folder, std::uint64_t& fileSize);
