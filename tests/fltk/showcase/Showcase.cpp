// A dialog with every kind of control that the program's templates use, on
// the real backend: the smoke test photographs it, and a developer can try
// each control by hand (build/tests/qm_fltk_showcase).
#include "platform/fltk/FltkBackend.h"
#include "platform/framework/Afx.h"

#include <string>

namespace {

enum
{
    IDD_SHOWCASE = 300,
    IDC_NAME = 1001,
    IDC_PRICE,
    IDC_MONO,
    IDC_SERVICE,
    IDC_NOTES,
    IDC_LIST,
    IDC_ADD,
    IDC_ASK,
    IDC_OPEN,
    IDC_STATUS,
    IDC_FOCUS_COUNT,
    IDM_ABOUT = 16,
};

const DialogTemplate& ShowcaseTemplate()
{
    static const DialogTemplate t{
        IDD_SHOWCASE,
        "Quillmark V2.453: showcase",
        {0, 0, 330, 236},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_NAME, ControlKind::Edit, "", {60, 42, 110, 12}, ES_AUTOHSCROLL},
            {IDC_PRICE, ControlKind::Edit, "", {60, 58, 40, 12}, ES_AUTOHSCROLL | ES_READONLY},
            {IDC_MONO, ControlKind::CheckBox, "Black and white", {110, 59, 70, 10}},
            {IDC_SERVICE,
             ControlKind::ComboBox,
             "",
             {60, 74, 110, 53},
             CBS_DROPDOWNLIST | WS_VSCROLL,
             {"Return Only", "Data Entry and Return", "Full Service"}},
            {IDC_NOTES, ControlKind::Edit, "", {190, 42, 133, 46}, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL},
            {IDC_LIST, ControlKind::ListView, "", {7, 110, 316, 80}, LVS_REPORT | LVS_SINGLESEL | WS_BORDER},
            {IDC_ADD, ControlKind::PushButton, "Add Pack", {7, 215, 50, 14}},
            {IDC_ASK, ControlKind::PushButton, "Ask...", {62, 215, 50, 14}},
            {IDC_OPEN, ControlKind::PushButton, "Open", {117, 215, 50, 14}},
            {IDOK, ControlKind::DefPushButton, "OK", {218, 215, 50, 14}},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {273, 215, 50, 14}},
            {IDC_STATIC, ControlKind::Icon, "", {7, 7, 20, 20}, 0, {}, 128},
            {IDC_STATIC,
             ControlKind::Static,
             "Every kind of control: try them. A right click shows the system menu.",
             {35, 7, 288, 8}},
            {IDC_STATIC,
             ControlKind::Static,
             "Prices in pounds (\xA3), as the lab writes them.",
             {35, 17, 288, 8},
             SS_CENTER},
            {IDC_STATIC, ControlKind::GroupBox, "Pack", {7, 30, 176, 60}},
            {IDC_STATIC, ControlKind::Static, "Name", {14, 44, 42, 8}},
            {IDC_STATIC, ControlKind::Static, "Retail", {14, 60, 42, 8}},
            {IDC_STATIC, ControlKind::Static, "Service Type", {14, 76, 44, 8}},
            {IDC_STATIC, ControlKind::Static, "Notes", {190, 32, 60, 8}},
            {IDC_STATIC,
             ControlKind::Static,
             "OF - Print pack on order form    W - Display pack on web",
             {7, 96, 316, 8}},
            {IDC_STATUS, ControlKind::Static, "", {7, 194, 316, 8}},
            {IDC_FOCUS_COUNT, ControlKind::Static, "", {7, 204, 316, 8}},
        },
        WS_EX_APPWINDOW};
    return t;
}

