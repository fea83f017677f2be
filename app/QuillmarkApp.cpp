#include "app/QuillmarkApp.h"

#include "app/AppSettings.h"
#include "app/QuillmarkDlg.h"
#include "app/SoftwareChangesDlg.h"
#include "common/Money.h"
#include "common/RegistrySettings.h"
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

    RegistrySettings& registry = RegistrySettings::Instance();
    if (!theSoftwareChanges.IsEmpty()) {
        const double stored = Round(registry.GetInt(settings::Version, 0, settings::Section) / 100000.0, 4);
        if (Round(ProgramVersion, 4) > stored) {
            SoftwareChangesDlg changes;
            changes.DoModal();
        }
    }
    // 2.453 x 100000 is just below 245300 in double precision: 245299 is stored.
    registry.SetInt(settings::Version, static_cast<int>(ProgramVersion * 100000), settings::Section);

    CQuillmarkDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
