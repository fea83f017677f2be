#pragma once
// Resource ids of the program: dialogs, controls, strings, icon and menu
// commands, as the dialog templates in res/ and the dialogs in app/ use them.

// Icon and strings.
constexpr unsigned IDR_MAINFRAME = 128;   // the program's icon
constexpr unsigned IDS_ABOUTBOX = 101;    // "&About Quillmark..."
constexpr unsigned IDM_ABOUTBOX = 0x0010; // the About item of the system menu

// Dialogs.
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_QUILLMARK_DIALOG = 102;
constexpr unsigned IDD_CHARGES_DISCLAIMER = 131;
constexpr unsigned IDD_MOUNT_TYPES = 212;
constexpr unsigned IDD_SOFTWARE_CHANGES = 257;

// Main dialog controls.
enum : int
{
    IDC_DISCOUNT = 1020,
    IDC_ADD_PACK = 1022,
    IDC_SAVE = 1023,
    IDC_SAVE_AS = 1024,
    IDC_OPEN = 1025,
    IDC_NEW = 1026,
    IDC_DELETE_PACK = 1027,
    IDC_EDIT_PACK = 1028,
    IDC_MOUNT_TYPE = 1033,
    IDC_VIEW_MOUNT_TYPES = 1034,
    IDC_MOVE_UP = 1035,
    IDC_MOVE_DOWN = 1036,
    IDC_SERVICE_TYPE = 1037,
    IDC_TERMS_AND_CONDITIONS = 1039,
    IDC_RETAIL_HEADING_0 = 1040,
    IDC_CHARGE_HEADING_0 = 1041,
    IDC_RETAIL_HEADING_1 = 1042,
    IDC_CHARGE_HEADING_1 = 1043,
    IDC_RETAIL_HEADING_2 = 1044,
    IDC_CHARGE_HEADING_2 = 1045,
    IDC_MOUNT_TYPE_DESCRIPTION = 1046,
    IDC_VAT_INCLUSIVE = 1047,
    IDC_PACK_LIST = 1117,
};

// Information dialogs' controls.
enum : int
{
    IDC_MOUNT_TYPE_TABLE = 1628,
    IDC_SOFTWARE_CHANGES_TEXT = 1664,
};

// The main dialog's 33 pack rows: label, retail edit and charge edit of each.
constexpr int PackRowCount = 33;
constexpr int PackRowsPerColumn = 11;
struct PackRowIds
{
    int label;
    int retail;
    int charge;
};
extern const PackRowIds PackRowControls[PackRowCount];

// The headings over each column of rows.
struct PackColumnHeadingIds
{
    int retail;
    int charge;
};
extern const PackColumnHeadingIds PackColumnHeadings[PackRowCount / PackRowsPerColumn];
