#include "app/CodeGenerator.h"

#include "common/Money.h"
#include "common/TextUtils.h"
#include "model/LabCharge.h"
#include "model/PacksCollection.h"
#include "model/ProductCatalog.h"
#include "model/ProductIds.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/MessageMap.h"
#include "res/CodeGeneratorTemplate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

static_assert(CodeGenerator::RowCount == ProductRowCount, "one row of controls per pack line");
static_assert(static_cast<unsigned>(CodeGenerator::IDD) == IDD_PACK_GENERATOR, "the editor's dialog resource");

namespace {

constexpr int MaxQuantity = 9;
constexpr int ShortDescriptionLength = 20;
constexpr const char* MainDescriptionForbidden = "-+=&?";

constexpr char PoundSign = '\xA3';

// Takes a leading pound sign and the white space after it off text; true
// when there was one.
bool TakePoundSign(std::string& text)
{
    if (text.empty() || text.front() != PoundSign)
        return false;
    text.erase(0, 1);
    TrimLeft(text);
    return true;
}

// The price text as whole pence: a decimal number of pounds between blanks,
// or one in parentheses as the editor shows a negative price, either with a
// leading pound sign as users type prices (a pound sign and 25 is 25.00).
// False when it is no number or does not fit a signed 32-bit amount; an
// empty text is 0.
bool ReadPrice(const CString& text, Money& price)
{
    std::string t = text.str();
    if (t.empty()) {
        price = Money(0);
        return true;
    }
    TrimLeft(t);
    TrimRight(t);
    const bool pound = TakePoundSign(t);
    const bool negative = t.size() >= 2 && t.front() == '(' && t.back() == ')';
    if (negative) {
        t = t.substr(1, t.size() - 2);
        TrimLeft(t);
        if (!pound)
            TakePoundSign(t);
    }
    double pounds = 0.0;
    if (!ReadDataExchangeNumber(t, pounds))
        return false;
    if (negative)
        pounds = -pounds;
    const double pence = Round(pounds * 100.0, 0);
    if (!std::isfinite(pence) || pence < static_cast<double>(INT32_MIN) || pence > static_cast<double>(INT32_MAX))
        return false;
    price = Money(pounds);
    return true;
}

// The price edit: a free text. When check is set (OK was pressed), a text
// that is not a price is refused with the framework's number message and
// not taken; otherwise it is taken as it stands and counts as 0 until it is
// one. An empty text is always taken (OK asks for a price itself).
void DDX_PriceText(CDataExchange* pDX, int id, CString& value, bool check)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, id, value);
        return;
    }
    CString text;
    CWnd::FromHandle(control)->GetWindowText(text);
    Money price;
    if (check && !ReadPrice(text, price)) {
        AfxMessageBox("Enter a number.", MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = text;
}

// A product list: taking reads the selected entry's text. Showing selects the
// entry equal to the text (letters without case) and only when there is none
// the first that begins with it, so that "Print" never selects a "Print Mono"
// listed before it; an empty or unknown text, or one the selected entry
// shows, leaves the selection alone.
void DDX_ProductText(CDataExchange* pDX, int id, CString& value)
{
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, id, value);
        return;
    }
    HWND control = pDX->PrepareCtrl(id);
    if (value.IsEmpty())
        return;
    auto* list = static_cast<CComboBox*>(CWnd::FromHandle(control));
    // The entry already selected keeps the selection when it shows the
    // text: an entry of its own may share its text with another product's.
    CString selected;
    if (list->GetCurSel() >= 0) {
        list->GetLBText(list->GetCurSel(), selected);
        if (selected == value)
            return;
    }
    int index = list->FindStringExact(-1, value);
    if (index < 0)
        index = list->FindString(-1, value);
    if (index >= 0 && index != list->GetCurSel())
        list->SetCurSel(index);
}

