// The main window: its buttons and settings controls, the 33 pack rows in
// three columns of eleven inside the "Packs" group, and the pack list.
#include "res/DialogTemplates.h"
#include "res/Resource.h"

// The templates are tables, laid out by hand: one control a line.
// clang-format off

const PackRowIds PackRowControls[PackRowCount] = {
    {1090, 1100, 1151}, {1091, 1101, 1152}, {1092, 1102, 1153}, {1093, 1103, 1154}, {1094, 1104, 1155},
    {1095, 1105, 1156}, {1096, 1106, 1157}, {1097, 1107, 1132}, {1098, 1108, 1133}, {1099, 1109, 1134},
    {1110, 1111, 1135}, {1112, 1113, 1136}, {1114, 1115, 1142}, {1116, 1118, 1143}, {1119, 1121, 1131},
    {1120, 1122, 1137}, {1123, 1124, 1138}, {1125, 1126, 1139}, {1127, 1128, 1140}, {1129, 1130, 1141},
    {1169, 1171, 1181}, {1170, 1172, 1182}, {1173, 1174, 1183}, {1175, 1176, 1184}, {1177, 1178, 1185},
    {1179, 1180, 1186}, {1187, 1189, 1199}, {1188, 1190, 1200}, {1191, 1192, 1201}, {1193, 1194, 1202},
    {1195, 1196, 1203}, {1197, 1198, 1204}, {1205, 1206, 1213},
};

// There is one entry per column: 33 / 11 = 3. Entry i holds the heading ids over column i, which
// is the same index RowColumn gives for that column's rows.
const PackColumnHeadingIds PackColumnHeadings[PackRowCount / PackRowsPerColumn] = {
    {IDC_RETAIL_HEADING_0, IDC_CHARGE_HEADING_0},
    {IDC_RETAIL_HEADING_1, IDC_CHARGE_HEADING_1},
    {IDC_RETAIL_HEADING_2, IDC_CHARGE_HEADING_2},
};

