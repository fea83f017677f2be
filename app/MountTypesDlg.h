#pragma once
// A table of the catalogue's mount types with the mount sizes in which each
// is available.

#include "platform/framework/Afx.h"

class MountTypesDlg : public CDialog
{
    DECLARE_DYNAMIC(MountTypesDlg)
public:
    explicit MountTypesDlg(CWnd* parent = nullptr);
    ~MountTypesDlg() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl m_list;
};