// A promotional image tag, what follows the first "#" of a short
// description, is one or more digits, a comma and one or more digits, up to
// the end of the text. A description without "#" has no tag.
bool HasWellFormedTag(const CString& shortDescription)
{
    const std::string& text = shortDescription.str();
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos)
        return true;
    std::size_t i = hash + 1;
    const std::size_t firstDigits = i;
    while (i < text.size() && IsDigitChar(text[i]))
        ++i;
    if (i == firstDigits || i == text.size() || text[i] != ',')
        return false;
    const std::size_t secondDigits = ++i;
    while (i < text.size() && IsDigitChar(text[i]))
        ++i;
    return i > secondDigits && i == text.size();
}

// A row's note: the product's Long name, then whether it is mono and
// mounted.
CString RowNote(const ProductDetails& product, bool mono, bool mount)
{
    std::string note = product.GetLongName();
    if (mono)
        note += ", mono";
    if (mount) {
        note += ", with mount";
        if (product.GetMounts() >= 2)
            note += "s";
    }
    return CString(note.c_str());
}

std::shared_ptr<ProductDetails> ProductOf(std::int32_t productId)
{
    return productId < 0 ? nullptr : theProductCatalog.FindProduct(static_cast<std::uint32_t>(productId));
}

void Refuse(const char* message)
{
    AfxMessageBox(message, MB_OK);
}

// The ids of one column of the row table (product lists, quantity edits,
// Mono or Mount boxes) lie between these two, with other controls among
// them.
using RowColumn = int ProductRowIds::*;
UINT FirstRowId(RowColumn column)
{
    int first = ProductRowControls[0].*column;
    for (const ProductRowIds& row : ProductRowControls)
        first = std::min(first, row.*column);
    return static_cast<UINT>(first);
}
UINT LastRowId(RowColumn column)
{
    int last = ProductRowControls[0].*column;
    for (const ProductRowIds& row : ProductRowControls)
        last = std::max(last, row.*column);
    return static_cast<UINT>(last);
}

bool IsRowControl(UINT id)
{
    for (const ProductRowIds& row : ProductRowControls)
        for (const int rowId : {row.product, row.quantity, row.mono, row.mount})
            if (static_cast<UINT>(rowId) == id)
                return true;
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CodeGenerator, CDialog)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &CodeGenerator::OnToolTipNeedText)
ON_BN_CLICKED(IDC_ADD_ON, &CodeGenerator::OnAddOnClicked)
// Every change of a row: a product chosen, a quantity typed, a box clicked.
ON_CONTROL_RANGE(CBN_SELCHANGE, FirstRowId(&ProductRowIds::product), LastRowId(&ProductRowIds::product),
                 &CodeGenerator::OnRowChanged)
ON_CONTROL_RANGE(EN_CHANGE, FirstRowId(&ProductRowIds::quantity), LastRowId(&ProductRowIds::quantity),
                 &CodeGenerator::OnRowChanged)
ON_CONTROL_RANGE(BN_CLICKED, FirstRowId(&ProductRowIds::mono), LastRowId(&ProductRowIds::mono),
                 &CodeGenerator::OnRowChanged)
ON_CONTROL_RANGE(BN_CLICKED, FirstRowId(&ProductRowIds::mount), LastRowId(&ProductRowIds::mount),
                 &CodeGenerator::OnRowChanged)
END_MESSAGE_MAP()

CodeGenerator::CodeGenerator(PackDetails* pack, std::int32_t serviceType, std::int32_t mountType,
                             double clientDiscountPercent, CWnd* pParent)
    : CDialog(CodeGeneratorTemplate(), pParent), m_callerPack(pack), m_serviceType(serviceType), m_mountType(mountType),
      m_clientDiscount(clientDiscountPercent)
{
    for (int row = 0; row < RowCount; ++row) {
        m_quantity[row] = 0;
        m_mono[row] = FALSE;
        m_mount[row] = FALSE;
        m_keptEntry[row] = -1;
    }
    if (m_callerPack)
        m_workingCopy.CopyFrom(*m_callerPack);
}

CodeGenerator::~CodeGenerator() = default;

