#pragma once
// The conditions of use of the charges that the program shows.

#include "platform/framework/Afx.h"

class ChargesDisclaimerDlg : public CDialog
{
    DECLARE_DYNAMIC(ChargesDisclaimerDlg)
public:
    explicit ChargesDisclaimerDlg(CWnd* parent = nullptr);
    ~ChargesDisclaimerDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
