// The main window's pack and setting commands: Add, Edit, Delete, the
// moves, the list's clicks, the mount type, the service, the client
// discount, the VAT box and the two information buttons.
#include "app/QuillmarkDlg.h"

#include "app/ChargesDisclaimerDlg.h"
#include "app/CodeGenerator.h"
#include "app/MountTypesDlg.h"
#include "app/ProgramSettings.h"

#include <memory>
#include <string>

namespace {

// Add refuses from this many packs on, although a set read from a file may
// hold up to PacksCollection::MaxPacks.
constexpr std::uint32_t AddPackLimit = 31;

} // namespace

bool CQuillmarkDlg::RunPackEditor(PackDetails& pack)
{
    // The service list's items stand in code order, so its index is the code.
    CodeGenerator editor(&pack, m_serviceType, static_cast<std::int32_t>(m_mountType), m_discount);
    return editor.DoModal() == IDOK;
}

void CQuillmarkDlg::OnAddPack()
{
    if (m_packs.GetPackCount() >= AddPackLimit) {
        AfxMessageBox("There is no more room for new packs", MB_OK);
        return;
    }
    auto pack = std::make_shared<PackDetails>();
    if (!RunPackEditor(*pack))
        return;
    m_packs.AddPack(pack);
    m_unsavedChanges = true;
    RefreshSet();
}

void CQuillmarkDlg::OnEditPack()
{
    const int i = SelectedIndex();
    if (i < 0 || static_cast<std::uint32_t>(i) >= m_packs.GetPackCount())
        return;
    PackDetails& pack = *m_packs.GetPack(static_cast<std::uint32_t>(i));
    PackDetails before;
    before.CopyFrom(pack);
    if (!RunPackEditor(pack))
        return;
    // OK on a pack left as it was changes nothing in the set.
    if (!pack.HasSameContent(before))
        m_unsavedChanges = true;
    RefreshSet();
}

void CQuillmarkDlg::OnDblClickPackList(NMHDR*, LRESULT* result)
{
    OnEditPack();
    *result = 0;
}

void CQuillmarkDlg::OnClickPackList(NMHDR*, LRESULT* result)
{
    UpdateControls();
    *result = 0;
}

void CQuillmarkDlg::OnDeletePack()
{
    const int i = SelectedIndex();
    if (i < 0 || static_cast<std::uint32_t>(i) >= m_packs.GetPackCount())
        return;
    const std::string question = "Are you sure you want to delete pack " + std::to_string(i + 1) + "?";
    if (AfxMessageBox(question.c_str(), MB_YESNO) != IDYES)
        return;
    m_packs.RemovePack(i);
    m_unsavedChanges = true;
    RefreshSet();
    // Delete Pack is disabled now that nothing is selected: the keys go where
    // the user can go on, to the list or, with no pack left, to Add Pack.
    if (m_packs.GetPackCount() > 0)
        m_packList.SetFocus();
    else
        GotoDlgCtrl(&m_addButton);
}

void CQuillmarkDlg::MoveSelectedPack(int step)
{
    int i = SelectedIndex();
    const int count = static_cast<int>(m_packs.GetPackCount());
    const int other = i + step;
    if (i != -1 && i < count && other >= 0 && other < count) {
        m_packs.SwapPacks(step < 0 ? other : i, step < 0 ? i : other);
        i = other;
    }
    m_unsavedChanges = true;
    RefreshSet(i);
}

void CQuillmarkDlg::OnMoveUp()
{
    MoveSelectedPack(-1);
}

void CQuillmarkDlg::OnMoveDown()
{
    MoveSelectedPack(+1);
}

void CQuillmarkDlg::OnKillFocusMountType()
{
    const UINT remembered = m_mountType;
    UpdateData(TRUE);
    if (m_mountType == remembered) {
        // Left with the value it had: the set and the setting stay as they
        // are; the field shows the value again (also after a text that was
        // no number).
        UpdateData(FALSE);
        return;
    }
    if (m_packs.IsValidForMountType(static_cast<std::int32_t>(m_mountType))) {
        m_packs.SetMountType(static_cast<std::int32_t>(m_mountType));
        m_unsavedChanges = true;
    } else {
        AfxMessageBox("One or more products in the packs are invalid with this mount type\n"
                      "(possibly the mount is not available in that type and size)",
                      MB_OK);
        m_mountType = remembered;
    }
    // The rows show the charges for the mount type now in force.
    UpdatePackCharges();
    UpdateControls();
    UpdateData(FALSE);
    ProgramSettings::SetMountType(static_cast<int>(m_mountType));
}

void CQuillmarkDlg::OnSelChangeServiceType()
{
    UpdateData(TRUE);
    ProgramSettings::SetServiceType(m_serviceType);
    m_packs.SetServiceType(m_serviceType);
    m_unsavedChanges = true;
    UpdatePackCharges();
    UpdateControls();
}

void CQuillmarkDlg::OnSetFocusDiscount()
{
    m_discountOfEntry = m_discount;
}

void CQuillmarkDlg::OnChangeDiscount()
{
    // A number still being typed ("", "-", "12.") is not checked yet: the
    // discount last taken stays in force until the field is left or a
    // command takes the fields, and the check comes then.
    CString typed;
    GetDlgItemText(IDC_DISCOUNT, typed);
    double number = 0;
    if (!ReadDataExchangeNumber(typed.str(), number) && IsDataExchangeNumberPrefix(typed.str()))
        return;
    // A text that can no longer become a number ("1x") is refused at once,
    // by the exchange.
    if (!UpdateData(TRUE))
        return;
    // More than the whole charge off would show charges below zero, and a
    // surcharge beyond the charge itself is no discount either.
    if (m_discount > ProgramSettings::MaxClientDiscount || m_discount < ProgramSettings::MinClientDiscount) {
        AfxMessageBox(m_discount > ProgramSettings::MaxClientDiscount
                          ? "The Marlow Kettering discount cannot be more than 100%"
                          : "The Marlow Kettering discount cannot be less than -100%",
                      MB_OK);
        BringBackDiscountOfEntry();
        return;
    }
    ProgramSettings::SetClientDiscount(m_discount);
    UpdatePackCharges();
    UpdateControls();
}

void CQuillmarkDlg::OnKillFocusDiscount()
{
    // The check that typing put off: a text that is no number is refused
    // with its message, and the focus comes back to the field. A number
    // ends the entry as it stands.
    CString typed;
    GetDlgItemText(IDC_DISCOUNT, typed);
    double number = 0;
    if (!ReadDataExchangeNumber(typed.str(), number))
        UpdateData(TRUE);
    else
        m_discountOfEntry = m_discount;
}

void CQuillmarkDlg::BringBackDiscountOfEntry()
{
    // The values taken on the way are dropped: the setting too goes back.
    if (m_discount != m_discountOfEntry) {
        m_discount = m_discountOfEntry;
        ProgramSettings::SetClientDiscount(m_discount);
    }
    UpdatePackCharges();
    GotoDlgCtrl(GetDlgItem(IDC_DISCOUNT));
}

void CQuillmarkDlg::OnVatInclusive()
{
    if (!UpdateData(TRUE))
        return;
    ProgramSettings::SetVatInclusive(m_vatInclusive);
    UpdatePackCharges();
    UpdateControls();
}

void CQuillmarkDlg::OnViewMountTypes()
{
    MountTypesDlg dialog;
    dialog.DoModal();
}

void CQuillmarkDlg::OnTermsAndConditions()
{
    ChargesDisclaimerDlg dialog;
    dialog.DoModal();
}

void CQuillmarkDlg::OnCancel()
{
    OnOK();
}
