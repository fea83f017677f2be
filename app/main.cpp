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
    // The catalogue is read while the fonts are found and the main window is
    // built; the window waits for it where it would read it, and shows what
    // came of it as it would have. The display is opened first, while the
    // process has one thread (see OpenFltkDisplay).
    OpenFltkDisplay();
    StartEarlyCatalogueRead(GetProgramFolder());
    InstallFltkBackend(argc, argv);
    return AfxWinMain(theApp);
}
