/*
 * Implements the application object and the process-wide state around it: the current application
 * and the set of live ones, cached icon handles, registered strings, a settings store made when
 * first needed, and the printer blocks the application owns. Profile calls all go through
 * GetSettingsStore, which builds the file store from the registry key and the application name on
 * first use. The print calls share m_hDevNames and m_hDevMode, filling them from the default
 * printer while they are empty.
 */
#include "platform/framework/WinApp.h"

#include "platform/framework/MessageMap.h"
#include "platform/framework/PrintDialog.h"
#include "platform/system/ProgramFolder.h"

#include <map>
#include <set>

namespace {

// The most recently constructed application. Destroying it clears this pointer; an older
// application does not become current again.
CWinApp* currentApp = nullptr;

// Every constructed application not yet destroyed, so IsLive can check an address against existing
// objects.
std::set<const CWinApp*>& LiveApps()
{
    static std::set<const CWinApp*> apps;
    return apps;
}

// Icons made on first request and kept for the process, so one id always gives the same handle.
std::map<UINT, std::unique_ptr<IconResource>>& Icons()
{
    static std::map<UINT, std::unique_ptr<IconResource>> icons;
    return icons;
}

std::map<UINT, std::string>& Strings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR applicationName)
    : m_strAppName(applicationName ? CString(applicationName) : CString(GetProgramName())),
      m_pszAppName(m_strAppName.c_str()), m_pszRegistryKey(nullptr)
{
    // The newest application becomes the current one.
    currentApp = this;
    LiveApps().insert(this);
}

CWinApp::~CWinApp()
{
    // The application owns its printer blocks and frees them here.
    GlobalFree(m_hDevMode);
    GlobalFree(m_hDevNames);
    LiveApps().erase(this);
    if (currentApp == this)
        currentApp = nullptr;
}

bool CWinApp::IsLive(const CWinApp* app)
{
    // Null is never live.
    return app && LiveApps().count(app) != 0;
}

CWinApp* AfxGetApp()
{
    return currentApp;
}

LPCTSTR AfxGetAppName()
{
    // With no application, callers get empty text rather than null.
    return currentApp ? currentApp->m_pszAppName : "";
}

void CWinApp::SetRegistryKey(LPCTSTR key)
{
    // A null key clears the key.
    m_strRegistryKey = key ? key : "";
    m_pszRegistryKey = m_strRegistryKey.c_str();
    store_.reset(); // the store follows the key
}

void CWinApp::SetSettingsStore(std::unique_ptr<SettingsStore> store)
{
    store_ = std::move(store);
}

SettingsStore& CWinApp::GetSettingsStore()
{
    // Built on first use from the key and the application name, so a SetRegistryKey before the
    // first profile call decides the file. SetSettingsStore(nullptr) also brings the code back
    // here.
    if (!store_)
        store_ = std::make_unique<IniSettingsStore>(SettingsFilePath(m_strRegistryKey.str(), m_strAppName.str()));
    return *store_;
}

UINT CWinApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    int value = defaultValue;
    // The default is put back after any failed read, whatever ReadInt left in value. Negative
    // numbers come back as large UINTs; for example, -1 becomes 0xFFFFFFFF.
    if (!section || !entry || !GetSettingsStore().ReadInt(section, entry, value))
        value = defaultValue;
    return static_cast<UINT>(value);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value)
{
    // A null section or entry writes nothing.
    if (!section || !entry)
        return FALSE;
    return GetSettingsStore().WriteInt(section, entry, value) ? TRUE : FALSE;
}

CString CWinApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    std::string value;
    if (section && entry && GetSettingsStore().ReadString(section, entry, value))
        return CString(value);
    // A null section or entry, or a missing value, gives the default, or empty text when the
    // default is null.
    return CString(defaultValue ? defaultValue : "");
}

BOOL CWinApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (!section || !entry)
        return FALSE;
    // A null value is written as empty text.
    return GetSettingsStore().WriteString(section, entry, value ? value : "") ? TRUE : FALSE;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return AfxLoadIcon(id);
}

HICON AfxLoadIcon(UINT id)
{
    auto& icons = Icons();
    // operator[] makes an empty slot for a new id, which is filled just below. The unique_ptr
    // keeps the handle's address fixed as the map grows.
    auto& slot = icons[id];
    if (!slot)
        slot = std::make_unique<IconResource>(IconResource{id});
    return slot.get();
}

void AfxRegisterString(UINT id, LPCTSTR text)
{
    // Registering an id again replaces its text.
    Strings()[id] = text ? text : "";
}

BOOL AfxLoadString(UINT id, CString& text)
{
    auto it = Strings().find(id);
    if (it == Strings().end()) {
        // A missing id empties text and returns FALSE.
        text.Empty();
        return FALSE;
    }
    text = it->second;
    return TRUE;
}

int AfxWinMain(CWinApp& app)
{
    // When InitInstance fails, Run is skipped and the exit code comes from ExitInstance.
    if (!app.InitInstance())
        return app.ExitInstance();
    return app.Run();
}

void AfxEnableControlContainer()
{}

bool CString::LoadString(unsigned int id)
{
    return AfxLoadString(id, *this) != FALSE;
}

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults)
{
    // An existing selection stays unless defaults are forced. Otherwise a return-defaults print
    // dialog supplies the default printer's blocks, which are taken over and the older ones freed.
    if (m_hDevNames && !forceDefaults)
        return;
    CPrintDialog defaults(FALSE, PD_RETURNDEFAULT);
    // With no default printer, the selection stays as it was.
    if (defaults.DoModal() != IDOK)
        return;
    SelectPrinter(defaults.m_pd.hDevNames, defaults.m_pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pd)
{
    // Asks for defaults only while nothing is selected.
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (!m_hDevNames || !pd)
        return FALSE;
    // The blocks are lent, not handed over; the application still frees them.
    pd->hDevNames = m_hDevNames;
    pd->hDevMode = m_hDevMode;
    return TRUE;
}

void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld)
{
    // Each block is replaced only when it differs, so passing the current block again never frees
    // it.
    if (m_hDevNames != devNames) {
        if (freeOld)
            GlobalFree(m_hDevNames);
        m_hDevNames = devNames;
    }
    if (m_hDevMode != devMode) {
        if (freeOld)
            GlobalFree(m_hDevMode);
        m_hDevMode = devMode;
    }
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    // Makes sure the dialog starts from a selection when there is one.
    UpdatePrinterSelection(FALSE);
    dialog->m_pd.hDevMode = m_hDevMode;
    dialog->m_pd.hDevNames = m_hDevNames;
    const INT_PTR result = dialog->DoModal();
    // A dialog closed with OK has freed the blocks it was given.
    m_hDevMode = dialog->m_pd.hDevMode;
    m_hDevNames = dialog->m_pd.hDevNames;
    return result;
}
