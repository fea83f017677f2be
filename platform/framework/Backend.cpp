#include "platform/framework/Backend.h"

#include "platform/framework/Dialog.h"
#include "platform/framework/PrintDialog.h"

#include <cstdio>

namespace {

// Used when no backend is installed: nobody can answer, so every question
// gets its safest answer and the program says so.
class FallbackBackend : public Backend
{
public:
    void RunModalLoop(CDialog& dialog) override
    {
        std::fprintf(stderr, "Quillmark: no window system; dialog %u closed\n", dialog.GetTemplateId());
        // Ending with IDCANCEL makes the dialog's modal call return as if the user had cancelled.
        dialog.EndDialog(IDCANCEL);
    }
    int ShowMessageBox(const std::string& text, const std::string& caption, UINT type) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Only the button group counts; icon bits are masked out. Yes/No boxes get No, boxes with
        // Cancel get Cancel, and others get OK.
        switch (type & MB_TYPEMASK) {
        case MB_YESNO: return IDNO;
        case MB_YESNOCANCEL:
        case MB_OKCANCEL: return IDCANCEL;
        default: return IDOK;
        }
    }
    bool ShowFileDialog(const FileDialogRequest&, std::string&) override { return false; }
    bool ShowPrintDialog(const PrintDialogRequest&, PrintDialogAnswer&) override
    {
        std::fprintf(stderr, "Quillmark: no window system; print dialog cancelled\n");
        return false;
    }
};

FallbackBackend fallback;
Backend* current = nullptr;

} // namespace

// The default for backends that do not override it: behaves as a cancelled print dialog.
bool Backend::ShowPrintDialog(const PrintDialogRequest&, PrintDialogAnswer&)
{
    return false;
}

Backend& GetBackend()
{
    return current ? *current : fallback;
}

// Returning the previous backend lets a caller, such as a test, restore it afterwards.
Backend* SetBackend(Backend* backend)
{
    Backend* previous = current;
    current = backend;
    return previous;
}
