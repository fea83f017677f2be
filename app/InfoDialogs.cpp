// The information dialogs: About, conditions of use, mount types and recent
// changes. None of them changes anything.
#include "app/AboutDlg.h"
#include "app/ChargesDisclaimerDlg.h"
#include "app/MountTypesDlg.h"
#include "app/SoftwareChangesDlg.h"

#include "common/NumberConversion.h"
#include "common/StaticOrder.h"
#include "model/FileVersion.h"
#include "model/ProductCatalog.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"

#include <cstdio>

// Every SoftwareChangesDlg constructor appends this after the version line, so it must hold its
// text before such a dialog is built.
CString theSoftwareChanges QM_STATIC_RANK_SOFTWARE_CHANGES;

// About.

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(AboutDlgTemplate())
{}
CAboutDlg::~CAboutDlg() = default;
void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

// Conditions of use.

IMPLEMENT_DYNAMIC(ChargesDisclaimerDlg, CDialog)

BEGIN_MESSAGE_MAP(ChargesDisclaimerDlg, CDialog)
END_MESSAGE_MAP()

ChargesDisclaimerDlg::ChargesDisclaimerDlg(CWnd* parent) : CDialog(ChargesDisclaimerDlgTemplate(), parent)
{}
ChargesDisclaimerDlg::~ChargesDisclaimerDlg() = default;
void ChargesDisclaimerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

// Mount types.

IMPLEMENT_DYNAMIC(MountTypesDlg, CDialog)

BEGIN_MESSAGE_MAP(MountTypesDlg, CDialog)
END_MESSAGE_MAP()

MountTypesDlg::MountTypesDlg(CWnd* parent) : CDialog(MountTypesDlgTemplate(), parent)
{}
MountTypesDlg::~MountTypesDlg() = default;

void MountTypesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOUNT_TYPE_TABLE, m_list);
}

BOOL MountTypesDlg::OnInitDialog()
{
    // The base class runs the first data exchange, which attaches m_list to the table control; the
    // column and row calls below depend on that.
    CDialog::OnInitDialog();

    const MountData& mounts = theProductCatalog.GetMountData();
    const std::uint32_t sizes = mounts.GetSizeCount();
    // Column 0 numbers each mount type and column 1 names it; each size from index 1 on gets
    // column k+1.
    m_list.InsertColumn(0, "M", LVCFMT_LEFT, 20);
    m_list.InsertColumn(1, "Description", LVCFMT_LEFT, 150);
    // The first size has no column; it only gives the number of rows.
    for (std::uint32_t k = 1; k < sizes; ++k)
        m_list.InsertColumn(static_cast<int>(k + 1), mounts.GetSize(k).GetName().c_str(), LVCFMT_CENTER, 45);
    // Lets a click highlight a whole row rather than only its first cell.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    // The row count is the first size's price count, or none when there are no sizes; for example,
    // 4 sizes whose first has 3 prices give 3 rows and size columns 2 to 4.
    const std::uint32_t types = sizes == 0 ? 0 : mounts.GetSize(0).GetPriceCount();
    for (std::uint32_t j = 0; j < types; ++j) {
        const int row = m_list.InsertItem(static_cast<int>(j), FormatUInt(j));
        m_list.SetItemText(row, 1, mounts.GetMountTypeName(j).c_str());
        // A cell shows Y only when that size's price for mount type j is above zero; otherwise it
        // stays empty.
        for (std::uint32_t k = 1; k < sizes; ++k)
            if (mounts.GetSize(k).GetPrice(j) > Money(0))
                m_list.SetItemText(row, static_cast<int>(k + 1), "Y");
    }
    return TRUE;
}

// Recent changes.

IMPLEMENT_DYNAMIC(SoftwareChangesDlg, CDialog)

BEGIN_MESSAGE_MAP(SoftwareChangesDlg, CDialog)
END_MESSAGE_MAP()

SoftwareChangesDlg::SoftwareChangesDlg(CWnd* parent) : CDialog(SoftwareChangesDlgTemplate(), parent)
{
    char version[32];
    // %g drops trailing zeros, so 3.0 shows as 3 and 2.5 as 2.5; 32 bytes hold any %g form of a
    // double.
    std::snprintf(version, sizeof version, "%g", ProgramVersion);
    m_text = CString("Software Version ") + version + "\r\n" + theSoftwareChanges;
}

SoftwareChangesDlg::~SoftwareChangesDlg() = default;

void SoftwareChangesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOFTWARE_CHANGES_TEXT, m_text);
}
