#pragma once
// The main window: the current set of packs as a list and as 33 summary rows
// with each pack's retail price and the lab's charge, the file commands, the
// pack commands and the set's settings (mount type, service, client
// discount, VAT).

#include "model/PacksCollection.h"
#include "platform/framework/Afx.h"
#include "res/Resource.h"

#include <optional>
#include <string>

// Sets (select true) or clears the selected and focused states of the
// list's item at index; an index that is no item does nothing.
void SelectListItem(CListCtrl& list, int index, bool select);

class CQuillmarkDlg : public CDialog
{
public:
    explicit CQuillmarkDlg(CWnd* parent = nullptr);
    ~CQuillmarkDlg() override;

    // Reads folder + "ProductCatalog.csv" into theProductCatalog; false after
    // telling the user why the file was refused. folder ends in a separator.
    bool LoadProductCatalog(const std::string& folder);

    // Refresh operations, always called in this order (RefreshSet calls all
    // three).
    void InitPackList();
    void FillPackList();
    void UpdatePackCharges();
    void UpdateControls();
    // After a command that changed the set: FillPackList, UpdatePackCharges
    // and UpdateControls. With selectItem, the list takes the focus and the
    // item (when it is one) is selected before the buttons follow it.
    void RefreshSet(std::optional<int> selectItem = std::nullopt);

    // For tests and callers that look at the dialog's state.
    const PacksCollection& GetPacks() const { return m_packs; }
    const std::string& GetTemplatePath() const { return m_templatePath; }
    bool HasUnsavedChanges() const { return m_unsavedChanges; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Window.
    void OnSysCommand(UINT id, LPARAM param);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    BOOL OnToolTipNeedText(UINT id, NMHDR* header, LRESULT* result);

    // Pack and setting commands.
    void OnAddPack();
    void OnEditPack();
    void OnDblClickPackList(NMHDR* header, LRESULT* result);
    void OnClickPackList(NMHDR* header, LRESULT* result);
    void OnDeletePack();
    void OnMoveUp();
    void OnMoveDown();
    void OnKillFocusMountType();
    void OnSelChangeServiceType();
    void OnSetFocusDiscount();
    void OnChangeDiscount();
    void OnKillFocusDiscount();
    void OnVatInclusive();
    void OnViewMountTypes();
    void OnTermsAndConditions();

    // File commands.
    void OnNew();
    void OnOpen();
    void OpenPackTemplate(const std::string& path);
    void OnDropFiles(HDROP drop);
    void OnSave();
    void OnSaveAs();
    bool CheckClientProducts();
    bool WritePackTemplate();
    bool CheckStandAloneProducts();
    // The unsaved-changes prompt; true when the command may go on.
    bool SaveChangesIfWanted();

    DECLARE_MESSAGE_MAP()

private:
    // The selected item of the pack list, or -1.
    int SelectedIndex() const;
    // Runs the pack editor on pack with the set's fields; true after OK.
    bool RunPackEditor(PackDetails& pack);
    // Exchanges the selected pack with its neighbour (step -1 or +1) and
    // keeps it selected.
    void MoveSelectedPack(int step);
    // The discount field's exchange: a refused text brings back the
    // discount in force when its entry began.
    void ExchangeDiscount(CDataExchange* pDX);
    // After a refused entry: the discount in force when it began, in the
    // field (selected, the focus on it), the setting and the charges.
    void BringBackDiscountOfEntry();

    CButton m_newButton;
    CButton m_editButton;
    CButton m_addButton;
    CButton m_deleteButton;
    CButton m_saveAsButton;
    CButton m_saveButton;
    CButton m_moveUpButton;
    CButton m_moveDownButton;
    CListCtrl m_packList;

    // Each row's retail and label texts, then the rows' charge texts.
    struct RowTexts
    {
        CString retail;
        CString label;
    };
    RowTexts m_rows[PackRowCount];
    CString m_charges[PackRowCount];

    UINT m_mountType = 1;
    int m_serviceType = 0;
    CString m_mountTypeDescription;
    double m_discount = 0;
    // The discount in force when the user began the entry now in the field:
    // what a refusal brings back, whatever was taken on the way.
    double m_discountOfEntry = 0;
    int m_vatInclusive = 0;

    PacksCollection m_packs;
    std::string m_templatePath;
    bool m_unsavedChanges = false;
    HICON m_hIcon;
};
