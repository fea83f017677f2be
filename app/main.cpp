// The Quillmark program: the application object and the framework's start,
// on the real backend.
#include "app/QuillmarkApp.h"
#include "common/StaticOrder.h"
#include "platform/fltk/FltkBackend.h"

// The application object; the framework reaches it as the current
// application. It is built after the recent-changes text and before the
// pack texts and the catalogue, and goes in the reverse order.
CQuillmarkApp theApp QM_STATIC_RANK_APP;

int main(int argc, char** argv)
{
    InstallFltkBackend(argc, argv);
    return AfxWinMain(theApp);
}
