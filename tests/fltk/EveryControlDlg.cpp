/*
 * Defines a dialog holding every kind of control, and a dialog class that records what the user
 * does. OnInitDialog extends the system menu, sets the icon, turns on file dropping and tooltips,
 * and fills the report list with columns and three rows. Each handler passes a short text to Note,
 * which appends it to log and shows it in the status line, so a run can be checked by reading log.
 * The message map ties buttons, the name edit, the list and tooltip requests to these handlers.
 */
#include "EveryControlDlg.h"

namespace every_control {

const DialogTemplate& EveryControlTemplate()
{
    // Made once and returned by reference; the icon control names resource 128, the same icon
    // OnInitDialog sets, and the Off button starts disabled.
    static const DialogTemplate t{
        IDD_EVERY_CONTROL,
        "Quillmark V2.453: showcase",
        {0, 0, 330, 236},
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        {
            {IDC_NAME, ControlKind::Edit, "", {60, 42, 110, 12}, ES_AUTOHSCROLL},
            {IDC_PRICE, ControlKind::Edit, "", {60, 58, 40, 12}, ES_AUTOHSCROLL},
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
            {IDC_OPEN, ControlKind::PushButton, "Open", {117, 215, 45, 14}},
            {IDC_OFF, ControlKind::PushButton, "Off", {167, 215, 45, 14}, WS_DISABLED},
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

BOOL EveryControlDlg::OnInitDialog()
{
    // The base runs first so that the controls exist before GetDlgItem, SetDlgItemText and the
    // list calls below use them.
    CDialog::OnInitDialog();
    // If no system menu is returned, the About entry is simply not added.
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUT, "&About Quillmark...");
    }
    SetIcon(AfxLoadIcon(128), TRUE);
    DragAcceptFiles();
    EnableToolTips();
    // Attach wraps the list view made from the template, so m_list works on that control rather
    // than creating a new one.
    m_list.Attach(GetDlgItem(IDC_LIST)->GetSafeHwnd());
    m_list.InsertColumn(0, "P", LVCFMT_LEFT, 20);
    m_list.InsertColumn(1, "OF", LVCFMT_CENTER, 30);
    m_list.InsertColumn(2, "Pack Name", LVCFMT_LEFT, 145);
    m_list.InsertColumn(3, "N", LVCFMT_RIGHT, 20);
    m_list.InsertColumn(4, "Type", LVCFMT_LEFT, 95);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    AddRow("Family \xA3 special", "2", "10x8 BW");
    AddRow("Portrait & frame", "1", "7x5 NM");
    AddRow("Mono classic", "1", "10x8 BW");
    return TRUE;
}

void EveryControlDlg::OnSysCommand(UINT id, LPARAM param)
{
    // The low four bits of system command ids are masked off before comparing; every other command
    // goes to the base so that moving and closing still work.
    if ((id & 0xFFF0) == IDM_ABOUT)
        Note("about");
    else
        CDialog::OnSysCommand(id, param);
}

void EveryControlDlg::OnDropFiles(HDROP drop)
{
    for (const std::string& p : drop->paths)
        Note("drop " + p);
    // Each dropped path is noted before the drop handle is released.
    DragFinish(drop);
}

void EveryControlDlg::Note(const std::string& text)
{
    // log keeps every note in order, while the status line shows only the latest.
    log.push_back(text);
    SetDlgItemText(IDC_STATUS, text.c_str());
}

void EveryControlDlg::AddRow(const char* name, const char* count, const char* type)
{
    // Rows go at the end, and the first column holds the 1-based row number, so the third row
    // reads "3"; every row gets "Y" in the OF column.
    const int row = m_list.GetItemCount();
    m_list.InsertItem(row, std::to_string(row + 1).c_str());
    m_list.SetItemText(row, 1, "Y");
    m_list.SetItemText(row, 2, name);
    m_list.SetItemText(row, 3, count);
    m_list.SetItemText(row, 4, type);
}

void EveryControlDlg::OnAdd()
{
    AddRow("New pack", "1", "6x4");
    Note("add");
}

void EveryControlDlg::OnAsk()
{
    const int answer = AfxMessageBox("There are unsaved changes. Save now?", MB_YESNOCANCEL);
    // The note carries the numeric button id, so a Yes answer (IDYES, 6) records "asked 6".
    Note("asked " + std::to_string(answer));
}

void EveryControlDlg::OnOpen()
{
    // Filter pairs are separated by '|' and the list ends with "||"; csv is the default extension.
    CFileDialog dialog(TRUE, "csv", nullptr, OFN_HIDEREADONLY,
                       "Pack template file (*.csv)|*.csv|All files (*.*)|*.*||");
    // A cancelled dialog notes nothing.
    if (dialog.DoModal() == IDOK)
        Note("chosen " + dialog.GetPathName().str());
}

void EveryControlDlg::OnKillFocusName()
{
    Note("killfocus");
    ++m_nameLeft;
    // The count goes up on each loss of focus, so after the first it reads "The name lost the
    // focus 1 times."
    SetDlgItemText(IDC_FOCUS_COUNT, ("The name lost the focus " + std::to_string(m_nameLeft) + " times.").c_str());
}

void EveryControlDlg::OnClickList(NMHDR* header, LRESULT*)
{
    // The list's click notice carries the clicked row index in iItem.
    Note("click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
}

void EveryControlDlg::OnDblClickList(NMHDR* header, LRESULT*)
{
    Note("dblclick " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
}

BOOL EveryControlDlg::OnToolTip(UINT, NMHDR* header, LRESULT*)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Only requests naming the control by its window handle are answered; FALSE leaves others to
    // be handled elsewhere.
    if (!(request->uFlags & TTF_IDISHWND))
        return FALSE;
    // With TTF_IDISHWND, idFrom holds the control's window handle, from which its dialog id is
    // read.
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    if (id == IDC_ADD)
        request->lpszText = "Add a \xA3 pack";
    if (id == IDC_NAME)
        request->lpszText = "The pack's name, \xA3 and all";
    // TRUE is returned for every handle-based request, including controls that were given no text.
    return TRUE;
}

// Routes tooltip text requests from any id, the system command and file drops, and the control
// notices to their handlers.
BEGIN_MESSAGE_MAP(EveryControlDlg, CDialog)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &EveryControlDlg::OnToolTip)
ON_WM_SYSCOMMAND()
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_ADD, &EveryControlDlg::OnAdd)
ON_BN_CLICKED(IDC_ASK, &EveryControlDlg::OnAsk)
ON_BN_CLICKED(IDC_OPEN, &EveryControlDlg::OnOpen)
ON_BN_CLICKED(IDC_OFF, &EveryControlDlg::OnOff)
ON_BN_CLICKED(IDC_MONO, &EveryControlDlg::OnMono)
ON_EN_CHANGE(IDC_NAME, &EveryControlDlg::OnChangeName)
ON_EN_KILLFOCUS(IDC_NAME, &EveryControlDlg::OnKillFocusName)
ON_CBN_SELCHANGE(IDC_SERVICE, &EveryControlDlg::OnService)
ON_NOTIFY(NM_CLICK, IDC_LIST, &EveryControlDlg::OnClickList)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &EveryControlDlg::OnDblClickList)
END_MESSAGE_MAP()

} // namespace every_control
