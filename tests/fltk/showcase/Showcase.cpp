// The dialog with every kind of control on the real backend, filled as a
// user would find it: the smoke test photographs it, and a developer can try
// each control by hand (build/tests/qm_fltk_showcase); what reaches the
// dialog shows in its status line.
#include "../EveryControlDlg.h"
#include "platform/fltk/FltkBackend.h"

namespace {

using namespace every_control;

class ShowcaseDlg : public EveryControlDlg
{
public:
    BOOL OnInitDialog() override
    {
        EveryControlDlg::OnInitDialog();
        SetDlgItemText(IDC_PRICE, "\xA3"
                                  "12.50");
        static_cast<CEdit*>(GetDlgItem(IDC_PRICE))->SetReadOnly(TRUE);
        SetDlgItemText(IDC_NOTES, "Line one\r\nLine two");
        static_cast<CComboBox*>(GetDlgItem(IDC_SERVICE))->SetCurSel(2);
        return TRUE;
    }
};

class ShowcaseApp : public CWinApp
{
public:
    ShowcaseApp() : CWinApp("Quillmark") {}
};

} // namespace

int main(int argc, char** argv)
{
    ShowcaseApp app;
    InstallFltkBackend(argc, argv);
    ShowcaseDlg dialog;
    dialog.DoModal();
    return 0;
}
