#pragma once
// A small dialog made from a template, with a member of each exchanged kind
// and a handler for each notification kind; handlers log what reached them.

#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"

#include <string>
#include <vector>

enum : int
{
    IDD_TEST = 900,
    IDD_CHILD = 901,
    IDD_QUITS = 902,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_PRICE = 1003,
    IDC_MOUNT = 1004,
    IDC_SHORT = 1005,
    IDC_KIND = 1006,
    IDC_PRODUCT = 1007,
    IDC_FLAG = 1008,
    IDC_LIST = 1009,
    IDC_OPEN_CHILD = 1010,
    IDC_LABEL = 1011,
    IDC_READONLY = 1012,
    IDC_HIDDEN = 1013,
    IDM_ABOUT = 0x0010,
};

const DialogTemplate& TestDialogTemplate();
const DialogTemplate& ChildDialogTemplate();

class ChildDlg : public CDialog
{
public:
    ChildDlg() : CDialog(ChildDialogTemplate()) {}
    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_text); }
};

class TestDlg : public CDialog
{
public:
    TestDlg() : CDialog(TestDialogTemplate()) {}

    // Members in binding order.
    CString m_name;
    int m_count = 0;
    double m_price = 0;
    UINT m_mount = 1;
    CString m_short;
    int m_kind = -1;
    CString m_product;
    int m_flag = 20;
    CListCtrl m_list;
    CButton m_childButton;

    std::vector<std::string> log;
    int childResult = 0;
    CString childText;
    std::vector<std::string> dropped;
    bool keepMountFocus = false;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnChangeName() { log.push_back("change name"); }
    void OnKillFocusMount()
    {
        log.push_back("killfocus mount");
        // As the check of a field that fails puts the focus back on it.
        if (keepMountFocus)
            GotoDlgCtrl(GetDlgItem(IDC_MOUNT));
    }
    void OnSetFocusMount() { log.push_back("setfocus mount"); }
    void OnSelChangeKind() { log.push_back("selchange kind"); }
    void OnFlag() { log.push_back("clicked flag"); }
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnDblClickList(NMHDR* header, LRESULT* result);
    void OnOpenChild();
    BOOL OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);
    void OnSysCommand(UINT id, LPARAM param);
    void OnDropFiles(HDROP drop);

    DECLARE_MESSAGE_MAP()
};

// Ends itself during initialisation, as a dialog does that cannot start.
class QuitsDlg : public CDialog
{
public:
    QuitsDlg();
    bool initFinished = false;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EndDialog(IDABORT);
        initFinished = true; // initialisation runs to its end
        return TRUE;
    }
};
