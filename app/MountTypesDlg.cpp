/*
 * Shows a read-only table of the catalogue's mount types, with one row for each type and one
 * column for each mount size after the first. A cell holds "Y" where that size has a positive
 * price for the type. DoDataExchange binds the list control, and OnInitDialog fills it once from
 * theProductCatalog's mount data.
 */
#include "app/MountTypesDlg.h"

#include "common/NumberConversion.h"
#include "model/ProductCatalog.h"
#include "res/DialogTemplates.h"
#include "res/Resource.h"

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
    // The base call runs the data exchange that attaches m_list, so it must come before any column
    // is inserted.
    CDialog::OnInitDialog();

    const MountData& mounts = theProductCatalog.GetMountData();
    const std::uint32_t sizes = mounts.GetSizeCount();
    m_list.InsertColumn(0, "M", LVCFMT_LEFT, 20);
    m_list.InsertColumn(1, "Description", LVCFMT_LEFT, 150);
    // The first size has no column; it only gives the number of rows.
    for (std::uint32_t k = 1; k < sizes; ++k)
        m_list.InsertColumn(static_cast<int>(k + 1), mounts.GetSize(k).GetName().c_str(), LVCFMT_CENTER, 45);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    // The rows are counted from the first size's prices, and no sizes means no rows. For example,
    // three sizes with five prices each give five rows and columns 2 and 3 for sizes 1 and 2.
    const std::uint32_t types = sizes == 0 ? 0 : mounts.GetSize(0).GetPriceCount();
    for (std::uint32_t j = 0; j < types; ++j) {
        const int row = m_list.InsertItem(static_cast<int>(j), FormatUInt(j));
        m_list.SetItemText(row, 1, mounts.GetMountTypeName(j).c_str());
        // Size k sits in column k + 1 because columns 0 and 1 hold the number and description; a
        // zero or negative price leaves the cell blank.
        for (std::uint32_t k = 1; k < sizes; ++k)
            if (mounts.GetSize(k).GetPrice(j) > Money(0))
                m_list.SetItemText(row, static_cast<int>(k + 1), "Y");
    }
    return TRUE;
}
