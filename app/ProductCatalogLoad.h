#pragma once
// Reading the lab's catalogue from the program folder, directly or on a
// thread started at the very beginning of the program, so that the read
// runs while the display is opened and its fonts are found. The messages
// are the main window's (CQuillmarkDlg::LoadProductCatalog); these show
// nothing.

#include <cstdint>
#include <string>

// How the read of folder + "ProductCatalog.csv" ended.
enum class CatalogueLoad {
    Accepted,        // read into theProductCatalog
    NotOpened,       // no folder, or the file cannot be opened
    LaterVersion,    // its version (now in theFileVersion) is above the program's
    NotACatalogue,   // its second field is not "ProductCatalog"
};

// Reads the version into theFileVersion, checks it and the file's kind, then
// reads the rest into theProductCatalog; stops at the first check that fails.
CatalogueLoad ReadProductCatalogFile(const std::string& folder);

// Whether the catalogue in folder is large enough for its read to outlast
// the opening of the display and the building of the main window by more
// than a second thread makes that opening slower (see main): from
// LargeCatalogueBytes on.
constexpr std::uint64_t LargeCatalogueBytes = 16u << 20;
bool IsLargeCatalogue(const std::string& folder);

// Starts ReadProductCatalogFile(folder) on a thread of its own (nothing
// when a read runs already). Until it is taken, nothing else may touch
// theProductCatalog or theFileVersion. The process waits for the read
// before it ends, however it ends. From the main thread only.
void StartEarlyCatalogueRead(const std::string& folder);

// Waits for the early read and gives its outcome, when one was started for
// this folder and not taken yet (an exception it raised is raised here). It
// is taken once: false otherwise, and the caller reads the file itself.
bool TakeEarlyCatalogueRead(const std::string& folder, CatalogueLoad& outcome);