void CodeGenerator::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int row = 0; row < RowCount; ++row) {
        const ProductRowIds& ids = ProductRowControls[row];
        DDX_Control(pDX, ids.product, m_productList[row]);
        DDX_Control(pDX, ids.quantity, m_quantityEdit[row]);
        DDX_Control(pDX, ids.mono, m_monoBox[row]);
        DDX_Control(pDX, ids.mount, m_mountBox[row]);
    }

    DDX_Text(pDX, IDC_MAIN_DESCRIPTION, m_mainDescription);
    DDX_Text(pDX, IDC_SHORT_DESCRIPTION, m_shortDescription);
    DDX_PriceText(pDX, IDC_PACK_PRICE, m_priceText, m_checkPrice);
    DDX_Text(pDX, IDC_PACK_LAB_CHARGE, m_labChargeText);
    for (int row = 0; row < RowCount; ++row) {
        // A quantity is taken only once its range has passed, so that a
        // refused one is never shown again in the edit for the next reading
        // to refuse a second time.
        int quantity = m_quantity[row];
        DDX_Text(pDX, ProductRowControls[row].quantity, quantity);
        DDV_MinMaxInt(pDX, quantity, 0, MaxQuantity);
        m_quantity[row] = quantity;
    }
    for (int row = 0; row < RowCount; ++row)
        DDX_Check(pDX, ProductRowControls[row].mono, m_mono[row]);
    for (int row = 0; row < RowCount; ++row)
        DDX_ProductText(pDX, ProductRowControls[row].product, m_productText[row]);
    for (int row = 0; row < RowCount; ++row)
        DDX_Check(pDX, ProductRowControls[row].mount, m_mount[row]);
    for (int row = 0; row < RowCount; ++row)
        DDX_Text(pDX, ProductRowControls[row].note, m_note[row]);
    DDX_Text(pDX, IDC_DISCOUNT_PRODUCTS, m_discountProductCount);
    DDX_Text(pDX, IDC_DISCOUNT_PERCENT, m_discountPercent);
    DDX_Check(pDX, IDC_NO_PRINT_FORM, m_noPrintForm);
    DDX_Check(pDX, IDC_NO_PRINT_WEB, m_noPrintWeb);
    DDX_Check(pDX, IDC_NO_PANDP, m_noPandP);
    // The length is checked when the fields are taken; the edit itself lets
    // any length be typed. A refusal puts the focus on the description.
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(IDC_SHORT_DESCRIPTION);
        DDV_MaxChars(pDX, m_shortDescription, ShortDescriptionLength);
    }
    DDX_Check(pDX, IDC_ADD_ON, m_addOn);
    DDX_Check(pDX, IDC_NO_QTY_DISCOUNT, m_noQtyDiscount);
    DDX_Check(pDX, IDC_IMAGE_MIXIN, m_imageMixin);
}

BOOL CodeGenerator::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableToolTips(TRUE);
    theProductCatalog.FillProductCombos(m_productList, RowCount, true);
    if (!m_workingCopy.GetItems().empty())
        LoadFromPack();
    Recalculate();
    return TRUE;
}

void CodeGenerator::LoadFromPack()
{
    UpdateData(TRUE);
    m_priceText = m_workingCopy.GetPrice().ToString(true);
    m_mainDescription = m_workingCopy.GetDescription();
    m_shortDescription = m_workingCopy.GetShortDescription();
    m_noPrintForm = m_workingCopy.GetNoPrintForm();
    m_noPrintWeb = m_workingCopy.GetNoPrintWeb();
    m_noPandP = m_workingCopy.GetNoPandP();
    m_addOn = m_workingCopy.GetAddOn();
    m_noQtyDiscount = m_workingCopy.GetNoQtyDiscount();
    m_imageMixin = m_workingCopy.GetImageMixin();
    if (m_addOn) {
        m_noQtyDiscount = TRUE;
        GetDlgItem(IDC_NO_QTY_DISCOUNT)->EnableWindow(FALSE);
    }
    const std::vector<PackItem>& lines = m_workingCopy.GetItems();
    const std::size_t rows = std::min(lines.size(), static_cast<std::size_t>(RowCount));
    for (std::size_t row = 0; row < rows; ++row) {
        const PackItem& line = lines[row];
        m_quantity[row] = static_cast<int>(line.quantity);
        m_mono[row] = line.mono;
        m_mount[row] = line.mount;
        const std::shared_ptr<ProductDetails> product = ProductOf(line.productId);
        if (product && !product->IsDiscontinued()) {
            m_productText[row] = product->GetMediumName();
            continue;
        }
        // The lists leave this product out: the row's list gets an entry of
        // the line's own, selected, under the name the file gave the
        // product or the discontinued product's name.
        const std::string name = product ? product->GetMediumName() : line.unknownName;
        m_keptLine[row] = line;
        m_keptEntry[row] = m_productList[row].AddString(name.c_str());
        m_productList[row].SetCurSel(m_keptEntry[row]);
        m_productText[row] = name;
    }
    UpdateData(FALSE);
}