namespace {

// These are the left edges of each column's labels, retail edits and charge edits, indexed by
// RowColumn. Within a column the retail edit starts 91 or 92 units right of the label, and the
// charge edit starts 33 or 34 units right of the 27-wide retail edit.
constexpr int LabelX[] = {14, 180, 348};
constexpr int RetailX[] = {105, 272, 439};
constexpr int ChargeX[] = {138, 305, 473};

// Rows fill one column top to bottom before the next. For example, row 14 is in column 14 / 11 =
// 1, at place 14 % 11 = 3.
int RowColumn(int row) { return row / PackRowsPerColumn; }
int RowPlace(int row) { return row % PackRowsPerColumn; }

// Builds the controls in a fixed order: buttons and settings, the retail and charge edits row by
// row, the pack list, Exit, the 33 labels and last the remaining statics. The vector's order is
// the order of the template's items.
std::vector<DialogItem> MainControls()
{
    constexpr DWORD button = WS_TABSTOP;
    constexpr DWORD edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD rowEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;

    // Save is the default push button. The combo box's height of 53 includes its dropped-down
    // list, which offers the three service types in this order.
    std::vector<DialogItem> c = {
        {IDC_OPEN, ControlKind::PushButton, "Open", {606, 24, 50, 14}, button},
        {IDC_NEW, ControlKind::PushButton, "New", {606, 41, 50, 14}, button},
        {IDC_SAVE, ControlKind::DefPushButton, "Save", {606, 58, 50, 14}, button},
        {IDC_SAVE_AS, ControlKind::PushButton, "Save As", {606, 75, 50, 14}, button},
        {IDC_TERMS_AND_CONDITIONS, ControlKind::PushButton, "Quillmark Terms and Conditions", {531, 96, 125, 23},
         button},
        {IDC_VIEW_MOUNT_TYPES, ControlKind::PushButton, "View Mount Types", {7, 186, 70, 14}, button},
        {IDC_MOUNT_TYPE, ControlKind::Edit, "", {127, 187, 16, 12}, edit},
        {IDC_SERVICE_TYPE, ControlKind::ComboBox, "", {127, 202, 95, 53}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
         {"Return Only", "Data Entry and Return", "Full Service"}},
        {IDC_DISCOUNT, ControlKind::Edit, "", {317, 202, 29, 12}, edit},
        {IDC_VAT_INCLUSIVE, ControlKind::CheckBox, "Show MK charge inclusive of VAT", {534, 129, 122, 10}, button},
        {IDC_ADD_PACK, ControlKind::PushButton, "Add Pack", {548, 184, 50, 14}, button},
        {IDC_DELETE_PACK, ControlKind::PushButton, "Delete Pack", {548, 203, 50, 14}, button},
        {IDC_EDIT_PACK, ControlKind::PushButton, "Edit Pack", {548, 222, 50, 14}, button},
        {IDC_MOVE_UP, ControlKind::PushButton, "Move Up", {605, 184, 50, 14}, button},
        {IDC_MOVE_DOWN, ControlKind::PushButton, "Move Down", {606, 203, 50, 14}, button},
    };
    for (int r = 0; r < PackRowCount; ++r) {
        // For example, row 14 gets y = 33 + 13 * 3 = 72, with its retail edit at x 272 and its
        // charge edit at x 305.
        const int y = 33 + 13 * RowPlace(r);
        c.push_back({PackRowControls[r].retail, ControlKind::Edit, "", {RetailX[RowColumn(r)], y, 27, 12}, rowEdit});
        c.push_back({PackRowControls[r].charge, ControlKind::Edit, "", {ChargeX[RowColumn(r)], y, 27, 12}, rowEdit});
    }
    // The list sits below the Packs group, which ends at y 7 + 175 = 182, and below the key texts,
    // which end at y 238.
    c.push_back({IDC_PACK_LIST, ControlKind::ListView, "", {7, 241, 649, 181},
                 LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP});
    // The Exit button carries IDOK, so pressing it ends the dialog as OK would.
    c.push_back({IDOK, ControlKind::PushButton, "Exit", {606, 7, 50, 14}, button});
    // Labels start as "Pack 0" to "Pack 32". Their y is 2 higher than the edits' so the 8-high
    // text is centred beside the 12-high edits: 33 + (12 - 8) / 2 = 35.
    for (int r = 0; r < PackRowCount; ++r)
        c.push_back({PackRowControls[r].label, ControlKind::Static, "Pack " + std::to_string(r),
                     {LabelX[RowColumn(r)], 35 + 13 * RowPlace(r), 83, 8}});
    // The group box spans y 7 to 182, which covers the last row ending at 33 + 13 * 10 + 12 = 175.
    // Each MK Charge heading is 18 high, room for two lines, and ends at y 32, just above the
    // charge edits.
    const std::vector<DialogItem> rest = {
        {IDC_STATIC, ControlKind::GroupBox, "Packs", {7, 7, 503, 175}},
        {IDC_STATIC, ControlKind::Static, "Mount Type", {84, 190, 39, 8}},
        {IDC_STATIC, ControlKind::Static, "Service Type", {80, 203, 43, 8}},
        {IDC_RETAIL_HEADING_0, ControlKind::Static, "Retail", {108, 22, 19, 8}},
        {IDC_RETAIL_HEADING_1, ControlKind::Static, "Retail", {275, 22, 19, 8}},
        {IDC_RETAIL_HEADING_2, ControlKind::Static, "Retail", {442, 22, 19, 8}},
        {IDC_CHARGE_HEADING_0, ControlKind::Static, "MK Charge", {137, 14, 29, 18}, SS_CENTER},
        {IDC_CHARGE_HEADING_1, ControlKind::Static, "MK Charge", {304, 14, 29, 18}, SS_CENTER},
        {IDC_CHARGE_HEADING_2, ControlKind::Static, "MK Charge", {472, 14, 29, 18}, SS_CENTER},
        {IDC_MOUNT_TYPE_DESCRIPTION, ControlKind::Static, "Static", {150, 190, 216, 8}},
        {IDC_STATIC, ControlKind::Static,
         "OF - Print pack on order form    W - Display pack on web    PP - add P and P on web (if set up)    "
         "BW - Black and white",
         {7, 221, 374, 8}},
        {IDC_STATIC, ControlKind::Static, "Marlow Kettering discount", {234, 204, 77, 8}},
        {IDC_STATIC, ControlKind::Static, "%", {351, 204, 8, 8}},
        {IDC_STATIC, ControlKind::Static,
         "NM - No mount supplied    AO - Add on pack    QD - Quantity discount applies    MI - Image Mix-In enabled",
         {7, 230, 334, 8}},
    };
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

}  // namespace

const DialogTemplate& QuillmarkDlgTemplate()
{
    // The template is built once, on the first call, so MainControls runs only then.
    // WS_EX_APPWINDOW gives the dialog its own taskbar button. Unlike the information dialogs, it
    // has no DS_CENTER.
    static const DialogTemplate t{IDD_QUILLMARK_DIALOG, "Quillmark", {0, 0, 663, 429},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                  MainControls(), WS_EX_APPWINDOW};
    return t;
}
// clang-format on
