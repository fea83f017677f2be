// Each of the program's dialogs on the real backend, one per run, with the
// sample catalogue loaded: the smoke tests photograph them and check that
// their texts fit. QM_GALLERY_DIALOG names the dialog: about, terms, mounts,
// changes, editor, packs (the main window with a set of packs dropped on
// it, as a file manager would), or print (the print dialog).
#include "app/AboutDlg.h"
#include "app/ChargesDisclaimerDlg.h"
#include "app/CodeGenerator.h"
#include "app/MountTypesDlg.h"
#include "app/QuillmarkDlg.h"
#include "app/SoftwareChangesDlg.h"
#include "common/CsvField.h"
#include "model/PackDetails.h"
#include "model/PacksCollection.h"
#include "platform/system/TextStream.h"
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"
#include "platform/framework/PrintDialog.h"
#include "res/DialogTemplates.h"
#include "tests/fltk/ScreenSettled.h"

#include <FL/Fl.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void DropSamplePacks(void* dialog)
{
    static_cast<CDialog*>(dialog)->UserDropFiles({QM_SOURCE_DIR "/tests/fltk/data/SamplePacks.csv"});
}

// FLTK runs its checks once per turn of the loop. Once the dialog is up and
// the screen shows it, the files are dropped from a timer of no delay (the
// drop's own loops run timers, not the check that started them).
void DropOnceShown(void* dialog)
{
    if (!static_cast<CDialog*>(dialog)->GetSafeHwnd() || !dialog_steps::Settled())
        return;
    Fl::remove_check(DropOnceShown, dialog);
    Fl::add_timeout(0.0, DropSamplePacks, dialog);
}

} // namespace

int main(int argc, char** argv)
{
    CWinApp app("Quillmark");
    InstallFltkBackend(argc, argv);
    RegisterStringResources();
    {
        CQuillmarkDlg main;
        if (!main.LoadProductCatalog(QM_SOURCE_DIR "/res/"))
            return 1;
    }
    const char* which = std::getenv("QM_GALLERY_DIALOG");
    const std::string name = which ? which : "";
    if (name == "about") {
        CAboutDlg().DoModal();
    } else if (name == "terms") {
        ChargesDisclaimerDlg().DoModal();
    } else if (name == "mounts") {
        MountTypesDlg().DoModal();
    } else if (name == "changes") {
        SoftwareChangesDlg().DoModal();
    } else if (name == "editor") {
        // The last sample pack: all ten rows in use.
        PacksCollection set;
        TextInputFile in(QM_SOURCE_DIR "/tests/fltk/data/SamplePacks.csv");
        std::string first;
        ReadCsvField(in, first);
        set.ReadCsv(in);
        if (set.GetPackCount() == 0)
            return 1;
        PackDetails pack;
        pack.CopyFrom(*set.GetPack(set.GetPackCount() - 1));
        CodeGenerator(&pack, 2, 1, 0.0).DoModal();
    } else if (name == "packs") {
        // It reads the catalogue beside this program, as the program does.
        CQuillmarkDlg dialog;
        Fl::add_check(DropOnceShown, &dialog);
        dialog.DoModal();
    } else if (name == "print") {
        // The print dialog over two printers, as the printing system lists them.
        PrintDialogRequest request;
        request.printers = {{"Raw", "Raw queue", false}, {"Studio", "Quillmark Studio Printer", true}};
        request.printer = "Studio";
        PrintDialogAnswer answer;
        GetBackend().ShowPrintDialog(request, answer);
    } else {
        std::fprintf(stderr, "gallery: QM_GALLERY_DIALOG is about, terms, mounts, changes, editor, packs or print\n");
        return 2;
    }
    return 0;
}
