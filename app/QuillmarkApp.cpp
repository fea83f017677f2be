/*
 * Sets the registry key first, because every ProgramSettings call reads or writes under it. It
 * then shows the changes dialog when the running version is above the stored one and stores the
 * running version. Last, it runs the main window modally.
 */
#include "app/QuillmarkApp.h"

#include "app/ProgramSettings.h"
#include "app/QuillmarkDlg.h"
#include "app/SoftwareChangesDlg.h"
#include "common/Money.h"
#include "model/FileVersion.h"

BEGIN_MESSAGE_MAP(CQuillmarkApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuillmarkApp::CQuillmarkApp() = default;
CQuillmarkApp::~CQuillmarkApp() = default;

BOOL CQuillmarkApp::InitInstance()
{
    AfxEnableControlContainer();
    SetRegistryKey("MarlowKettering");

    if (!theSoftwareChanges.IsEmpty()) {
        // Both versions are rounded to 4 places, so the truncated 245299 reads back as 2.453 and
        // the changes are not shown again.
        const double stored = Round(ProgramSettings::StoredVersion() / 100000.0, 4);
        if (Round(ProgramVersion, 4) > stored) {
            SoftwareChangesDlg changes;
            changes.DoModal();
        }
    }
    // 2.453 x 100000 is just below 245300 in double precision: 245299 is stored.
    ProgramSettings::StoreVersion(ProgramVersion);

    CQuillmarkDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