bool CodeGenerator::KeepsLine(int row) const
{
    return m_keptEntry[row] >= 0 && m_productList[row].GetCurSel() == m_keptEntry[row];
}

void CodeGenerator::ShowKeptLine(int row)
{
    const bool counted = m_quantity[row] != 0;
    const PackItem& line = m_keptLine[row];
    m_mono[row] = counted && line.mono;
    m_mount[row] = counted && line.mount;
    m_monoBox[row].EnableWindow(FALSE);
    m_mountBox[row].EnableWindow(FALSE);
    const std::shared_ptr<ProductDetails> product = ProductOf(line.productId);
    m_note[row] = counted && product ? RowNote(*product, m_mono[row], m_mount[row]) : CString();
}

std::int32_t CodeGenerator::RowProductId(int row)
{
    if (KeepsLine(row))
        return m_keptLine[row].productId;
    return NamedProductId(row);
}

void CodeGenerator::LookUpChangedNames()
{
    std::vector<int> rows;
    std::vector<std::string> names;
    for (int row = 0; row < RowCount; ++row) {
        const NamedProduct& named = m_named[row];
        if (KeepsLine(row) || m_productText[row].IsEmpty() || (named.looked && named.text == m_productText[row]))
            continue;
        rows.push_back(row);
        names.push_back(m_productText[row].str());
    }
    if (rows.empty())
        return;
    const std::vector<std::int32_t> ids = theProductCatalog.GetProductIdsByMediumName(names);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        NamedProduct& named = m_named[rows[i]];
        named.looked = true;
        named.text = m_productText[rows[i]];
        named.id = ids[i];
    }
}

std::int32_t CodeGenerator::NamedProductId(int row)
{
    NamedProduct& named = m_named[row];
    if (!named.looked || named.text != m_productText[row]) {
        named.looked = true;
        named.text = m_productText[row];
        named.id = theProductCatalog.GetProductIdByMediumName(named.text.str());
    }
    return named.id;
}

void CodeGenerator::UpdateProductRow(int quantity, std::int32_t productId, CButton& monoBox, BOOL& mono,
                                     CButton& mountBox, BOOL& mount, CString& note)
{
    const std::shared_ptr<ProductDetails> product = quantity == 0 ? nullptr : ProductOf(productId);
    if (!product) {
        mono = FALSE;
        monoBox.EnableWindow(FALSE);
        mount = FALSE;
        mountBox.EnableWindow(FALSE);
        note.Empty();
        return;
    }

    if (product->GetCanDoMono()) {
        if (!monoBox.IsWindowEnabled()) {
            monoBox.EnableWindow(TRUE);
            mono = FALSE;
        }
    } else {
        mono = FALSE;
        monoBox.EnableWindow(FALSE);
    }

    const bool canMount =
        (product->GetMounts() != 0 &&
         theProductCatalog.GetMountPrice(static_cast<std::uint32_t>(m_mountType),
                                         static_cast<std::int32_t>(product->GetMntSize())) > Money(0)) ||
        (m_mountType == 0 && product->GetMountsPossible());
    if (canMount) {
        if (!mountBox.IsWindowEnabled()) {
            mountBox.EnableWindow(TRUE);
            mount = product->GetMounts() > 0;
        }
    } else {
        mount = FALSE;
        mountBox.EnableWindow(FALSE);
    }
    // This product always carries a mount: the box is ticked and cannot be
    // unticked.
    if (product->GetId() == MountedProductId) {
        mount = TRUE;
        mountBox.EnableWindow(FALSE);
    }

    note = RowNote(*product, mono != FALSE, mount != FALSE);
}

