#pragma once
// The recent changes to the program, shown once after an upgrade when there
// are any.

#include "platform/framework/Afx.h"

// The recent-changes text; empty in this version, so the dialog is not shown.
extern CString theSoftwareChanges;

class SoftwareChangesDlg : public CDialog
{
    DECLARE_DYNAMIC(SoftwareChangesDlg)
public:
    explicit SoftwareChangesDlg(CWnd* parent = nullptr);
    ~SoftwareChangesDlg() override;

    // The version line followed by theSoftwareChanges.
    const CString& GetText() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CString m_text;
};
