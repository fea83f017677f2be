// The main window's class, data exchange, message map and start-up.
#include "app/QuillmarkDlg.h"

#include "app/AboutDlg.h"
#include "app/ProductCatalogLoad.h"
#include "app/ProgramSettings.h"
#include "model/ProductCatalog.h"
#include "platform/system/CodePage.h"
#include "platform/system/FileSystem.h"
#include "platform/system/ProcessStart.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/TextStream.h"
#include "res/DialogTemplates.h"

namespace {

const char* const MountTypeNotice =
    "IMPORTANT - PLEASE READ THIS BEFORE CONTINUING\n\n"
    "Please note there has been a very important change in this new version of Quillmark:\n"
    "You must now specify the service and mount types required for each pack CSV.\n"
    "This gives you greater flexibility to have different mounts and or services for different jobs\n"
    "and also allows Quillmark to report the Marlow Kettering charge to you for each of your packs.\n"
    "If you are in any doubt about which mount type and service you should use please contact\n"
    "Marlow Kettering for advice.";

// A mount-type code that names a type of the catalogue's mount table: 0, a
// type of the table, or a non-zero multiple of 10 whose tenth is one. Any
// other value (a negative one, a type the table lacks) means nothing to the
// charges or the description.
bool IsMountTypeOfTable(int mountType, const MountData& table)
{
    if (mountType < 0)
        return false;
    const std::uint32_t type = static_cast<std::uint32_t>(mountType);
    const std::uint32_t column = type % 10 == 0 ? type / 10 : type;
    return column < table.GetMountTypeCount();
}

} // namespace

BEGIN_MESSAGE_MAP(CQuillmarkDlg, CDialog)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &CQuillmarkDlg::OnToolTipNeedText)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_ADD_PACK, &CQuillmarkDlg::OnAddPack)
ON_BN_CLICKED(IDC_NEW, &CQuillmarkDlg::OnNew)
ON_BN_CLICKED(IDC_OPEN, &CQuillmarkDlg::OnOpen)
ON_BN_CLICKED(IDC_SAVE, &CQuillmarkDlg::OnSave)
ON_BN_CLICKED(IDC_SAVE_AS, &CQuillmarkDlg::OnSaveAs)
ON_NOTIFY(NM_CLICK, IDC_PACK_LIST, &CQuillmarkDlg::OnClickPackList)
ON_BN_CLICKED(IDC_DELETE_PACK, &CQuillmarkDlg::OnDeletePack)
ON_BN_CLICKED(IDC_EDIT_PACK, &CQuillmarkDlg::OnEditPack)
ON_NOTIFY(NM_DBLCLK, IDC_PACK_LIST, &CQuillmarkDlg::OnDblClickPackList)
ON_BN_CLICKED(IDC_VIEW_MOUNT_TYPES, &CQuillmarkDlg::OnViewMountTypes)
ON_EN_KILLFOCUS(IDC_MOUNT_TYPE, &CQuillmarkDlg::OnKillFocusMountType)
ON_BN_CLICKED(IDC_MOVE_UP, &CQuillmarkDlg::OnMoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, &CQuillmarkDlg::OnMoveDown)
ON_CBN_SELCHANGE(IDC_SERVICE_TYPE, &CQuillmarkDlg::OnSelChangeServiceType)
ON_BN_CLICKED(IDC_TERMS_AND_CONDITIONS, &CQuillmarkDlg::OnTermsAndConditions)
ON_EN_SETFOCUS(IDC_DISCOUNT, &CQuillmarkDlg::OnSetFocusDiscount)
ON_EN_CHANGE(IDC_DISCOUNT, &CQuillmarkDlg::OnChangeDiscount)
ON_EN_KILLFOCUS(IDC_DISCOUNT, &CQuillmarkDlg::OnKillFocusDiscount)
ON_BN_CLICKED(IDC_VAT_INCLUSIVE, &CQuillmarkDlg::OnVatInclusive)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CQuillmarkDlg::CQuillmarkDlg(CWnd* parent)
    : CDialog(QuillmarkDlgTemplate(), parent), m_hIcon(AfxLoadIcon(IDR_MAINFRAME))
{
    RegisterStringResources();
}

