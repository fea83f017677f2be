// How the main window shows its set: the pack list, the 33 pack rows with
// retail price and lab charge, the buttons' states, the mount-type
// description, the title and the tooltips.
#include "app/QuillmarkDlg.h"

#include "common/Money.h"
#include "common/NumberConversion.h"
#include "model/FileVersion.h"
#include "model/LabCharge.h"
#include "model/ProductCatalog.h"

#include <cstdio>
#include <iterator>

namespace {

// One list-view column: its heading text, an LVCFMT alignment and its width.
struct PackListColumn
{
    const char* heading;
    int format;
    int width;
};

// Columns 0 to 7, then a quantity and product pair for each of ten lines.
constexpr PackListColumn PackColumns[] = {
    {"P", LVCFMT_LEFT, 20},    {"OF", LVCFMT_CENTER, 30}, {"W", LVCFMT_CENTER, 30},  {"PP", LVCFMT_CENTER, 30},
    {"AO", LVCFMT_CENTER, 30}, {"QD", LVCFMT_CENTER, 30}, {"MI", LVCFMT_CENTER, 30}, {"Pack Name", LVCFMT_LEFT, 145},
};
// These two are inserted as a pair for each of the ten pack lines, so the list has 8 + 2 × 10 = 28
// columns, and line j sits in columns 8 + 2j (quantity) and 9 + 2j (product).
constexpr PackListColumn LineQuantityColumn = {"N", LVCFMT_RIGHT, 20};
constexpr PackListColumn LineProductColumn = {"Type", LVCFMT_LEFT, 95};
constexpr int FirstLineColumn = 8;
constexpr int PackLineColumns = 10;

// Columns 1 to 6 show flags as "Y" or "N"; several flags are kept as "No..." values, so
// FillPackList negates those before passing them here.
const char* YesNo(bool yes)
{
    return yes ? "Y" : "N";
}

// The product's Short name, " BW" for a mono line and " NM" for an unmounted
// line of a product that can be mounted; a product the catalogue lacks shows
// the name the file gave it, without marks.
std::string LineProductText(const PackItem& item)
{
    // A negative productId is never looked up; like an id the catalogue lacks, it falls through to
    // the name the file gave.
    const auto product =
        item.productId < 0 ? nullptr : theProductCatalog.FindProduct(static_cast<std::uint32_t>(item.productId));
    if (!product)
        return item.unknownName;
    std::string text = product->GetShortName();
    if (item.mono)
        text += " BW";
    // " NM" needs both an unmounted line and a product that can take mounts, so an unmounted mono
    // line of such a product reads "<Short> BW NM".
    if (!item.mount && product->GetMountsPossible())
        text += " NM";
    return text;
}

struct ToolTipText
{
    int id;
    const char* text;
};

const char* const RetailToolTip = "The price to be charged to your customers for this pack";
const char* const ChargeToolTip =
    "The charge from Marlow Kettering for this pack (any multiple product discount has been applied)";

// Only fixed controls are listed; the retail and charge controls of the pack rows share two texts
// and are matched in ToolTipFor through PackRowControls.
constexpr ToolTipText ToolTips[] = {
    {IDC_DISCOUNT,
     "If you have a discount with Marlow Kettering enter it here in order to get the correct Marlow Kettering "
     "charges for your packs"},
    {IDC_ADD_PACK, "Add a new pack to the set"},
    {IDC_SAVE, "Save this set of packs to the original pack CSV file"},
    {IDC_SAVE_AS, "Save this set of packs to a new pack CSV file"},
    {IDC_OPEN, "Open an existing set of packs"},
    {IDC_NEW, "Create a new set of packs"},
    {IDC_DELETE_PACK, "Delete the selected pack from the set"},
    {IDC_EDIT_PACK, "Edit (change) the selected pack"},
    {IDC_MOUNT_TYPE, "The mount type to use on jobs using this set of packs"},
    {IDC_VIEW_MOUNT_TYPES, "View the range of mount types and the sizes available with each type"},
    {IDC_MOVE_UP,
     "The packs will be printed on order forms and displayed on the web in the order shown. Click this to move "
     "the selected pack up in that order"},
    {IDC_MOVE_DOWN,
     "The packs will be printed on order forms and displayed on the web in the order shown. Click this to move "
     "the selected pack down in that order"},
    {IDC_SERVICE_TYPE, "The Marlow Kettering service to use on jobs using this set of packs"},
    {IDC_TERMS_AND_CONDITIONS, "View the terms and conditions for usage of Quillmark"},
    {IDC_VAT_INCLUSIVE,
     "When checked the Marlow Kettering charges are shown with VAT included, otherwise they are VAT exclusive"},
};

const char* ToolTipFor(int id)
{
    // The fixed table is searched before the pack rows, and the first match wins; an id found in
    // neither gives nullptr.
    for (const ToolTipText& tip : ToolTips)
        if (tip.id == id)
            return tip.text;
    for (const PackRowIds& row : PackRowControls) {
        if (row.retail == id)
            return RetailToolTip;
        if (row.charge == id)
            return ChargeToolTip;
    }
    return nullptr;
}

} // namespace

