// The main window's class, data exchange, message map and start-up.
#include "app/QuillmarkDlg.h"

#include "app/AboutDlg.h"
#include "app/ProductCatalogLoad.h"
#include "app/ProgramSettings.h"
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

// The client discount: taken as any number; shown as the shortest form of up
// to 15 digits, except that a text that already reads as the number is left
// as the user typed it ("12." while typing "12.5").
void DDX_Discount(CDataExchange* pDX, int id, double& value)
{
    if (!pDX->m_bSaveAndValidate) {
        CString current;
        pDX->m_pDlgWnd->GetDlgItemText(id, current);
        double shown = 0;
        if (ReadDataExchangeNumber(current.str(), shown) && shown == value) {
            pDX->PrepareEditCtrl(id);
            return;
        }
    }
    DDX_Text(pDX, id, value);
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
    DDX_Discount(pDX, IDC_DISCOUNT, m_discount);
    DDX_Check(pDX, IDC_VAT_INCLUSIVE, m_vatInclusive);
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
    if (!LoadProductCatalog(folder))
        OnCancel();

    // The remembered template only decides the notice; it is not reopened.
    const std::string packTemplate = ProgramSettings::PackTemplate();
    int mountType = ProgramSettings::MountType();
    if (mountType == ProgramSettings::MountTypeMissing) {
        if (!packTemplate.empty())
            AfxMessageBox(MountTypeNotice, MB_OK);
        mountType = ProgramSettings::DefaultMountType;
        ProgramSettings::SetMountType(mountType);
    }
    m_discount = ProgramSettings::ClientDiscount();
    m_vatInclusive = ProgramSettings::VatInclusive();
    m_packs.SetMountType(mountType);
    m_packs.SetServiceType(ProgramSettings::ServiceType());

    InitPackList();
    UpdatePackCharges();
    UpdateControls();
    UpdateData(FALSE);
    return TRUE;
}

bool CQuillmarkDlg::LoadProductCatalog(const std::string& folder)
{
    const std::string path = folder + "ProductCatalog.csv";
    std::uint64_t size = 0;
    switch (ReadProductCatalogFile(folder, size)) {
    case CatalogueLoad::Accepted: return true;
    case CatalogueLoad::Incomplete:
        // What was read is used all the same.
        AfxMessageBox(("The product details file " + PathForDisplay(path) +
                       " is incomplete.\nSome Marlow Kettering charges may be wrong.")
                          .c_str(),
                      MB_OK);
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
