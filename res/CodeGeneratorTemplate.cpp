// The pack editor: the ten product rows as a table (item, product, quantity,
// Mono, Mount, note), then the price and the lab's charge, the discount
// figures, the two descriptions with their guidance, the six option boxes,
// OK and Cancel.
#include "res/CodeGeneratorTemplate.h"

#include <map>

// The templates are tables, laid out by hand: one control a line.
// clang-format off

const ProductRowIds ProductRowControls[ProductRowCount] = {
    {1003, 1004, 1383, 1391, 1653}, {1005, 1006, 1384, 1392, 1654}, {1007, 1008, 1385, 1393, 1655},
    {1009, 1010, 1386, 1394, 1656}, {1011, 1012, 1387, 1395, 1657}, {1013, 1014, 1388, 1396, 1658},
    {1015, 1016, 1389, 1397, 1659}, {1017, 1018, 1390, 1398, 1661}, {1022, 1021, 1399, 1400, 1660},
    {1024, 1023, 1401, 1402, 1662},
};

namespace {

// Columns of the product table, in dialog units.
constexpr int ItemX = 7, ItemWidth = 30;
// Each row puts its controls at these x values and widths. For example, the quantity edit spans
// 175 to 197 and the Mono box 203 to 235.
constexpr int ProductX = 40, ProductWidth = 130;
constexpr int QuantityX = 175, QuantityWidth = 22;
constexpr int MonoX = 203, MonoWidth = 32;
constexpr int MountX = 238, MountWidth = 36;
constexpr int NoteX = 278, NoteWidth = 170;
constexpr int HeadingY = 7;
// Row n starts at FirstRowY + n * RowPitch: row 0 at 18, row 9 at 18 + 9 * 16 = 162.
constexpr int FirstRowY = 18;
constexpr int RowPitch = 16;
// Also sizes the main description edit (455 - 79 = 376 wide) and the guidance texts. OK and Cancel
// are placed from this right edge.
constexpr int DialogWidth = 455;

// Builds the controls in the order listed. First come the two column headings, then six controls
// for each product row, with ids from ProductRowControls. Last come the fixed controls below the
// table.
std::vector<DialogItem> EditorControls()
{
    constexpr DWORD edit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    // Read-only edits leave out WS_TABSTOP, so tabbing passes over them.
    constexpr DWORD readOnly = WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
    constexpr DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD box = WS_TABSTOP;

    std::vector<DialogItem> c = {
        {IDC_STATIC, ControlKind::Static, "Type", {ProductX, HeadingY, ProductWidth, 8}},
        {IDC_STATIC, ControlKind::Static, "Qty", {QuantityX, HeadingY, QuantityWidth, 8}},
    };
    for (int row = 0; row < ProductRowCount; ++row) {
        const ProductRowIds& ids = ProductRowControls[row];
        const int y = FirstRowY + row * RowPitch;
        // Labels count from 1, so row 0 reads "Item 1". Labels and notes sit 2 units lower than
        // the 12-high edits, and check boxes 1 unit lower, to line up with them.
        c.push_back({IDC_STATIC, ControlKind::Static, "Item " + std::to_string(row + 1),
                     {ItemX, y + 2, ItemWidth, 8}});
        // For a combo box, the height of 150 is the extent of the dropped-down list, not of the
        // closed box.
        c.push_back({ids.product, ControlKind::ComboBox, "", {ProductX, y, ProductWidth, 150}, list});
        c.push_back({ids.quantity, ControlKind::Edit, "", {QuantityX, y, QuantityWidth, 12}, edit});
        c.push_back({ids.mono, ControlKind::CheckBox, "Mono", {MonoX, y + 1, MonoWidth, 10}, box});
        c.push_back({ids.mount, ControlKind::CheckBox, "Mount", {MountX, y + 1, MountWidth, 10}, box});
        // Unlike the labels, the note static carries the row's own id from ProductRowControls
        // instead of IDC_STATIC.
        c.push_back({ids.note, ControlKind::Static, "", {NoteX, y + 2, NoteWidth, 8}});
    }

    // Leaves 8 units under the last row: for ten rows, y = 18 + 10 * 16 + 8 = 186.
    const int y = FirstRowY + ProductRowCount * RowPitch + 8;   // below the table
    // Every offset here is relative to y: price at y, discount figures at +18, descriptions at +38
    // and +56, guidance at +78, option boxes in two columns at +102, +116 and +130, and buttons at
    // +150.
    const std::vector<DialogItem> rest = {
        {IDC_STATIC, ControlKind::Static, "Price", {ItemX, y + 2, 30, 8}},
        {IDC_PACK_PRICE, ControlKind::Edit, "", {ProductX, y, 50, 12}, edit},
        {IDC_STATIC, ControlKind::Static, "Marlow Kettering Charge", {105, y + 2, 90, 8}},
        {IDC_PACK_LAB_CHARGE, ControlKind::Edit, "", {198, y, 50, 12}, readOnly},

        {IDC_STATIC, ControlKind::Static, "Number of discount products", {ItemX, y + 20, 98, 8}},
        {IDC_DISCOUNT_PRODUCTS, ControlKind::Edit, "", {108, y + 18, 24, 12}, readOnly},
        {IDC_STATIC, ControlKind::Static, "(max 8)", {136, y + 20, 30, 8}},
        {IDC_STATIC, ControlKind::Static, "Multiple product discount applied", {175, y + 20, 115, 8}},
        {IDC_DISCOUNT_PERCENT, ControlKind::Edit, "", {293, y + 18, 44, 12}, readOnly},
        {IDC_STATIC, ControlKind::Static, "%", {340, y + 20, 10, 8}},

        {IDC_STATIC, ControlKind::Static, "Main Description", {ItemX, y + 40, 62, 8}},
        {IDC_MAIN_DESCRIPTION, ControlKind::Edit, "", {72, y + 38, DialogWidth - 79, 12}, edit},
        {IDC_STATIC, ControlKind::Static, "Short Description", {ItemX, y + 58, 62, 8}},
        {IDC_SHORT_DESCRIPTION, ControlKind::Edit, "", {72, y + 56, 100, 12}, edit},
        {IDC_STATIC, ControlKind::Static,
         "Note this short description should still be meaningful.\nIt is all we will see in our software back at the lab",
         {180, y + 55, DialogWidth - 187, 18}},
        {IDC_STATIC, ControlKind::Static,
         "A main description must be provided. The short description should be no more than 20 characters. "
         "If only the main description is provided it will be copied to the short one (limited to 20 characters).",
         {ItemX, y + 78, DialogWidth - 14, 18}},

        {IDC_NO_PRINT_FORM, ControlKind::CheckBox, "Do not print this pack on order forms",
         {ItemX, y + 102, 215, 10}, box},
        {IDC_NO_PRINT_WEB, ControlKind::CheckBox, "Do not display this pack on web ordering",
         {230, y + 102, 218, 10}, box},
        {IDC_NO_PANDP, ControlKind::CheckBox, "Do not add P and P on web orders", {ItemX, y + 116, 215, 10}, box},
        {IDC_ADD_ON, ControlKind::CheckBox, "Add On pack (can only be ordered with other packs)",
         {230, y + 116, 218, 10}, box},
        {IDC_NO_QTY_DISCOUNT, ControlKind::CheckBox, "Do not apply quantity discount on web orders",
         {ItemX, y + 130, 215, 10}, box},
        {IDC_IMAGE_MIXIN, ControlKind::CheckBox, "Enable Image Mix-In for this pack", {230, y + 130, 218, 10}, box},

        {IDOK, ControlKind::DefPushButton, "OK", {DialogWidth - 114, y + 150, 50, 14}, WS_TABSTOP},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {DialogWidth - 57, y + 150, 50, 14}, WS_TABSTOP},
    };
    // Appends the fixed controls after the rows, keeping the row controls first in the list.
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

}  // namespace

