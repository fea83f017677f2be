#pragma once
// A dialog that hears of printer changes: it notes the name of each printer
// a WM_DEVMODECHANGE tells it of.

#include "platform/framework/Dialog.h"
#include "platform/framework/Printer.h"

#include <string>
#include <vector>

class ListenerDlg : public CDialog
{
public:
    ListenerDlg();
    std::vector<std::string> heard;
    void OnDevModeChange(LPTSTR deviceName) { heard.push_back(deviceName); }
    DECLARE_MESSAGE_MAP()
};
