/*
 * Builds the About box from an in-code template, with no handlers or fields of its own.
 */
#include "app/AboutDlg.h"

#include "res/DialogTemplates.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(AboutDlgTemplate())
{}
CAboutDlg::~CAboutDlg() = default;
void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
