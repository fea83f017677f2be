#pragma once
// A dialog with every kind of control that the program's templates use, on
// the real backend: the window tests drive it, the showcase shows it for a
// developer to try by hand. Everything that reaches its handlers is noted in
// order in log, and the last note is shown in its status line.
// EveryControlDlg.cpp goes with it.

#include "platform/framework/Afx.h"

#include <string>
#include <vector>

namespace every_control {

enum
{
    IDD_EVERY_CONTROL = 300,
    IDC_NAME = 1001,
    IDC_PRICE,
    IDC_MONO,
    IDC_SERVICE,
    IDC_NOTES,
    IDC_LIST,
    IDC_ADD,
    IDC_ASK,
    IDC_OPEN,
    IDC_OFF, // disabled
    IDC_STATUS,
    IDC_FOCUS_COUNT,
    IDM_ABOUT = 16,
};

const DialogTemplate& EveryControlTemplate();

// Notes: "change" and "killfocus" (the name), "mono", "service", "add",
// "asked <answer>", "chosen <path>", "off", "click <row>", "dblclick <row>",
// "drop <path>" (one a file), "about" (the system menu's command).
class EveryControlDlg : public CDialog
{
public:
    EveryControlDlg() : CDialog(EveryControlTemplate()) {}

    BOOL OnInitDialog() override;
    void OnSysCommand(UINT id, LPARAM param);
    void OnDropFiles(HDROP drop);

    std::vector<std::string> log;

protected:
    void Note(const std::string& text);
    void AddRow(const char* name, const char* count, const char* type);

    CListCtrl m_list;

private:
    void OnAdd();
    void OnAsk();
    void OnOpen();
    void OnOff() { Note("off"); }
    void OnChangeName() { Note("change"); }
    void OnKillFocusName();
    void OnMono() { Note("mono"); }
    void OnService() { Note("service"); }
    void OnClickList(NMHDR* header, LRESULT*);
    void OnDblClickList(NMHDR* header, LRESULT*);
    BOOL OnToolTip(UINT, NMHDR* header, LRESULT*);

    int m_nameLeft = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace every_control
