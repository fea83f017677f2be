/*
 * Describes the test, child and quitting dialogs as templates and wires TestDlg's notifications to
 * handlers that append what reached them to its log. Each template function builds its
 * DialogTemplate once, as a function-local static, and returns it by reference. DoDataExchange
 * binds TestDlg's members to the template's controls, OnInitDialog fills the list and product box,
 * and OnOpenChild runs ChildDlg modally, handing it the name and reading its result and text back.
 */
#include "TestDialogs.h"

#include <cstdio>

const DialogTemplate& TestDialogTemplate()
{
    // IDC_KIND's three choices come from the template, while IDC_PRODUCT starts empty and gets its
    // strings in OnInitDialog.
    static const DialogTemplate t{
        IDD_TEST,
        "Test Dialog",
        {0, 0, 300, 200},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_LABEL, ControlKind::Static, "Name", {5, 5, 40, 8}},
            {IDC_NAME, ControlKind::Edit, "", {50, 5, 80, 12}, ES_AUTOHSCROLL},
            {IDC_COUNT, ControlKind::Edit, "", {50, 20, 30, 12}},
            {IDC_PRICE, ControlKind::Edit, "", {50, 35, 30, 12}},
            {IDC_MOUNT, ControlKind::Edit, "", {50, 50, 30, 12}},
            {IDC_SHORT, ControlKind::Edit, "", {50, 65, 60, 12}},
            {IDC_KIND,
             ControlKind::ComboBox,
             "",
             {50, 80, 90, 60},
             CBS_DROPDOWNLIST | WS_VSCROLL,
             {"Return Only", "Data Entry and Return", "Full Service"}},
            {IDC_PRODUCT, ControlKind::ComboBox, "", {50, 95, 90, 60}, CBS_DROPDOWNLIST},
            {IDC_FLAG, ControlKind::CheckBox, "Flag", {50, 110, 60, 10}},
            {IDC_LIST, ControlKind::ListView, "", {150, 5, 140, 100}, LVS_REPORT | LVS_SINGLESEL | WS_BORDER},
            {IDC_READONLY, ControlKind::Edit, "", {150, 110, 40, 12}, ES_READONLY},
            {IDC_HIDDEN, ControlKind::PushButton, "Hidden", {150, 125, 40, 14}, 0, {}, 0, true},
            {IDC_OPEN_CHILD, ControlKind::PushButton, "Child...", {5, 180, 50, 14}},
            {IDOK, ControlKind::DefPushButton, "OK", {180, 180, 50, 14}},
            {IDCANCEL, ControlKind::PushButton, "Cancel", {240, 180, 50, 14}},
        }};
    return t;
}

const DialogTemplate& ChildDialogTemplate()
{
    static const DialogTemplate t{IDD_CHILD,
                                  "Child",
                                  {0, 0, 100, 60},
                                  DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDC_NAME, ControlKind::Edit, "", {5, 5, 80, 12}},
                                      {IDOK, ControlKind::DefPushButton, "OK", {5, 40, 40, 14}},
                                      {IDCANCEL, ControlKind::PushButton, "Cancel", {50, 40, 40, 14}},
                                  }};
    return t;
}

namespace {
// Lives in the anonymous namespace, so QuitsDlg's constructor is its only user.
const DialogTemplate& QuitsTemplate()
{
    static const DialogTemplate t{IDD_QUITS,
                                  "Quits",
                                  {0, 0, 100, 60},
                                  WS_CAPTION,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDOK, ControlKind::DefPushButton, "OK", {5, 40, 40, 14}},
                                  }};
    return t;
}
} // namespace

QuitsDlg::QuitsDlg() : CDialog(QuitsTemplate())
{}

BEGIN_MESSAGE_MAP(TestDlg, CDialog)
ON_EN_CHANGE(IDC_NAME, &TestDlg::OnChangeName)
ON_EN_KILLFOCUS(IDC_MOUNT, &TestDlg::OnKillFocusMount)
ON_EN_SETFOCUS(IDC_MOUNT, &TestDlg::OnSetFocusMount)
ON_CBN_SELCHANGE(IDC_KIND, &TestDlg::OnSelChangeKind)
ON_BN_CLICKED(IDC_FLAG, &TestDlg::OnFlag)
ON_NOTIFY(NM_CLICK, IDC_LIST, &TestDlg::OnClickList)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &TestDlg::OnDblClickList)
ON_BN_CLICKED(IDC_OPEN_CHILD, &TestDlg::OnOpenChild)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &TestDlg::OnToolTipNeedText)
ON_WM_SYSCOMMAND()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

