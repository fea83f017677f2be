// The Quillmark program: the application object and the framework's start,
// on the real backend.
#include "app/ProductCatalogLoad.h"
#include "app/QuillmarkApp.h"
#include "common/StaticOrder.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/system/ProgramFolder.h"

// The application object; the framework reaches it as the current
// application. It is built after the recent-changes text and before the
// pack texts and the catalogue, and goes in the reverse order.
CQuillmarkApp theApp QM_STATIC_RANK_APP;

int main(int argc, char** argv)
{
    // The catalogue is read on a thread of its own while the display is
    // opened, the fonts are found and the main window is built; the window
    // waits for it where it would read it, and shows what came of it as it
    // would have. A second thread makes the display's opening several
    // milliseconds slower (see OpenFltkDisplay), so a catalogue whose read
    // ends well before the window needs it is read once the display is open,
    // and only a large one from the start.
    const std::string folder = GetProgramFolder();
    if (IsLargeCatalogue(folder)) StartEarlyCatalogueRead(folder);
    OpenFltkDisplay();
    StartEarlyCatalogueRead(folder);
    InstallFltkBackend(argc, argv);
    return AfxWinMain(theApp);
}