// An index outside the list is ignored. The mask covers just the selected and focused bits, so
// both are set or cleared together and the item's other state bits are left as they were.
void SelectListItem(CListCtrl& list, int index, bool select)
{
    if (index < 0 || index >= list.GetItemCount())
        return;
    const UINT states = LVIS_SELECTED | LVIS_FOCUSED;
    list.SetItemState(index, select ? states : 0, states);
}

void CQuillmarkDlg::InitPackList()
{
    int column = 0;
    // One counter runs through both loops, so the eight fixed columns and the twenty line columns
    // follow each other without gaps.
    for (const PackListColumn& c : PackColumns)
        m_packList.InsertColumn(column++, c.heading, c.format, c.width);
    for (int line = 0; line < PackLineColumns; ++line) {
        m_packList.InsertColumn(column++, LineQuantityColumn.heading, LineQuantityColumn.format,
                                LineQuantityColumn.width);
        m_packList.InsertColumn(column++, LineProductColumn.heading, LineProductColumn.format, LineProductColumn.width);
    }
    // With full-row select, a click anywhere on a row selects its pack, not just a click in the
    // first column.
    m_packList.SetExtendedStyle(m_packList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    FillPackList();
}

void CQuillmarkDlg::FillPackList()
{
    // The list is rebuilt from nothing each time, which drops the selection; RefreshSet selects
    // again afterwards when asked. Column 0 holds the pack's 1-based position.
    m_packList.DeleteAllItems();
    const auto& packs = m_packs.GetPacks();
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const PackDetails& pack = *packs[i];
        const int item = m_packList.InsertItem(static_cast<int>(i), FormatUInt(static_cast<std::uint32_t>(i + 1)));
        m_packList.SetItemText(item, 1, YesNo(!pack.GetNoPrintForm()));
        m_packList.SetItemText(item, 2, YesNo(!pack.GetNoPrintWeb()));
        m_packList.SetItemText(item, 3, YesNo(!pack.GetNoPandP()));
        m_packList.SetItemText(item, 4, YesNo(pack.GetAddOn()));
        m_packList.SetItemText(item, 5, YesNo(!pack.GetNoQtyDiscount()));
        m_packList.SetItemText(item, 6, YesNo(pack.GetImageMixin()));
        m_packList.SetItemText(item, 7, pack.GetDescription().c_str());
        const auto& lines = pack.GetItems();
        // Lines past the tenth are not shown. A pack with fewer lines leaves the remaining columns
        // blank.
        for (std::size_t j = 0; j < lines.size() && j < PackLineColumns; ++j) {
            const int column = FirstLineColumn + 2 * static_cast<int>(j);
            m_packList.SetItemText(item, column, FormatUInt(lines[j].quantity));
            m_packList.SetItemText(item, column + 1, LineProductText(lines[j]).c_str());
        }
    }
}

// The list is refilled before the charges are recomputed, and UpdateControls runs last so that the
// button states see the selection just made. MoveSelectedPack passes the pack's new index here, so
// the moved pack stays selected.
void CQuillmarkDlg::RefreshSet(std::optional<int> selectItem)
{
    FillPackList();
    UpdatePackCharges();
    if (selectItem) {
        m_packList.SetFocus();
        SelectListItem(m_packList, *selectItem, true);
    }
    UpdateControls();
}

