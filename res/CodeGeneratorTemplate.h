#pragma once
// The pack editor's dialog resource: its id, its control ids, the ten product
// rows and the tooltip texts of its controls.

#include "platform/framework/DialogTemplate.h"

constexpr unsigned IDD_PACK_GENERATOR = 103;

enum : int
{
    IDC_PACK_PRICE = 1001,
    IDC_PACK_LAB_CHARGE = 1002,
    IDC_DISCOUNT_PRODUCTS = 1019,
    IDC_DISCOUNT_PERCENT = 1020,
    IDC_MAIN_DESCRIPTION = 1029,
    IDC_SHORT_DESCRIPTION = 1030,
    IDC_NO_PRINT_FORM = 1047,
    IDC_NO_PRINT_WEB = 1048,
    IDC_NO_PANDP = 1049,
    IDC_ADD_ON = 1050,
    IDC_NO_QTY_DISCOUNT = 1051,
    IDC_IMAGE_MIXIN = 1053,
};

// The controls of one product row ("Item 1" to "Item 10").
constexpr int ProductRowCount = 10;
struct ProductRowIds
{
    int product;  // drop-down list of the catalogue's products
    int quantity; // edit
    int mono;     // check box "Mono"
    int mount;    // check box "Mount"
    int note;     // static text describing the row's choice
};
extern const ProductRowIds ProductRowControls[ProductRowCount];

const DialogTemplate& CodeGeneratorTemplate();

// The tooltip of a control of the pack editor; null when it has none.
const char* CodeGeneratorToolTip(int controlId);
