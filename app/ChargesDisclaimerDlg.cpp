/*
 * Shows the conditions of use from an in-code dialog template, owned by the given parent window,
 * with no handlers or fields of its own.
 */
#include "app/ChargesDisclaimerDlg.h"

#include "res/DialogTemplates.h"

IMPLEMENT_DYNAMIC(ChargesDisclaimerDlg, CDialog)

BEGIN_MESSAGE_MAP(ChargesDisclaimerDlg, CDialog)
END_MESSAGE_MAP()

ChargesDisclaimerDlg::ChargesDisclaimerDlg(CWnd* parent) : CDialog(ChargesDisclaimerDlgTemplate(), parent)
{}
ChargesDisclaimerDlg::~ChargesDisclaimerDlg() = default;
void ChargesDisclaimerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