void TestDlg::DoDataExchange(CDataExchange* pDX)
{
    // Each DDV check follows the DDX of the member it checks: m_count must lie in 0 to 9 and
    // m_short may hold at most 5 characters.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 0, 9);
    DDX_Text(pDX, IDC_PRICE, m_price);
    DDX_Text(pDX, IDC_MOUNT, m_mount);
    DDX_Text(pDX, IDC_SHORT, m_short);
    DDV_MaxChars(pDX, m_short, 5);
    DDX_CBIndex(pDX, IDC_KIND, m_kind);
    DDX_CBString(pDX, IDC_PRODUCT, m_product);
    DDX_Check(pDX, IDC_FLAG, m_flag);
    DDX_Control(pDX, IDC_OPEN_CHILD, m_childButton);
}

BOOL TestDlg::OnInitDialog()
{
    // m_list is bound by DDX_Control in DoDataExchange, so the base initialisation runs before any
    // column or item is added.
    CDialog::OnInitDialog();
    CMenu* menu = GetSystemMenu(FALSE);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ABOUT, "&About Test...");
    DragAcceptFiles(TRUE);
    EnableToolTips(TRUE);
    m_list.InsertColumn(0, "P", LVCFMT_LEFT, 20);
    m_list.InsertColumn(1, "Name", LVCFMT_LEFT, 100);
    // Adds rows 0 to 2 with "1", "2" and "3" in column 0 and First, Second and Third in column 1;
    // one digit and its terminator fit easily in the 8-byte buffer.
    for (int i = 0; i < 3; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%d", i + 1);
        m_list.InsertItem(i, number);
        m_list.SetItemText(i, 1, i == 0 ? "First" : i == 1 ? "Second" : "Third");
    }
    auto* products = static_cast<CComboBox*>(GetDlgItem(IDC_PRODUCT));
    products->AddString("Large Print");
    products->AddString("Mini Wallet");
    products->AddString("Large Wallet");
    log.push_back("init");
    return TRUE;
}

void TestDlg::OnClickList(NMHDR* header, LRESULT* result)
{
    // The header is read as NMITEMACTIVATE for iItem, the row clicked, so a click on the second
    // row logs "click list 1".
    log.push_back("click list " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    *result = 0;
}

void TestDlg::OnDblClickList(NMHDR* header, LRESULT* result)
{
    log.push_back("dblclick list " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    *result = 0;
}

void TestDlg::OnOpenChild()
{
    log.push_back("open child");
    // m_text is set before DoModal so the child's exchange can show the name; after DoModal
    // returns, its end code and text are kept for the tests to check.
    ChildDlg child;
    child.m_text = m_name;
    childResult = static_cast<int>(child.DoModal());
    childText = child.m_text;
}

BOOL TestDlg::OnToolTipNeedText(UINT, NMHDR* header, LRESULT*)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Answers only requests whose idFrom is a window handle; the handle becomes a control id, and
    // 0 means no control of this dialog.
    if (!(request->uFlags & TTF_IDISHWND))
        return FALSE;
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    if (id == 0)
        return FALSE;
    request->hinst = AfxGetResourceHandle();
    // IDC_NAME gets a pointer to fixed text, IDC_COUNT has its text copied into szText, and any
    // other control returns TRUE with neither set.
    if (id == IDC_NAME)
        request->lpszText = "The name of the pack";
    if (id == IDC_COUNT)
        std::snprintf(request->szText, sizeof request->szText, "%s", "How many");
    return TRUE;
}

void TestDlg::OnSysCommand(UINT id, LPARAM param)
{
    // The low four bits of a system command id are masked off before comparing; IDM_ABOUT is
    // 0x0010, so its own low bits are zero. Every other command goes to the base.
    if ((id & 0xFFF0) == IDM_ABOUT)
        log.push_back("about");
    else
        CDialog::OnSysCommand(id, param);
}

void TestDlg::OnDropFiles(HDROP drop)
{
    // Index 0xFFFFFFFF asks for the number of dropped files rather than a path; each path is then
    // copied into a 260-byte buffer and stored in dropped.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[260];
        DragQueryFile(drop, i, path, sizeof path);
        dropped.push_back(path);
    }
    // The drop handle is released only after every path has been read from it.
    DragFinish(drop);
}
