// The Quillmark program. Until the main dialog exists it shows a window with
// the main window's title, on the real backend.
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

namespace {

const DialogTemplate& PlaceholderTemplate()
{
    static const DialogTemplate t{102, "Quillmark V2.453: ", {0, 0, 200, 50},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, {
        {IDC_STATIC, ControlKind::Static, "The main window is not built yet.", {7, 7, 186, 8}},
        {IDOK, ControlKind::DefPushButton, "Exit", {143, 29, 50, 14}},
    }, WS_EX_APPWINDOW};
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    InstallFltkBackend(argc, argv);
    CDialog placeholder(PlaceholderTemplate());
    placeholder.DoModal();
    return 0;
}
