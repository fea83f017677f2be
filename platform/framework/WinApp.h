#pragma once
// The application object: its name, its registry key and the profile
// functions over the settings store (SettingsStore.h).
//
// The settings live in the store at
// $XDG_CONFIG_HOME/<registry key>/<application name>.ini, made when first
// used; tests give the application an in-memory store or a temporary
// XDG_CONFIG_HOME instead (SetSettingsStore).

#include "platform/framework/CString.h"
#include "platform/framework/GlobalMemory.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/WinThread.h"
#include "platform/system/SettingsStore.h"

#include <memory>
#include <string>

constexpr UINT ID_HELP = 0xE146;

class CPrintDialog;
struct PRINTDLG;

class CWinApp : public CWinThread
{
public:
    // Without a name the application takes the program file's name without
    // its extension.
    explicit CWinApp(LPCTSTR applicationName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    virtual int Run() { return ExitInstance(); }
    void OnHelp() {}

    void SetRegistryKey(LPCTSTR key);
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

    HICON LoadIcon(UINT id) const;

    // The application's printer settings (PrintDialog.h): the default
    // printer's until SelectPrinter or a print dialog changes them.
    // GetPrinterDeviceDefaults lends the blocks to pd (FALSE when there is
    // no printer); SelectPrinter makes new blocks the application's (freeing
    // the former ones unless told not to); DoPrintDialog runs the dialog on
    // them and keeps what it hands back.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pd);
    void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld = TRUE);
    INT_PTR DoPrintDialog(CPrintDialog* dialog);
    void UpdatePrinterSelection(BOOL forceDefaults);
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    // Replaces the store (tests); null goes back to the file store.
    void SetSettingsStore(std::unique_ptr<SettingsStore> store);
    SettingsStore& GetSettingsStore();

    // Whether app is an application object that still exists.
    static bool IsLive(const CWinApp* app);

    CString m_strAppName;
    CString m_strRegistryKey;
    LPCTSTR m_pszAppName;     // m_strAppName's text
    LPCTSTR m_pszRegistryKey; // m_strRegistryKey's text, null until set

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<SettingsStore> store_;
};

CWinApp* AfxGetApp();
// What a framework program's main does: InitInstance, then Run or ExitInstance.
int AfxWinMain(CWinApp& app);
void AfxEnableControlContainer();

// The icon of an icon resource (handles are stable for the process).
HICON AfxLoadIcon(UINT id);
// The program's string resources (CString::LoadString).
void AfxRegisterString(UINT id, LPCTSTR text);
BOOL AfxLoadString(UINT id, CString& text);
