#pragma once
// A dialog resource as data: what a dialog is built from. Templates are
// written in res/ (and in tests) as C++ aggregates, e.g.
//
//   const DialogTemplate& AboutTemplate() {
//       static const DialogTemplate t{100, "About Quillmark", {0, 0, 235, 55},
//           DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, {
//           {IDC_STATIC, ControlKind::Icon, "", {11, 17, 20, 20}, 0, {}, 128},
//           {IDC_STATIC, ControlKind::Static, "Quillmark Version 1.0", {40, 10, 119, 8}},
//           {IDOK, ControlKind::DefPushButton, "OK", {178, 7, 50, 14}},
//       }};
//       return t;
//   }
//
// Controls are listed in creation order, which is also the tab order.

#include "platform/framework/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

enum class ControlKind
{
    Dialog, // the dialog window itself (never in a template's list)
    PushButton,
    DefPushButton, // the default push button: Enter presses it
    CheckBox,      // an automatic check box: a click toggles it
    GroupBox,
    Static, // static text
    Icon,   // static icon (DialogItem::icon)
    Edit,
    ComboBox, // style CBS_DROPDOWNLIST (no typing) or CBS_DROPDOWN
    ListBox,
    ListView,    // report view with columns and cells
    FrameWindow, // a frame, view, splitter or bar (FrameWnd.h), never in a dialog
};

// Position and size in dialog units, as in a resource script.
struct DialogUnits
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogItem
{
    DialogItem(int controlId, ControlKind controlKind, std::string controlText, DialogUnits position,
               DWORD controlStyle = 0, std::vector<std::string> initialItems = {}, UINT iconId = 0,
               bool isHidden = false)
        : id(controlId), kind(controlKind), text(std::move(controlText)), rect(position), style(controlStyle),
          items(std::move(initialItems)), icon(iconId), hidden(isHidden)
    {}

    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    std::string text;
    DialogUnits rect;
    DWORD style = 0;                // WS_DISABLED, ES_READONLY, CBS_SORT, LVS_REPORT...
    std::vector<std::string> items; // initial strings of a combo box or list box
    UINT icon = 0;                  // icon resource of an Icon control
    bool hidden = false;            // created without WS_VISIBLE
};

struct DialogTemplate
{
    DialogTemplate(UINT dialogId, std::string dialogCaption, DialogUnits position, DWORD dialogStyle, std::string font,
                   int pointSize, std::vector<DialogItem> dialogControls, DWORD extendedStyle = 0)
        : id(dialogId), caption(std::move(dialogCaption)), rect(position), style(dialogStyle),
          fontName(std::move(font)), fontSize(pointSize), controls(std::move(dialogControls)), exStyle(extendedStyle)
    {}

    UINT id = 0; // the dialog resource id (IDD)
    std::string caption;
    DialogUnits rect;
    DWORD style = 0; // DS_MODALFRAME | WS_CAPTION | WS_SYSMENU...
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    std::vector<DialogItem> controls;
    DWORD exStyle = 0; // WS_EX_APPWINDOW: shown in the task bar
};
