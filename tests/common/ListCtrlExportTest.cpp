/*
 * Drives the list export through a dialog hosted by the headless UI. Each test opens the dialog,
 * fills its report list view with columns and rows, and exports into a string stream. It then
 * checks the row count returned and the exact text. The expected text starts with a heading line,
 * quotes every cell, doubles quotes inside a cell and ends every line with a newline.
 */
#include "common/ListCtrlExport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/headless/HeadlessUi.h"

namespace {

enum : int
{
    IDD_EXPORT = 950,
    IDC_EXPORT_LIST = 1950
};

const DialogTemplate& ExportTemplate()
{
    // Built on the first call and shared after that; LVS_REPORT gives the list view the columns
    // that hold the headings.
    static const DialogTemplate t{IDD_EXPORT,
                                  "Export",
                                  {0, 0, 200, 120},
                                  DS_MODALFRAME | WS_CAPTION,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {IDC_EXPORT_LIST, ControlKind::ListView, "", {5, 5, 190, 90}, LVS_REPORT},
                                      {IDOK, ControlKind::DefPushButton, "OK", {5, 100, 40, 14}},
                                  }};
    return t;
}

class ExportDlg : public CDialog
{
public:
    ExportDlg() : CDialog(ExportTemplate()) {}
    CListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_EXPORT_LIST, m_list); }
};

TEST(ExportListCtrl, HeadingsThenOneLinePerRow)
{
    HeadlessUi ui;
    ExportDlg dlg;
    // Opening the dialog runs DoDataExchange, which attaches m_list to the list view control, so
    // every list call below has to come after this line.
    auto session = ui.Open(dlg);
    dlg.m_list.InsertColumn(0, "No.");
    dlg.m_list.InsertColumn(1, "Say \"what\"");
    dlg.m_list.InsertColumn(2, "Price");
    dlg.m_list.InsertItem(0, "1");
    dlg.m_list.SetItemText(0, 1, "Family, large");
    dlg.m_list.SetItemText(0, 2, "12.50");
    dlg.m_list.InsertItem(1, "2"); // cells never set are empty

    std::ostringstream out;
    // One heading line and two rows are written, but only the two rows are counted.
    EXPECT_EQ(ExportListCtrl(out, dlg.m_list), 2);
    EXPECT_EQ(out.str(), "\"No.\",\"Say \"\"what\"\"\",\"Price\"\n"
                         "\"1\",\"Family, large\",\"12.50\"\n"
                         "\"2\",\"\",\"\"\n");
}

TEST(ExportListCtrl, EmptyListGivesAnEmptyHeadingLine)
{
    HeadlessUi ui;
    ExportDlg dlg;
    auto session = ui.Open(dlg);
    std::ostringstream out;
    EXPECT_EQ(ExportListCtrl(out, dlg.m_list), 0);
    // With no columns at all, the heading line is still written, and it is empty.
    EXPECT_EQ(out.str(), "\n");
}

TEST(ExportListCtrl, LongHeadingsAreCutToTheBuffer)
{
    HeadlessUi ui;
    ExportDlg dlg;
    auto session = ui.Open(dlg);
    dlg.m_list.InsertColumn(0, std::string(1500, 'h').c_str());
    std::ostringstream out;
    ExportListCtrl(out, dlg.m_list);
    // A 1500-character heading comes out cut to 1023 characters.
    EXPECT_EQ(out.str(), "\"" + std::string(1023, 'h') + "\"\n");
}

} // namespace