CQuillmarkDlg::~CQuillmarkDlg() = default;

void CQuillmarkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW, m_newButton);
    DDX_Control(pDX, IDC_EDIT_PACK, m_editButton);
    DDX_Control(pDX, IDC_ADD_PACK, m_addButton);
    DDX_Control(pDX, IDC_DELETE_PACK, m_deleteButton);
    DDX_Control(pDX, IDC_SAVE_AS, m_saveAsButton);
    DDX_Control(pDX, IDC_SAVE, m_saveButton);
    DDX_Control(pDX, IDC_PACK_LIST, m_packList);
    for (int r = 0; r < PackRowCount; ++r) {
        DDX_Text(pDX, PackRowControls[r].retail, m_rows[r].retail);
        DDX_Text(pDX, PackRowControls[r].label, m_rows[r].label);
    }
    for (int r = 0; r < PackRowCount; ++r)
        DDX_Text(pDX, PackRowControls[r].charge, m_charges[r]);
    DDX_Text(pDX, IDC_MOUNT_TYPE, m_mountType);
    DDX_CBIndex(pDX, IDC_SERVICE_TYPE, m_serviceType);
    DDX_Control(pDX, IDC_MOVE_UP, m_moveUpButton);
    DDX_Control(pDX, IDC_MOVE_DOWN, m_moveDownButton);
    DDX_Text(pDX, IDC_MOUNT_TYPE_DESCRIPTION, m_mountTypeDescription);
    ExchangeDiscount(pDX);
    DDX_Check(pDX, IDC_VAT_INCLUSIVE, m_vatInclusive);
}

// The client discount: taken as any number; shown as the shortest form of up
// to 15 digits, except that a text that already reads as the number is left
// as the user typed it ("12." while typing "12.5"). A text that is no number
// is refused with the framework's message, whichever command takes the
// fields, and the discount in force when its entry began comes back.
void CQuillmarkDlg::ExchangeDiscount(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        CString current;
        GetDlgItemText(IDC_DISCOUNT, current);
        double shown = 0;
        if (ReadDataExchangeNumber(current.str(), shown) && shown == m_discount) {
            pDX->PrepareEditCtrl(IDC_DISCOUNT);
            return;
        }
        DDX_Text(pDX, IDC_DISCOUNT, m_discount);
        return;
    }
    try {
        DDX_Text(pDX, IDC_DISCOUNT, m_discount);
    } catch (const DataExchangeFailure&) {
        BringBackDiscountOfEntry();
        throw;
    }
}

BOOL CQuillmarkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CString aboutMenu;
    aboutMenu.LoadString(IDS_ABOUTBOX);
    if (!aboutMenu.IsEmpty()) {
        if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    DragAcceptFiles();

    const std::string folder = GetProgramFolder();
    EnableToolTips(TRUE);

    if (ProgramSettings::Updater() != 0 && !folder.empty()) {
        // The updater is started by its absolute path and only when it is
        // there; its result is not looked at.
        const std::string updater = folder + "Updater.exe";
        if (IsRegularFile(updater))
            StartProgram({updater, {"-quiet"}, folder});
    }

    // A catalogue that cannot be loaded ends the window once the rest of its
    // initialisation has run.
    const bool catalogueLoaded = LoadProductCatalog(folder);
    if (!catalogueLoaded)
        OnCancel();

    // The remembered template only decides the notice; it is not reopened.
    const std::string packTemplate = ProgramSettings::PackTemplate();
    // A mount type the catalogue cannot mean (edited by hand) counts as
    // missing; a catalogue without mount types (refused, or cut short) says
    // nothing about it.
    int mountType = ProgramSettings::MountType();
    const MountData& mountTable = theProductCatalog.GetMountData();
    if (catalogueLoaded && mountTable.GetMountTypeCount() > 0 && !IsMountTypeOfTable(mountType, mountTable))
        mountType = ProgramSettings::MountTypeMissing;
    if (mountType == ProgramSettings::MountTypeMissing) {
        if (!packTemplate.empty())
            AfxMessageBox(MountTypeNotice, MB_OK);
        mountType = ProgramSettings::DefaultMountType;
        ProgramSettings::SetMountType(mountType);
    }
    m_discount = ProgramSettings::ClientDiscount();
    m_discountOfEntry = m_discount;
    m_vatInclusive = ProgramSettings::VatInclusive();
    m_packs.SetMountType(mountType);
    m_packs.SetServiceType(ProgramSettings::ServiceType());

    InitPackList();
    UpdatePackCharges();
    UpdateControls();
    UpdateData(FALSE);
    return TRUE;
}