void CQuillmarkDlg::UpdatePackCharges()
{
    const std::uint32_t count = m_packs.GetPackCount();
    // Every one of the PackRowCount rows is visited: a row with a pack is shown and filled, and a
    // row without one is hidden and emptied, so a set that shrank leaves no stale text behind.
    for (int r = 0; r < PackRowCount; ++r) {
        CWnd* retail = GetDlgItem(PackRowControls[r].retail);
        CWnd* charge = GetDlgItem(PackRowControls[r].charge);
        if (static_cast<std::uint32_t>(r) < count) {
            const PackDetails& pack = *m_packs.GetPack(static_cast<std::uint32_t>(r));
            retail->ShowWindow(SW_SHOW);
            charge->ShowWindow(SW_SHOW);
            m_rows[r].label = pack.GetShortDescription();
            m_rows[r].retail = pack.GetPrice().ToString(true);
            m_charges[r] =
                ComputeShownCharge(m_packs, static_cast<std::uint32_t>(r), m_discount, m_vatInclusive != 0).Text();
        } else {
            retail->ShowWindow(SW_HIDE);
            charge->ShowWindow(SW_HIDE);
            m_rows[r].label.Empty();
            m_rows[r].retail.Empty();
            m_charges[r].Empty();
        }
    }
    // Heading column c covers packs from PackRowsPerColumn × c onwards, and it is shown only when
    // at least one pack falls in it. With no packs, every heading is hidden; a single pack shows
    // only the first column's headings.
    for (int c = 0; c < static_cast<int>(std::size(PackColumnHeadings)); ++c) {
        const int show = static_cast<std::uint32_t>(PackRowsPerColumn * c) < count ? SW_SHOW : SW_HIDE;
        GetDlgItem(PackColumnHeadings[c].retail)->ShowWindow(show);
        GetDlgItem(PackColumnHeadings[c].charge)->ShowWindow(show);
    }
    // The mount type and service fields are taken back from the set here, so that after New or
    // Open they show the set's values; UpdateData(FALSE) then pushes them, with the row texts, to
    // the controls.
    m_mountType = static_cast<UINT>(m_packs.GetMountType());
    m_serviceType = m_packs.GetServiceType();
    UpdateData(FALSE);
}

int CQuillmarkDlg::SelectedIndex() const
{
    // The first selected item, or -1 when nothing is selected.
    return m_packList.GetNextItem(-1, LVNI_SELECTED);
}

void CQuillmarkDlg::UpdateControls()
{
    const std::uint32_t count = m_packs.GetPackCount();
    m_saveButton.EnableWindow(m_unsavedChanges);
    m_saveAsButton.EnableWindow(count > 0);
    m_newButton.EnableWindow(count > 0);
    m_deleteButton.EnableWindow(m_packList.GetSelectedCount() > 0);
    if (m_packList.GetSelectedCount() == 1) {
        m_editButton.EnableWindow(TRUE);
        const int i = SelectedIndex();
        if (i >= 0 && static_cast<std::uint32_t>(i) < count) {
            // Move Up is enabled only off the first row, and Move Down only off the last.
            m_moveUpButton.EnableWindow(i > 0);
            m_moveDownButton.EnableWindow(static_cast<std::uint32_t>(i) + 1 < count);
        }
    } else if (m_packList.GetSelectedCount() == 0) {
        m_editButton.EnableWindow(FALSE);
        m_moveUpButton.EnableWindow(FALSE);
        m_moveDownButton.EnableWindow(FALSE);
    }
    m_addButton.EnableWindow(count < PacksCollection::MaxPacks);

    const UINT m = m_mountType;
    // A nonzero mount type ending in 0 names the type with one digit fewer, plus a suffix: 30
    // shows the name of type 3 followed by " mounts supplied by client", while 3 shows the name
    // alone. 0 gives n = 0 and no suffix.
    const UINT n = m % 10 == 0 ? m / 10 : m;
    std::string description = theProductCatalog.GetMountData().GetMountTypeName(n);
    if (m != 0 && m % 10 == 0)
        description += " mounts supplied by client";
    m_mountTypeDescription = description;

    char version[32];
    // "%g" prints the version in its shortest form; the title becomes "Quillmark V<version>: "
    // followed by the template path.
    std::snprintf(version, sizeof version, "%g", ProgramVersion);
    SetWindowTextWithPath((std::string("Quillmark V") + version + ": ").c_str(), m_templatePath);
}

BOOL CQuillmarkDlg::OnToolTipNeedText(UINT, NMHDR* header, LRESULT*)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Only requests that name the control by its window handle are handled; idFrom is then an
    // HWND, which is mapped to the control's ID.
    if (!(request->uFlags & TTF_IDISHWND))
        return FALSE;
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    if (id == 0)
        return FALSE;
    // A control with no text here still gets TRUE back, with no text set.
    if (const char* text = ToolTipFor(id)) {
        request->lpszText = text;
        request->hinst = AfxGetResourceHandle();
    }
    return TRUE;
}