bool CodeGenerator::BuildPack(bool showMessages)
{
    UpdateData(TRUE);
    LookUpChangedNames();

    if (showMessages) {
        bool combination = false;
        bool other = false;
        for (int row = 0; row < RowCount; ++row) {
            if (m_quantity[row] == 0)
                continue;
            if (RowProductId(row) == CombiProductId)
                combination = true;
            else
                other = true;
        }
        if (combination && other) {
            Refuse("A pack with a combination product cannot also have non-combination products");
            return false;
        }
    }

    PackDetails pack;
    // A price text that is no price (yet) counts as 0 pence; OK refuses it.
    Money price(0);
    if (!ReadPrice(m_priceText, price))
        price = Money(0);
    pack.SetPrice(price);
    pack.SetDescription(m_mainDescription.str());
    pack.SetShortDescription(m_shortDescription.str());
    pack.SetNoPrintForm(m_noPrintForm != FALSE);
    pack.SetNoPrintWeb(m_noPrintWeb != FALSE);
    pack.SetNoPandP(m_noPandP != FALSE);
    pack.SetAddOn(m_addOn != FALSE);
    pack.SetNoQtyDiscount(m_noQtyDiscount != FALSE);
    pack.SetImageMixin(m_imageMixin != FALSE);

    bool special = false;
    for (int row = 0; row < RowCount; ++row) {
        if (m_quantity[row] == 0)
            continue;
        const std::int32_t productId = RowProductId(row);
        if (KeepsLine(row)) {
            PackItem line = m_keptLine[row];
            line.quantity = static_cast<std::uint32_t>(m_quantity[row]);
            pack.AddItem(line);
        } else if (productId == UnknownProductId) {
            // Not a failure: the row is left out and the build goes on.
            if (showMessages)
                Refuse("Invalid product type");
            continue;
        } else {
            pack.AddItem(PackItem(m_mono[row] != FALSE, productId, static_cast<std::uint32_t>(m_quantity[row]),
                                  m_mount[row] != FALSE));
        }
        const std::shared_ptr<ProductDetails> product = ProductOf(productId);
        if (product && product->IsSpecial())
            special = true;
    }

    bool result = true;
    if (showMessages && special && pack.GetItems().size() > 1) {
        Refuse("The special products can only be used in packs with no other products");
        result = false;
    }
    if (showMessages && pack.ContainsProduct(AdvertProductId) && pack.GetPrice() != Money(0)) {
        if (AfxMessageBox("The pack has an advert product - are you sure you want a non zero charge for this pack?",
                          MB_YESNO) == IDNO)
            result = false;
    }
    if (result)
        m_workingCopy.CopyFrom(pack);
    return result;
}

void CodeGenerator::OnRowChanged(UINT id)
{
    if (IsRowControl(id))
        Recalculate();
}

