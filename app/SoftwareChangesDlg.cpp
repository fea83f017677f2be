/*
 * Shows the program version and the recent-changes text in one dialog; the constructor builds the
 * text once, and DoDataExchange puts it into the text control.
 */
#include "app/SoftwareChangesDlg.h"

#include "common/StaticOrder.h"
#include "model/FileVersion.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"

#include <cstdio>

CString theSoftwareChanges QM_STATIC_RANK_SOFTWARE_CHANGES;

IMPLEMENT_DYNAMIC(SoftwareChangesDlg, CDialog)

BEGIN_MESSAGE_MAP(SoftwareChangesDlg, CDialog)
END_MESSAGE_MAP()

SoftwareChangesDlg::SoftwareChangesDlg(CWnd* parent) : CDialog(SoftwareChangesDlgTemplate(), parent)
{
    char version[32];
    std::snprintf(version, sizeof version, "%g", ProgramVersion);
    // "\r\n" ends the version line inside the text control.
    m_text = CString("Software Version ") + version + "\r\n" + theSoftwareChanges;
}

SoftwareChangesDlg::~SoftwareChangesDlg() = default;

void SoftwareChangesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOFTWARE_CHANGES_TEXT, m_text);
}
