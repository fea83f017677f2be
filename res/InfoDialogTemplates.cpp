// The information dialogs: mount types, conditions of use, About and recent
// changes. They show text only and close with OK.
#include "res/DialogTemplates.h"
#include "res/Resource.h"

// The templates are tables, laid out by hand: one control a line.
// clang-format off

namespace {
// The one style shared by all four information dialogs: a modal frame with caption and system
// menu, centred when shown. There is no resize border, so each dialog keeps the size its template
// gives.
constexpr DWORD InfoStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

// The template is a function-local static, built on the first call and shared by every later one,
// so the returned reference stays valid until the program ends.
const DialogTemplate& MountTypesDlgTemplate()
{
    // Rectangles are {x, y, width, height} in dialog units. Each text spans 7 + 586 + 7 = 600, the
    // dialog's width. A height of 8 holds one line and 16 holds two, which is why the fourth note
    // is split over two statics at y 225 and 235. The list view is given no columns or rows here.
    static const DialogTemplate t{IDD_MOUNT_TYPES, "Mount Types", {0, 0, 600, 300}, InfoStyle, "MS Sans Serif", 8, {
        {IDC_STATIC, ControlKind::Static,
         "The table below gives a brief description of each mount type and the sizes available in that mount.",
         {7, 7, 586, 8}},
        {IDC_MOUNT_TYPE_TABLE, ControlKind::ListView, "", {7, 19, 586, 140},
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP},
        {IDC_STATIC, ControlKind::Static, "NOTES", {7, 165, 40, 8}},
        {IDC_STATIC, ControlKind::Static,
         "1. The 3.5x2.5 is what we call in the list of products the Large Wallet and comes in sets of four.",
         {7, 177, 586, 8}},
        {IDC_STATIC, ControlKind::Static,
         "2. The group mounts (G10x8, G8x6 etc.) and the 16x8, although listed as standard black, are actually "
         "only available in the sapphire dark blue with gold borders.",
         {7, 189, 586, 16}},
        {IDC_STATIC, ControlKind::Static,
         "3. The Bevel Cut Black mounts are actually only available in 10x8 and 7x5 sizes, the smaller sizes are "
         "Standard Black with Silver Border.",
         {7, 207, 586, 16}},
        {IDC_STATIC, ControlKind::Static,
         "4. The Bevel Cut Black mounts are in heavy black card with a white core and are significantly more "
         "expensive. At the time of writing the 10x8 has a surcharge",
         {7, 225, 586, 8}},
        {IDC_STATIC, ControlKind::Static,
         "of 54p and the 7x5 60p. This is the exact difference between the cost to us of the bevel cut mounts and "
         "the standard mounts and is subject to change.",
         {7, 235, 586, 8}},
        {IDC_STATIC, ControlKind::Static,
         "For more details about the mount types please telephone Marlow Kettering,",
         {7, 251, 586, 8}},
        {IDC_STATIC, ControlKind::Static,
         "or see the products pages of the Marlow Kettering web site.",
         {7, 261, 586, 8}},
        {IDOK, ControlKind::DefPushButton, "OK", {275, 279, 50, 14}, WS_TABSTOP},
    }};
    return t;
}

// Texts are stacked down the dialog with heights of 8, 16 or 24 for one to three lines. OK sits at
// x 145 because (340 - 50) / 2 = 145 centres its 50-unit width.
const DialogTemplate& ChargesDisclaimerDlgTemplate()
{
    static const DialogTemplate t{IDD_CHARGES_DISCLAIMER, "Marlow Kettering Quillmark Conditions of Use",
                                  {0, 0, 340, 300}, InfoStyle, "MS Sans Serif", 8, {
        {IDC_STATIC, ControlKind::Static, "SOFTWARE VERSION AND UP TO DATE CHARGES", {7, 7, 326, 8}},
        {IDC_STATIC, ControlKind::Static,
         "The Marlow Kettering charges shown by Quillmark were correct at the time this version of the software "
         "was released. Whenever Marlow Kettering change their prices a new version of Quillmark is released.",
         {7, 19, 326, 24}},
        {IDC_STATIC, ControlKind::Static,
         "Only the latest version of Quillmark can be relied upon to show accurate charges.",
         {7, 47, 326, 16}},
        {IDC_STATIC, ControlKind::Static,
         "The version number of Quillmark is shown at the top left of the main window. The latest version of "
         "Quillmark, and of the other free software from Marlow Kettering, can be downloaded from:",
         {7, 67, 326, 24}},
        {IDC_STATIC, ControlKind::Static, "the software downloads page of the Marlow Kettering web site.",
         {7, 93, 326, 8}},
        {IDC_STATIC, ControlKind::Static, "WEB SURCHARGES", {7, 111, 326, 8}},
        {IDC_STATIC, ControlKind::Static,
         "With the Return Only and the Data Entry and Return services online ordering is not normally included, "
         "but it is available.",
         {7, 123, 326, 16}},
        {IDC_STATIC, ControlKind::Static,
         "Online orders with these services are always posted direct to the customer, and a surcharge of 3% of the "
         "retail price is added to the charges shown.",
         {7, 143, 326, 24}},
        {IDC_STATIC, ControlKind::Static,
         "The surcharge covers the credit card fee and the postage. It does not apply to the Full Service, which "
         "includes online ordering.",
         {7, 171, 326, 24}},
        {IDC_STATIC, ControlKind::Static,
         "If you have any questions about these conditions please telephone Marlow Kettering.",
         {7, 201, 326, 16}},
        {IDC_STATIC, ControlKind::Static,
         "ANY USE OF THIS SOFTWARE IMPLIES ACCEPTANCE OF THESE CONDITIONS.", {7, 225, 326, 16}, SS_CENTER},
        {IDOK, ControlKind::DefPushButton, "OK", {145, 277, 50, 14}, WS_TABSTOP},
    }};
    return t;
}

// The empty braces in the icon's entry fill the slot that the main window's combo box uses for its
// list entries, so IDR_MAINFRAME lands in the field that follows. WS_GROUP on OK starts a new
// control group after the static texts.
const DialogTemplate& AboutDlgTemplate()
{
    static const DialogTemplate t{IDD_ABOUTBOX, "About Quillmark", {0, 0, 235, 55}, InfoStyle, "MS Sans Serif", 8, {
        {IDC_STATIC, ControlKind::Icon, "", {11, 17, 20, 20}, 0, {}, IDR_MAINFRAME},
        {IDC_STATIC, ControlKind::Static, "Quillmark Version 1.0", {40, 10, 119, 8}},
        {IDC_STATIC, ControlKind::Static, "Pack templates for Marlow Kettering clients", {40, 25, 135, 8}},
        {IDOK, ControlKind::DefPushButton, "OK", {178, 7, 50, 14}, WS_TABSTOP | WS_GROUP},
    }};
    // The dialog is 235 by 55 units, and OK sits at its top right, 7 units in from the edge: 178 +
    // 50 + 7 = 235.
    return t;
}

// The edit starts empty and has both scroll bars, so text longer or wider than its 306 by 174
// units scrolls rather than wrapping. ES_WANTRETURN makes Enter insert a line break instead of
// pressing OK. OK is centred: (320 - 50) / 2 = 135.
const DialogTemplate& SoftwareChangesDlgTemplate()
{
    static const DialogTemplate t{IDD_SOFTWARE_CHANGES, "Recent Changes", {0, 0, 320, 220}, InfoStyle,
                                  "MS Sans Serif", 8, {
        {IDC_STATIC, ControlKind::Static, "The most recent significant changes to the software are listed below",
         {7, 7, 306, 8}},
        {IDC_SOFTWARE_CHANGES_TEXT, ControlKind::Edit, "", {7, 19, 306, 174},
         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
             WS_TABSTOP},
        {IDOK, ControlKind::DefPushButton, "OK", {135, 199, 50, 14}, WS_TABSTOP},
    }};
    return t;
}
// clang-format on