void CodeGenerator::Recalculate()
{
    // Clearing a quantity to type another must not complain.
    for (CEdit& edit : m_quantityEdit) {
        CString text;
        edit.GetWindowText(text);
        if (text.IsEmpty())
            return;
    }

    UpdateData(TRUE);
    LookUpChangedNames();
    for (int row = 0; row < RowCount; ++row) {
        if (KeepsLine(row))
            ShowKeptLine(row);
        else
            UpdateProductRow(m_quantity[row], m_productText[row].IsEmpty() ? UnknownProductId : NamedProductId(row),
                             m_monoBox[row], m_mono[row], m_mountBox[row], m_mount[row], m_note[row]);
    }
    UpdateData(FALSE);
    BuildPack(false);

    // The pack is priced in a set of its own, so that products priced from
    // the pack's price follow the pack being edited.
    PacksCollection set;
    set.SetServiceType(m_serviceType);
    set.SetMountType(m_mountType);
    auto pack = std::make_shared<PackDetails>();
    pack->CopyFrom(m_workingCopy);
    set.AddPack(pack);
    const ShownPackCharge shown = ComputeShownCharge(set, 0, m_clientDiscount, false);
    m_discountPercent = shown.discountPercent;
    m_discountProductCount = shown.discountProducts;
    m_labChargeText = shown.Text();

    // The advert, postage and late-order products are never shown on the
    // web, the advert not on order forms either. These only ever set the
    // flags; the user may clear them until the next recalculation.
    if (pack->ContainsProduct(AdvertProductId)) {
        m_noPrintForm = TRUE;
        m_noPrintWeb = TRUE;
    }
    if (pack->ContainsProduct(PostageAndPackingProductId) || pack->ContainsProduct(LateOrderFeeProductId))
        m_noPrintWeb = TRUE;
    UpdateData(FALSE);
}

void CodeGenerator::OnOK()
{
    // Only OK refuses a price that is no number; while the rows change it
    // is read as it stands.
    struct PriceCheck
    {
        bool& on;
        explicit PriceCheck(bool& flag) : on(flag) { on = true; }
        ~PriceCheck() { on = false; }
    } priceCheck(m_checkPrice);

    if (!UpdateData(TRUE))
        return;

    bool combination = false;
    std::uint32_t total = 0;
    for (const PackItem& line : m_workingCopy.GetItems()) {
        if (line.productId == CombiProductId)
            combination = true;
        else
            total += line.quantity;
    }

    if (m_priceText.IsEmpty())
        return Refuse("A price must be provided");
    if (m_mainDescription.IsEmpty())
        return Refuse("A main description must be provided");
    if (m_mainDescription.str().find_first_of(MainDescriptionForbidden) != std::string::npos)
        return Refuse("The characters -, +, =, & and ? cannot be used in the main description");
    if (m_workingCopy.ContainsProduct(StaffBoardPrintProductId) && !(m_noPrintWeb && m_noPrintForm))
        return Refuse(
            "The pack has a staff board print which cannot be displayed on the web or printed on order forms");
    if (m_imageMixin && combination)
        return Refuse("Combi products cannot use the Image Mix-In feature");
    if (m_imageMixin && total < 2)
        return Refuse("Image Mix-In can only be enabled on packs containing more than one product");

    // The tag is the user's: it is checked on the short description as it
    // was left, before an empty one is made from the main description.
    if (!HasWellFormedTag(m_shortDescription))
        return Refuse("The Promotional Image tag must be in the form #n,m with no space, where n and m are integer "
                      "numbers and there is nothing following them");
    if (m_shortDescription.IsEmpty()) {
        m_shortDescription = m_mainDescription.Left(ShortDescriptionLength);
        UpdateData(FALSE);
    }

    if (!BuildPack(true))
        return;

    // The framework's own last reading of the fields comes before anything
    // reaches the caller's pack.
    if (!UpdateData(TRUE))
        return;
    if (m_callerPack)
        m_callerPack->CopyFrom(m_workingCopy);
    EndDialog(IDOK);
}

void CodeGenerator::OnAddOnClicked()
{
    UpdateData(TRUE);
    CWnd* noQtyDiscount = GetDlgItem(IDC_NO_QTY_DISCOUNT);
    if (m_addOn) {
        m_noQtyDiscount = TRUE;
        noQtyDiscount->EnableWindow(FALSE);
    } else {
        noQtyDiscount->EnableWindow(TRUE);
    }
    UpdateData(FALSE);
}

void CodeGenerator::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CodeGenerator::OnToolTipNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(pNMHDR);
    if (!(request->uFlags & TTF_IDISHWND))
        return FALSE;
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom));
    if (id == 0)
        return FALSE;
    request->hinst = AfxGetResourceHandle();
    const char* text = CodeGeneratorToolTip(id);
    request->lpszText = text ? text : "";
    if (pResult)
        *pResult = 0;
    return TRUE;
}
