// The main window's commands. The pack, setting and file commands come
// with the pack editor and the file handling; until then they do nothing.
#include "app/QuillmarkDlg.h"

#include "app/ChargesDisclaimerDlg.h"
#include "app/MountTypesDlg.h"

void CQuillmarkDlg::OnAddPack() {}
void CQuillmarkDlg::OnEditPack() {}
void CQuillmarkDlg::OnDblClickPackList(NMHDR*, LRESULT* result) { *result = 0; }
void CQuillmarkDlg::OnClickPackList(NMHDR*, LRESULT* result)
{
    // A click can change the selection, so the buttons that follow it are updated.
    UpdateControls();
    *result = 0;
}
void CQuillmarkDlg::OnDeletePack() {}
void CQuillmarkDlg::OnMoveUp() {}
void CQuillmarkDlg::OnMoveDown() {}
void CQuillmarkDlg::OnKillFocusMountType() {}
void CQuillmarkDlg::OnSelChangeServiceType() {}
void CQuillmarkDlg::OnChangeDiscount() {}
void CQuillmarkDlg::OnVatInclusive() {}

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

// Escape and the close box go through OnOK, so every way of closing passes the unsaved-changes
// prompt; the start-up close after a refused catalogue does too.
void CQuillmarkDlg::OnCancel() { OnOK(); }

void CQuillmarkDlg::OnNew() {}
void CQuillmarkDlg::OnOpen() {}
void CQuillmarkDlg::OpenPackTemplate(const std::string&) {}
// The drop handle is released even though no file is opened, as the shell requires after each
// drop.
void CQuillmarkDlg::OnDropFiles(HDROP drop) { DragFinish(drop); }
void CQuillmarkDlg::OnSave() {}
void CQuillmarkDlg::OnSaveAs() {}
bool CQuillmarkDlg::CheckClientProducts() { return true; }
bool CQuillmarkDlg::WritePackTemplate() { return false; }
bool CQuillmarkDlg::CheckStandAloneProducts() { return true; }

bool CQuillmarkDlg::SaveChangesIfWanted()
{
    if (!m_unsavedChanges) return true;
    switch (AfxMessageBox("There are unsaved changes. Save now?", MB_YESNOCANCEL)) {
    case IDYES:
        OnSave();
        // Yes lets the command go on only if the save cleared m_unsavedChanges; a save that did
        // not complete stops it.
        return !m_unsavedChanges;
    case IDNO:
        return true;
    default:
        // Cancel, or any other result of the box, stops the command.
        return false;
    }
}

void CQuillmarkDlg::OnOK()
{
    // A refused prompt keeps the window open.
    if (!SaveChangesIfWanted()) return;
    CDialog::OnOK();
}
