#pragma once
// Reading the lab's catalogue from the program folder. The messages are the
// main window's (CQuillmarkDlg::LoadProductCatalog); this shows nothing.

#include <cstdint>
#include <string>

#include "model/ProductCatalog.h"

// How the read of folder + "ProductCatalog.csv" ended.
enum class CatalogueLoad
{
    Accepted,      // read into theProductCatalog
    Incomplete,    // read, but some of the file's data could not be (report)
    NotOpened,     // no folder, or the file cannot be opened
    TooLarge,      // larger than any file that is read (TextInputFile::MaxSize)
    OutOfMemory,   // memory ran out in the read; theProductCatalog is emptied
    LaterVersion,  // its version (now in theFileVersion) is above the program's
    NotACatalogue, // its first field is not a number, or its second is not "ProductCatalog"
};

// Reads the version into theFileVersion, checks it and the file's kind, then
// reads the rest into theProductCatalog; stops at the first check that fails.
// A file in UTF-8 (by its byte-order mark, or valid UTF-8 with a multi-byte
// sequence) is read as the Windows-1252 text it holds; one with a character
// that Windows-1252 cannot hold reads as incomplete. fileSize gets the size
// of the file found, also of one too large to read; report what the read of
// the rest could not take.
CatalogueLoad ReadProductCatalogFile(const std::string& folder, std::uint64_t& fileSize, CatalogueReadReport& report);
