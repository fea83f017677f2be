#pragma once
// The pack editor ("Pack Generator"): composes or changes one pack, up to ten
// product rows with the retail price, the two descriptions and the six option
// flags, and shows the lab's charge for it as the rows change.
//
// The editor works on a copy of the caller's pack and copies it back only
// when OK has passed every check; after Cancel the caller's pack is exactly
// as it was.
//
//   CodeGenerator editor(&pack, serviceType, mountType, clientDiscountPercent);
//   if (editor.DoModal() == IDOK) ...   // pack holds the edited content

#include "model/PackDetails.h"
#include "model/ProductIds.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Dialog.h"

#include <cstdint>

class CodeGenerator : public CDialog
{
public:
    enum
    {
        IDD = 103
    };
    static constexpr int RowCount = 10;

    // pack is the caller's, not owned; it must outlive the editor.
    CodeGenerator(PackDetails* pack, std::int32_t serviceType, std::int32_t mountType, double clientDiscountPercent,
                  CWnd* pParent = nullptr);
    ~CodeGenerator() override;

    // The pack as the fields last built it (for the live charge).
    const PackDetails& GetWorkingCopy() const { return m_workingCopy; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Fills the fields from the working copy.
    void LoadFromPack();
    // Builds a pack from the fields and, when it is acceptable, copies it into
    // the working copy. Without messages nothing refuses it.
    bool BuildPack(bool showMessages);
    // Enables a row's Mono and Mount boxes as its product allows and writes
    // its note.
    void UpdateProductRow(int quantity, std::int32_t productId, CButton& monoBox, BOOL& mono, CButton& mountBox,
                          BOOL& mount, CString& note);
    // Whether a row shows the pack line it was loaded with whose product the
    // lists do not offer (see m_keptLine).
    bool KeepsLine(int row) const;
    // Such a row's boxes and note: the line's flags, which cannot be changed.
    void ShowKeptLine(int row);
    // The product of a row: the kept line's, or the one its text names
    // (UnknownProductId for none).
    std::int32_t RowProductId(int row);
    // The product a row's text names (UnknownProductId for none).
    std::int32_t NamedProductId(int row);
    // Looks up together the rows whose text changed since their last
    // look-up (all of them when the editor opens): one walk of the
    // catalogue rather than one a row.
    void LookUpChangedNames();

    // Handlers.
    void Recalculate();
    void OnRowChanged(UINT id); // a row's product, quantity, Mono or Mount box
    void OnAddOnClicked();
    BOOL OnToolTipNeedText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    CString m_mainDescription;
    CString m_shortDescription;
    CComboBox m_productList[RowCount];
    CString m_priceText; // the retail price in pounds, as typed
    CString m_labChargeText;
    int m_quantity[RowCount];
    CButton m_monoBox[RowCount];
    BOOL m_mono[RowCount];
    CString m_productText[RowCount]; // the selected entry: a product's Medium name or empty
    CButton m_mountBox[RowCount];
    BOOL m_mount[RowCount];
    CString m_note[RowCount];
    CEdit m_quantityEdit[RowCount];
    UINT m_discountProductCount = 0;
    double m_discountPercent = 0.0;
    BOOL m_noPrintForm = FALSE;
    BOOL m_noPrintWeb = FALSE;
    BOOL m_noPandP = FALSE;
    BOOL m_addOn = FALSE;
    BOOL m_noQtyDiscount = FALSE;
    BOOL m_imageMixin = FALSE;

    // A pack line whose product the lists do not offer (one the catalogue
    // lacks, or a discontinued one) is shown by an entry of its own, the
    // line's product name, added to its row's list. While that entry is
    // selected the row stands for the line as it was read, with the row's
    // quantity; choosing a product or quantity 0 replaces or drops it.
    PackItem m_keptLine[RowCount];
    int m_keptEntry[RowCount]; // -1: the row's list has no such entry

    // The product a row's text was last found to name: a look-up by name
    // walks the catalogue, so it is made again only when the text changes.
    struct NamedProduct
    {
        bool looked = false;
        CString text;
        std::int32_t id = UnknownProductId;
    };
    NamedProduct m_named[RowCount];

    PackDetails* m_callerPack;
    PackDetails m_workingCopy;
    std::int32_t m_serviceType;
    std::int32_t m_mountType;
    double m_clientDiscount;
    bool m_checkPrice = false; // taking the fields refuses a price that is no number (OK only)
};