const DialogTemplate& CodeGeneratorTemplate()
{
    // The height repeats EditorControls' y and adds 172, which covers the buttons at y + 150 with
    // height 14 plus an 8-unit margin. For ten rows this gives 186 + 172 = 358. Built on the first
    // call and kept from then on.
    static const DialogTemplate t{IDD_PACK_GENERATOR,
                                  "Pack Generator",
                                  {0, 0, DialogWidth, FirstRowY + ProductRowCount * RowPitch + 8 + 172},
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  EditorControls()};
    return t;
}

const char* CodeGeneratorToolTip(int controlId)
{
    // Built once. The fixed texts come first, then four texts for each product row; a row's note
    // and label get no tip.
    static const std::map<int, const char*> texts = [] {
        std::map<int, const char*> t = {
            {IDC_PACK_PRICE, "The price to be charged to your customers for this pack"},
            {IDC_PACK_LAB_CHARGE,
             "The charge from Marlow Kettering for this pack (any multiple product discount has been applied)"},
            {IDC_DISCOUNT_PRODUCTS, "Number of products in this pack that qualify for the multiple product discount"},
            {IDC_DISCOUNT_PERCENT, "The total multiple product discount percentage for this pack"},
            {IDC_MAIN_DESCRIPTION,
             "This is the full description of the pack that will appear on order forms and web ordering"},
            {IDC_SHORT_DESCRIPTION, "This is a shorter description that is used internally"},
            {IDC_NO_PRINT_FORM,
             "Tick to hide this product on order forms. Advert products will automatically set this option"},
            {IDC_NO_PRINT_WEB, "Tick to hide this product on web ordering. Advert, P&P and Late Order Fee products "
                               "will automatically set this option"},
            {IDC_NO_PANDP, "Tick to not have P&P added on web orders (if P&P set up online) eg. for email only "
                           "packs where P&P is inappropriate"},
            {IDC_ADD_ON, "Pack can only be ordered with other packs."},
            {IDC_NO_QTY_DISCOUNT,
             "If quantity discount has been enabled on web orders this disables the discount for this pack."},
            {IDC_IMAGE_MIXIN, "Allows this pack to be made up of multiple images from the same event."},
        };
        // Every row shares the same four texts, keyed by that row's product, quantity, Mono and
        // Mount ids.
        for (const ProductRowIds& row : ProductRowControls) {
            t[row.product] = "Select one of the list of available products to include in this pack";
            t[row.quantity] = "Select the quantity of this product to be included in this pack";
            t[row.mono] = "Tick if you want this product printed in mono (if not valid for the selected product "
                          "it will be disabled)";
            t[row.mount] = "Tick if you want this product supplied with a mount (if not available for this "
                           "product it will be disabled)";
        }
        return t;
    }();
    const auto found = texts.find(controlId);
    // Answers nullptr for any id without a tip, such as OK, Cancel or a row's note.
    return found == texts.end() ? nullptr : found->second;
}
// clang-format on