class ShowcaseDlg : public CDialog
{
public:
    ShowcaseDlg() : CDialog(ShowcaseTemplate()) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CMenu* menu = GetSystemMenu(FALSE)) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUT, "&About Quillmark...");
        }
        SetIcon(AfxLoadIcon(128), TRUE);
        DragAcceptFiles();
        EnableToolTips();
        m_list.Attach(GetDlgItem(IDC_LIST)->GetSafeHwnd());
        m_list.InsertColumn(0, "P", LVCFMT_LEFT, 20);
        m_list.InsertColumn(1, "OF", LVCFMT_CENTER, 30);
        m_list.InsertColumn(2, "Pack Name", LVCFMT_LEFT, 145);
        m_list.InsertColumn(3, "N", LVCFMT_RIGHT, 20);
        m_list.InsertColumn(4, "Type", LVCFMT_LEFT, 95);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        AddRow("Family \xA3 special", "2", "10x8 BW");
        AddRow("Portrait & frame", "1", "7x5 NM");
        SetDlgItemText(IDC_PRICE, "\xA3"
                                  "12.50");
        SetDlgItemText(IDC_NOTES, "Line one\r\nLine two");
        static_cast<CComboBox*>(GetDlgItem(IDC_SERVICE))->SetCurSel(2);
        return TRUE;
    }

    void OnSysCommand(UINT id, LPARAM param)
    {
        if ((id & 0xFFF0) == IDM_ABOUT)
            AfxMessageBox("Quillmark Version 1.0", MB_OK | MB_ICONINFORMATION);
        else
            CWnd::OnSysCommand(id, param);
    }

    void OnDropFiles(HDROP drop)
    {
        std::string text = "Dropped:";
        for (const std::string& p : drop->paths)
            text += "\n" + p;
        DragFinish(drop);
        AfxMessageBox(text.c_str());
    }

private:
    void AddRow(const char* name, const char* count, const char* type)
    {
        const int row = m_list.GetItemCount();
        m_list.InsertItem(row, std::to_string(row + 1).c_str());
        m_list.SetItemText(row, 1, "Y");
        m_list.SetItemText(row, 2, name);
        m_list.SetItemText(row, 3, count);
        m_list.SetItemText(row, 4, type);
    }

    void Status(const std::string& text) { SetDlgItemText(IDC_STATUS, text.c_str()); }

    void OnAdd()
    {
        AddRow("New pack", "1", "6x4");
        Status("A pack was added.");
    }
    void OnAsk()
    {
        const int answer = AfxMessageBox("There are unsaved changes. Save now?", MB_YESNOCANCEL);
        Status(answer == IDYES ? "Yes" : answer == IDNO ? "No" : "Cancel");
    }
    void OnOpen()
    {
        CFileDialog dialog(TRUE, "csv", nullptr, OFN_HIDEREADONLY,
                           "Pack template file (*.csv)|*.csv|All files (*.*)|*.*||");
        if (dialog.DoModal() == IDOK)
            Status("Chosen: " + dialog.GetPathName().str());
    }
    void OnChangeName()
    {
        CString name;
        GetDlgItemText(IDC_NAME, name);
        Status("Name: " + name.str());
    }
    void OnKillFocusName()
    {
        ++m_nameLeft;
        SetDlgItemText(IDC_FOCUS_COUNT, ("The name lost the focus " + std::to_string(m_nameLeft) + " times.").c_str());
    }
    void OnMono() { Status(static_cast<CButton*>(GetDlgItem(IDC_MONO))->GetCheck() ? "Mono on" : "Mono off"); }
    void OnService()
    {
        CString text;
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SERVICE));
        combo->GetLBText(combo->GetCurSel(), text);
        Status("Service: " + text.str());
    }
    void OnClickList(NMHDR* header, LRESULT*)
    {
        Status("Clicked row " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    }
    void OnDblClickList(NMHDR* header, LRESULT*)
    {
        Status("Double-clicked row " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    }
    BOOL OnToolTip(UINT, NMHDR* header, LRESULT*)
    {
        auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
        if (!(request->uFlags & TTF_IDISHWND))
            return FALSE;
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        if (id == IDC_ADD)
            request->lpszText = "Add a new pack to the set";
        if (id == IDC_NAME)
            request->lpszText = "The pack's name, \xA3 and all";
        return TRUE;
    }

    CListCtrl m_list;
    int m_nameLeft = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ShowcaseDlg, CDialog)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &ShowcaseDlg::OnToolTip)
ON_WM_SYSCOMMAND()
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_ADD, &ShowcaseDlg::OnAdd)
ON_BN_CLICKED(IDC_ASK, &ShowcaseDlg::OnAsk)
ON_BN_CLICKED(IDC_OPEN, &ShowcaseDlg::OnOpen)
ON_BN_CLICKED(IDC_MONO, &ShowcaseDlg::OnMono)
ON_EN_CHANGE(IDC_NAME, &ShowcaseDlg::OnChangeName)
ON_EN_KILLFOCUS(IDC_NAME, &ShowcaseDlg::OnKillFocusName)
ON_CBN_SELCHANGE(IDC_SERVICE, &ShowcaseDlg::OnService)
ON_NOTIFY(NM_CLICK, IDC_LIST, &ShowcaseDlg::OnClickList)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &ShowcaseDlg::OnDblClickList)
END_MESSAGE_MAP()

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