namespace {

// The notice for the products a catalogue file gave that were left out: one
// line for each of the first ten, and how many more there are.
std::string LeftOutNotice(const std::string& path, const std::vector<LeftOutProduct>& leftOut)
{
    constexpr std::size_t shown = 10;
    std::string text =
        "The product details file " + path + " holds products that cannot be used. They have been left out:";
    for (std::size_t i = 0; i < leftOut.size() && i < shown; ++i) {
        const LeftOutProduct& p = leftOut[i];
        text += "\nRow " + std::to_string(p.row) + ", \"" + p.longName + "\" (ID " + std::to_string(p.id) + "): ";
        switch (p.reason) {
        case LeftOutReason::Value:
            text += "its column \"" + p.column + "\" holds \"" + p.text + "\", which no charge can use";
            break;
        case LeftOutReason::RepeatedId: text += "its ID is that of \"" + p.earlier + "\" in an earlier row"; break;
        case LeftOutReason::RepeatedShortName:
            text += "its short name \"" + p.text + "\" is that of \"" + p.earlier + "\" in an earlier row";
            break;
        }
    }
    if (leftOut.size() > shown)
        text += "\nand " + std::to_string(leftOut.size() - shown) + " more.";
    return text;
}

} // namespace

bool CQuillmarkDlg::LoadProductCatalog(const std::string& folder)
{
    const std::string path = folder + "ProductCatalog.csv";
    std::uint64_t size = 0;
    CatalogueReadReport report;
    const CatalogueLoad load = ReadProductCatalogFile(folder, size, report);
    switch (load) {
    case CatalogueLoad::Accepted:
    case CatalogueLoad::Incomplete:
        // What was read is used all the same.
        if (load == CatalogueLoad::Incomplete)
            AfxMessageBox(("The product details file " + PathForDisplay(path) +
                           " is incomplete.\nSome Marlow Kettering charges may be wrong.")
                              .c_str(),
                          MB_OK);
        if (!report.leftOut.empty())
            AfxMessageBox(LeftOutNotice(PathForDisplay(path), report.leftOut).c_str(), MB_OK);
        return true;
    case CatalogueLoad::TooLarge:
        AfxMessageBox(("The product details file " + PathForDisplay(path) + " is too large to read (" +
                       std::to_string(size) + " bytes, more than " + std::to_string(TextInputFile::MaxSize >> 20) +
                       " MB)")
                          .c_str(),
                      MB_OK);
        return false;
    case CatalogueLoad::OutOfMemory:
        AfxMessageBox(("There is not enough memory to read the product details file " + PathForDisplay(path)).c_str(),
                      MB_OK);
        return false;
    case CatalogueLoad::NotOpened: AfxMessageBox("Could not open the product details file", MB_OK); return false;
    case CatalogueLoad::LaterVersion:
        AfxMessageBox("Product Catalog file is for a later version of the software", MB_OK);
        return false;
    case CatalogueLoad::NotACatalogue:
        AfxMessageBox("Products Details file is not a valid product catalog", MB_OK);
        return false;
    }
    return false;
}

void CQuillmarkDlg::OnSysCommand(UINT id, LPARAM param)
{
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, param);
    }
}

// The window system draws the minimised window's icon itself from the
// window's icon; the dialog paints nothing of its own.
void CQuillmarkDlg::OnPaint()
{
    CDialog::OnPaint();
}

HCURSOR CQuillmarkDlg::OnQueryDragIcon()
{
    return m_hIcon;
}
